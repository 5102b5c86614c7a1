#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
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

// Shaped as the plug-ins' error window: a form named F_Erro whose flat "&OK" button closes it.
struct ErrorWindow : QDialog {
    explicit ErrorWindow(QWidget* parent)
        : QDialog(parent)
    {
        setObjectName(QStringLiteral("F_Erro"));
        auto* ok = new QToolButton(this);
        ok->setObjectName(QStringLiteral("SpeedButton1"));
        ok->setText(QStringLiteral("&OK"));
        (new QVBoxLayout(this))->addWidget(ok);
        connect(ok, &QToolButton::clicked, this, &QDialog::accept);
    }
};

// A modal window with the kinds of input the plug-ins' windows use, a button that asks a question and
// one that closes the window.
struct Window : QDialog {
    QLineEdit* nome = new QLineEdit(this);
    QCheckBox* ativo = new QCheckBox(QStringLiteral("Ativo"), this);
    QComboBox* tipo = new QComboBox(this);
    QDateEdit* data = new QDateEdit(QDate(2026, 12, 17), this);
    QSpinBox* quantidade = new QSpinBox(this);
    QDoubleSpinBox* fator = new QDoubleSpinBox(this);
    QLineEdit* mascara = new QLineEdit(this);
    QPushButton* grava = new QPushButton(QStringLiteral("Grava"), this);
    QPushButton* fecha = new QPushButton(QStringLiteral("Fecha"), this);
    QPushButton* falha = new QPushButton(QStringLiteral("Falha"), this);
    QLabel* rotulo = new QLabel(QStringLiteral("Rótulo"), this);
    QString nomeOnExit;
    QDate dataOnExit;
    int answer = 0;
    int errorResult = -1;

    Window()
    {
        nome->setObjectName(QStringLiteral("Nome"));
        ativo->setObjectName(QStringLiteral("Ativo"));
        tipo->setObjectName(QStringLiteral("Tipo"));
        tipo->addItems({QStringLiteral("Um"), QStringLiteral("Dois")});
        data->setObjectName(QStringLiteral("Data"));
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        quantidade->setObjectName(QStringLiteral("Quantidade"));
        quantidade->setRange(0, 999);
        fator->setObjectName(QStringLiteral("Fator"));
        fator->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        mascara->setObjectName(QStringLiteral("Mascara"));
        mascara->setInputMask(QStringLiteral("99/99/0000;_"));
        grava->setObjectName(QStringLiteral("Grava"));
        fecha->setObjectName(QStringLiteral("Fecha"));
        falha->setObjectName(QStringLiteral("Falha"));
        rotulo->setObjectName(QStringLiteral("Rotulo"));
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{nome, ativo, tipo, data, quantidade, fator, mascara,
                                                          grava, fecha, falha, rotulo})
            layout->addWidget(w);
        nome->installEventFilter(this);
        data->installEventFilter(this);
        connect(grava, &QPushButton::clicked, this, [this] {
            answer = QMessageBox::question(this, QStringLiteral("Grava"), QStringLiteral("Gravar?"));
            accept();
        });
        connect(fecha, &QPushButton::clicked, this, &QDialog::accept);
        connect(falha, &QPushButton::clicked, this, [this] { errorResult = ErrorWindow(this).exec(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            if (watched == nome)
                nomeOnExit = nome->text();
            if (watched == data)
                dataOnExit = data->date();
        }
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

// Dates and numbers are typed as the control shows them; what it cannot take fails the step.
TEST(ScriptRunner, SetsDatesNumbersAndMaskedTextAsTheControlShowsThem)
{
    struct Case {
        const char* control;
        const char* text;
        const char* shown; // nullptr: the step fails
    };
    const Case cases[] = {
        {"Data", "01/10/2026", "01/10/2026"},
        {"Data", "31/12/2025", "31/12/2025"},
        {"Data", "31/02/2026", nullptr},
        {"Data", "2026-10-01", nullptr},
        {"Quantidade", "42", "42"},
        {"Quantidade", "1000", nullptr},
        {"Quantidade", "x", nullptr},
        {"Fator", "1,5", "1,50"},
        {"Mascara", "30/11/2026", "30/11/2026"},
    };
    for (const Case& c : cases) {
        Window window;
        ScriptRunner runner(QStringLiteral("set %1 \"%2\"; click Fecha").arg(c.control, c.text), false);
        runner.start();
        window.exec();
        const QString trace = QStringLiteral("%1 %2").arg(c.control, c.text);
        EXPECT_EQ(runner.failed(), c.shown == nullptr) << qPrintable(trace);
        if (!c.shown)
            continue;
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(c.control));
        const auto* spin = qobject_cast<QAbstractSpinBox*>(control);
        const QString shown = spin ? spin->text() : qobject_cast<QLineEdit*>(control)->text();
        EXPECT_EQ(shown.toStdString(), c.shown) << qPrintable(trace);
        if (control == window.data) {
            EXPECT_EQ(window.dataOnExit.toString(QStringLiteral("dd/MM/yyyy")), shown) << qPrintable(trace);
        }
    }
}

TEST(ScriptRunner, AnswersTheErrorWindowWithItsOkButton)
{
    struct Case {
        const char* script;
        bool fails;
        int errorResult;
    };
    for (const Case& c : {Case{"click Falha; answer OK; click Fecha", false, QDialog::Accepted},
                          Case{"click Falha; answer Yes; click Fecha", true, QDialog::Rejected}}) {
        Window window;
        ScriptRunner runner(QString::fromUtf8(c.script), false);
        runner.start();
        window.exec();
        EXPECT_EQ(runner.failed(), c.fails) << c.script;
        EXPECT_EQ(window.errorResult, c.errorResult) << c.script;
    }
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
