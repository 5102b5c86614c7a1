#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ScriptRunner.h"

namespace {

TEST(ScriptRunner, ParsesStepsAndRefusesWhatItDoesNotKnow)
{
    const auto steps = ScriptRunner::parse(QStringLiteral(
        "set Nome \"João; da Silva\"; click B_Grava\nkey Codigo F3 Enter;; answer yes; wait 10"));
    ASSERT_EQ(steps.size(), 5);
    EXPECT_EQ(steps[0].args, (QStringList{QStringLiteral("Nome"), QStringLiteral("João; da Silva")}));
    EXPECT_EQ(steps[2].args,
              (QStringList{QStringLiteral("Codigo"), QStringLiteral("F3"), QStringLiteral("Enter")}));
    EXPECT_EQ(steps[3].verb, QStringLiteral("answer"));

    for (const char* bad :
         {"jump X", "set Nome", "click", "answer Maybe", "wait soon", "key Codigo F99x", "set Nome \"open"})
        EXPECT_THROW(ScriptRunner::parse(QString::fromUtf8(bad)), std::invalid_argument) << bad;
}

// A modal window with an edit, a check box, a combo and a button that asks a question.
struct Window : QDialog {
    QLineEdit* nome = new QLineEdit(this);
    QCheckBox* ativo = new QCheckBox(QStringLiteral("Ativo"), this);
    QComboBox* tipo = new QComboBox(this);
    QPushButton* grava = new QPushButton(QStringLiteral("Grava"), this);
    QLabel* rotulo = new QLabel(QStringLiteral("Rótulo"), this);
    QString nomeOnExit;
    int answer = 0;

    Window()
    {
        nome->setObjectName(QStringLiteral("Nome"));
        ativo->setObjectName(QStringLiteral("Ativo"));
        tipo->setObjectName(QStringLiteral("Tipo"));
        tipo->addItems({QStringLiteral("Um"), QStringLiteral("Dois")});
        grava->setObjectName(QStringLiteral("Grava"));
        rotulo->setObjectName(QStringLiteral("Rotulo"));
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{nome, ativo, tipo, grava, rotulo})
            layout->addWidget(w);
        nome->installEventFilter(this);
        connect(grava, &QPushButton::clicked, this, [this] {
            answer = QMessageBox::question(this, QStringLiteral("Grava"), QStringLiteral("Gravar?"));
            accept();
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == nome && event->type() == QEvent::FocusOut)
            nomeOnExit = nome->text();
        return false;
    }
};

TEST(ScriptRunner, PerformsStepsInsideModalWindowsAndDialogs)
{
    Window window;
    ScriptRunner runner(
        QStringLiteral(
            "set Nome \"João da Silva\"; set Ativo sim; set Tipo Dois; wait 5; click Grava; answer Yes"),
        false);
    runner.start();
    window.exec();
    EXPECT_FALSE(runner.failed());
    EXPECT_EQ(window.nomeOnExit, QStringLiteral("João da Silva"));
    EXPECT_TRUE(window.ativo->isChecked());
    EXPECT_EQ(window.tipo->currentText(), QStringLiteral("Dois"));
    EXPECT_EQ(window.answer, QMessageBox::Yes);
}

TEST(ScriptRunner, AFailingStepEndsTheScriptAndClosesTheWindows)
{
    for (const char* script : {"set Rotulo x; click Grava", "set Tipo Tres; click Grava"}) {
        Window window;
        ScriptRunner runner(QString::fromUtf8(script), false);
        runner.start();
        window.exec();
        EXPECT_TRUE(runner.failed()) << script;
        EXPECT_EQ(window.answer, 0) << script;
    }
}

} // namespace
