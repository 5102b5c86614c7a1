/*
 * Checks that a language change reaches windows already open and is picked up by windows made
 * later. The Dispatcher holds the active language; a Translator tied to it applies registered
 * texts to properties and answers string lookups, with Portuguese in place of an empty text.
 */
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include "i18n/Dispatcher.h"
#include "i18n/Translator.h"

namespace {

const i18n::Texts exitTexts{"&Sair", "&Salir", "E&xit"};
const i18n::Texts saveTexts{"&Grava", "", ""};

struct Window {
    explicit Window(i18n::Dispatcher& dispatcher)
        : label(new QLabel(&widget))
        , translator(new i18n::Translator(dispatcher, &widget))
    {
        translator->addProperty(label, "text", exitTexts);
        translator->addProperty(&widget, "windowTitle", saveTexts);
        translator->addString("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", ""});
    }
    // Declared first, so it exists before the label and the translator are built with its address.
    QWidget widget;
    QLabel* label;
    i18n::Translator* translator;
};

TEST(Dispatcher, KeepsPortugueseForLanguagesOutsideTheThree)
{
    struct Case {
        int asked;
        int active;
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{0, 1}, Case{4, 1}, Case{-2, 1}}) {
        i18n::Dispatcher dispatcher;
        // Starting from 3 shows that a number out of range selects 1: asking for 4 must not leave
        // 3 active.
        dispatcher.setActiveLanguage(3);
        dispatcher.setActiveLanguage(c.asked);
        EXPECT_EQ(dispatcher.activeLanguage(), c.active) << "asked " << c.asked;
    }
}

TEST(Translator, RetranslatesOpenWindowsAndStartsNewOnesInTheActiveLanguage)
{
    i18n::Dispatcher dispatcher;
    Window open(dispatcher);
    EXPECT_EQ(open.label->text(), "&Sair");

    dispatcher.setActiveLanguage(i18n::Spanish);
    EXPECT_EQ(open.label->text(), "&Salir");
    EXPECT_EQ(open.widget.windowTitle(), "&Grava") << "an empty cell keeps the Portuguese text";
    EXPECT_EQ(open.translator->string("IDS_0"), "Desea borrar el registro?");

    dispatcher.setActiveLanguage(i18n::English);
    Window later(dispatcher);
    EXPECT_EQ(later.label->text(), "E&xit");
    // The English text of IDS_0 is empty, so the lookup gives Portuguese although the label is in
    // English.
    EXPECT_EQ(later.translator->string("IDS_0"), "Deseja excluir registro?");

    dispatcher.setActiveLanguage(7);
    EXPECT_EQ(open.label->text(), "&Sair");
    EXPECT_EQ(later.label->text(), "&Sair");
}

TEST(Translator, SurvivesAControlDestroyedBeforeIt)
{
    i18n::Dispatcher dispatcher;
    Window window(dispatcher);
    // Deleting the child also takes it out of the widget, so it is not deleted twice. The language
    // switch must then cope with a registered control that is gone.
    delete window.label;
    dispatcher.setActiveLanguage(i18n::Spanish);
    EXPECT_EQ(window.widget.windowTitle(), "&Grava");
}

} // namespace
