#include <limits>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ScriptRunner.h"
#include "db/DataSource.h"
#include "db/Errors.h"
#include "grid/Grid.h"
#include "grid/MemDataSet.h"
#include "ui/DbCheckBox.h"
#include "ui/DbComboBox.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupComboBox.h"
#include "ui/DbRadioGroup.h"
#include "ui/Focus.h"
#include "ui/Form.h"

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
    QLineEdit* codigo = new QLineEdit(this);
    ui::DbLineEdit* hora = new ui::DbLineEdit(this);
    ui::DbLineEdit* estacao = new ui::DbLineEdit(this);
    QLineEdit* travado = new QLineEdit(QStringLiteral("1"), this);
    QPlainTextEdit* memo = new QPlainTextEdit(this);
    QLineEdit* motivo = new QLineEdit(this);
    QPushButton* grava = new QPushButton(QStringLiteral("Grava"), this);
    QPushButton* fecha = new QPushButton(QStringLiteral("Fecha"), this);
    QPushButton* falha = new QPushButton(QStringLiteral("Falha"), this);
    QLabel* rotulo = new QLabel(QStringLiteral("Rótulo"), this);
    QString nomeOnExit;
    QDate dataOnExit;
    int answer = 0;
    int errorResult = -1;
    bool fechou = false;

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
        codigo->setObjectName(QStringLiteral("Codigo"));
        codigo->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), codigo));
        hora->setObjectName(QStringLiteral("Hora"));
        hora->setEditMask(QStringLiteral("!90:00;1;_"));
        estacao->setObjectName(QStringLiteral("Estacao"));
        estacao->setUpperCase(true);
        estacao->setMaxLength(5);
        travado->setObjectName(QStringLiteral("Travado"));
        travado->setReadOnly(true);
        memo->setObjectName(QStringLiteral("Memo"));
        motivo->setObjectName(QStringLiteral("Motivo"));
        // Refuses an unknown motive as the parameter window does: a message, and the focus stays.
        ui::setOnExit(motivo, [this] {
            if (motivo->text() == QLatin1String("99")) {
                QMessageBox::warning(this, QStringLiteral("Atenção"),
                                     QStringLiteral("Motivo não cadastrado"));
                db::abort();
            }
        });
        grava->setObjectName(QStringLiteral("Grava"));
        fecha->setObjectName(QStringLiteral("Fecha"));
        falha->setObjectName(QStringLiteral("Falha"));
        rotulo->setObjectName(QStringLiteral("Rotulo"));
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{nome, ativo, tipo, data, quantidade, fator, mascara,
                                                          codigo, hora, estacao, travado, memo, motivo, grava,
                                                          fecha, falha, rotulo})
            layout->addWidget(w);
        nome->installEventFilter(this);
        data->installEventFilter(this);
        connect(grava, &QPushButton::clicked, this, [this] {
            answer = QMessageBox::question(this, QStringLiteral("Grava"), QStringLiteral("Gravar?"));
            accept();
        });
        connect(fecha, &QPushButton::clicked, this, [this] {
            fechou = true;
            accept();
        });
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

// Text is typed key by key, so that masks, validators, length limits and upper case all apply; dates and
// numbers are typed as the control shows them. A control that does not then show what was typed (allowing
// for its upper case and the literals of its mask), or that no user can type into, fails the step.
TEST(ScriptRunner, TypesKeyByKeyAndFailsWhatTheControlDoesNotShow)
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
        {"Codigo", "2147483647", "2147483647"},
        {"Codigo", "99999999999", nullptr},
        {"Codigo", "12a", nullptr},
        {"Hora", "06:15", "06:15"},
        {"Hora", "0615", "06:15"},
        {"Hora", "ab:cd", nullptr},
        {"Hora", "12:345", nullptr},
        {"Estacao", "pc9", "PC9"},
        {"Estacao", "pc-teste", nullptr},
        {"Nome", "", ""},
        {"Nome", "Aço ≥ 2 €", "Aço ≥ 2 €"},
        {"Travado", "2", nullptr},
        {"Memo", "linha 1\nlinha 2", "linha 1\nlinha 2"},
    };
    for (const Case& c : cases) {
        Window window;
        window.nome->setText(QStringLiteral("antes"));
        ScriptRunner runner(
            QStringLiteral("set %1 \"%2\"; click Fecha").arg(c.control, QString::fromUtf8(c.text)), false);
        runner.start();
        window.exec();
        const QString trace = QStringLiteral("%1 %2").arg(c.control, QString::fromUtf8(c.text));
        EXPECT_EQ(runner.failed(), c.shown == nullptr) << qPrintable(trace);
        EXPECT_EQ(window.fechou, c.shown != nullptr) << qPrintable(trace);
        if (!c.shown)
            continue;
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(c.control));
        const auto* spin = qobject_cast<QAbstractSpinBox*>(control);
        const auto* memo = qobject_cast<QPlainTextEdit*>(control);
        const QString shown = spin   ? spin->text()
                              : memo ? memo->toPlainText()
                                     : qobject_cast<QLineEdit*>(control)->text();
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << qPrintable(trace);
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

// While a message box is open, a user reaches nothing behind it: the step fails and takes no effect.
TEST(ScriptRunner, NoStepReachesAWindowBehindAnOpenMessage)
{
    struct Case {
        const char* script;
        bool fails;
    };
    const Case cases[] = {
        {"set Motivo 99; click Fecha", true},
        {"set Motivo 99; set Nome x", true},
        {"set Motivo 99; key Nome A", true},
        {"set Motivo 99; set Tipo Dois", true},
        {"set Motivo 99; answer OK; set Motivo 1; click Fecha", false},
    };
    for (const Case& c : cases) {
        Window window;
        ScriptRunner runner(QString::fromUtf8(c.script), false);
        runner.start();
        window.exec();
        EXPECT_EQ(runner.failed(), c.fails) << c.script;
        EXPECT_EQ(window.fechou, !c.fails) << c.script;
        EXPECT_TRUE(window.nome->text().isEmpty()) << c.script;
        EXPECT_EQ(window.tipo->currentIndex(), 0) << c.script;
    }
}

// A disabled control takes nothing typed: the step fails and the control is left as it was.
TEST(ScriptRunner, TypingIntoADisabledControlFails)
{
    for (const char* script : {"set Nome x; click Fecha", "key Nome A; click Fecha", "set Ativo sim"}) {
        Window window;
        window.nome->setEnabled(false);
        window.ativo->setEnabled(false);
        ScriptRunner runner(QString::fromUtf8(script), false);
        runner.start();
        window.exec();
        EXPECT_TRUE(runner.failed()) << script;
        EXPECT_TRUE(window.nome->text().isEmpty()) << script;
        EXPECT_FALSE(window.ativo->isChecked()) << script;
    }
}

// A record shown by the data-aware choice controls, which put the field's value back when the record cannot
// be changed, and controls whose window puts a choice back: a page control that keeps its first page, a date
// edit that takes no date after 2026, a radio button that gives way to the other.
struct Choices : QDialog {
    grid::MemDataSet registro;
    grid::MemDataSet tipos;
    db::DataSource fonte;
    db::DataSource listaTipos;
    ui::DbCheckBox* ativo = new ui::DbCheckBox(this);
    ui::DbComboBox* processo = new ui::DbComboBox(this);
    ui::DbLookupComboBox* tipo = new ui::DbLookupComboBox(this);
    ui::DbRadioGroup* metodo = new ui::DbRadioGroup(this);
    QTabWidget* paginas = new QTabWidget(this);
    QDateEdit* data = new QDateEdit(QDate(2026, 12, 17), this);
    QRadioButton* sim = new QRadioButton(QStringLiteral("Sim"), this);
    QRadioButton* nao = new QRadioButton(QStringLiteral("Não"), this);
    QPushButton* fecha = new QPushButton(QStringLiteral("Fecha"), this);

    Choices()
    {
        registro.addFieldDef(QStringLiteral("ATIVO"), db::DataType::String, 1);
        registro.addFieldDef(QStringLiteral("PROCESSO"), db::DataType::String, 1);
        registro.addFieldDef(QStringLiteral("TIPO"), db::DataType::Integer);
        registro.addFieldDef(QStringLiteral("METODO"), db::DataType::String, 1);
        registro.addRecord({QStringLiteral("0"), QStringLiteral("D"), 1, QStringLiteral("P")});
        registro.open();
        fonte.setDataSet(&registro);
        tipos.addFieldDef(QStringLiteral("CODIGO"), db::DataType::Integer);
        tipos.addFieldDef(QStringLiteral("DESCRICAO"), db::DataType::String, 20);
        tipos.addRecord({1, QStringLiteral("Entrada")});
        tipos.addRecord({2, QStringLiteral("Saída")});
        tipos.open();
        listaTipos.setDataSet(&tipos);

        ativo->setObjectName(QStringLiteral("Ativo"));
        ativo->setDataSource(&fonte);
        ativo->setDataField(QStringLiteral("ATIVO"));
        processo->setObjectName(QStringLiteral("Processo"));
        processo->addItems({QStringLiteral("Desossa"), QStringLiteral("Miúdos")});
        processo->setValues({QStringLiteral("D"), QStringLiteral("M")});
        processo->setDataSource(&fonte);
        processo->setDataField(QStringLiteral("PROCESSO"));
        tipo->setObjectName(QStringLiteral("Tipo"));
        tipo->setKeyField(QStringLiteral("CODIGO"));
        tipo->setListField(QStringLiteral("DESCRICAO"));
        tipo->setListSource(&listaTipos);
        tipo->setDataSource(&fonte);
        tipo->setDataField(QStringLiteral("TIPO"));
        metodo->setObjectName(QStringLiteral("Metodo"));
        metodo->setItems({QStringLiteral("Peso"), QStringLiteral("Rendimento")});
        metodo->setValues({QStringLiteral("P"), QStringLiteral("R")});
        metodo->setDataSource(&fonte);
        metodo->setDataField(QStringLiteral("METODO"));

        paginas->setObjectName(QStringLiteral("Paginas"));
        paginas->addTab(new QWidget, QStringLiteral("Um"));
        paginas->addTab(new QWidget, QStringLiteral("Dois"));
        connect(paginas, &QTabWidget::currentChanged, this, [this](int pagina) {
            if (pagina != 0)
                paginas->setCurrentIndex(0);
        });
        data->setObjectName(QStringLiteral("Data"));
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        connect(data, &QDateEdit::dateChanged, this, [this](QDate escolhida) {
            if (escolhida.year() > 2026)
                data->setDate(QDate(2026, 12, 31));
        });
        sim->setObjectName(QStringLiteral("Sim"));
        nao->setObjectName(QStringLiteral("Nao"));
        sim->setChecked(true);
        connect(nao, &QRadioButton::clicked, sim, &QRadioButton::click);
        fecha->setObjectName(QStringLiteral("Fecha"));
        connect(fecha, &QPushButton::clicked, this, &QDialog::accept);

        auto* layout = new QVBoxLayout(this);
        for (QWidget* w :
             std::initializer_list<QWidget*>{ativo, processo, tipo, metodo, paginas, data, sim, nao, fecha})
            layout->addWidget(w);
    }

    QString shown() const
    {
        return QStringList{ativo->isChecked() ? QStringLiteral("ativo") : QStringLiteral("inativo"),
                           processo->currentText(),
                           tipo->currentText(),
                           metodo->itemIndex() >= 0 ? metodo->items().at(metodo->itemIndex()) : QString(),
                           paginas->tabText(paginas->currentIndex()),
                           data->text(),
                           sim->isChecked() ? sim->text() : nao->text()}
            .join(QLatin1Char('|'));
    }
};

// A `set` on a control that takes a choice fails when the control does not then show the choice: a data-aware
// control over a record that cannot be changed (a read-only view), or a window that puts the choice back.
TEST(ScriptRunner, SetFailsWhenTheControlDoesNotThenShowTheChoice)
{
    struct Case {
        const char* step;
        bool readOnly;
        bool fails;
        const char* shown; // afterwards
    };
    const Case cases[] = {
        {"set Ativo sim", false, false, "ativo|Desossa|Entrada|Peso|Um|17/12/2026|Sim"},
        {"set Ativo sim", true, true, "inativo|Desossa|Entrada|Peso|Um|17/12/2026|Sim"},
        {"set Processo Miúdos", false, false, "inativo|Miúdos|Entrada|Peso|Um|17/12/2026|Sim"},
        {"set Processo Miúdos", true, true, "inativo|Desossa|Entrada|Peso|Um|17/12/2026|Sim"},
        {"set Tipo Saída", false, false, "inativo|Desossa|Saída|Peso|Um|17/12/2026|Sim"},
        {"set Tipo Saída", true, true, "inativo|Desossa|Entrada|Peso|Um|17/12/2026|Sim"},
        {"set Metodo Rendimento", false, false, "inativo|Desossa|Entrada|Rendimento|Um|17/12/2026|Sim"},
        {"set Metodo Rendimento", true, true, "inativo|Desossa|Entrada|Peso|Um|17/12/2026|Sim"},
        {"set Paginas Dois", false, true, "inativo|Desossa|Entrada|Peso|Um|17/12/2026|Sim"},
        {"set Data 31/12/2026", false, false, "inativo|Desossa|Entrada|Peso|Um|31/12/2026|Sim"},
        {"set Data 01/01/2027", false, true, "inativo|Desossa|Entrada|Peso|Um|31/12/2026|Sim"},
        {"set Nao x", false, true, "inativo|Desossa|Entrada|Peso|Um|17/12/2026|Sim"},
    };
    for (const Case& c : cases) {
        Choices window;
        window.registro.setReadOnly(c.readOnly);
        ScriptRunner runner(QString::fromUtf8(c.step) + QStringLiteral("; click Fecha"), false);
        runner.start();
        window.exec();
        const QString trace =
            QStringLiteral("%1 (read-only %2)").arg(QString::fromUtf8(c.step)).arg(c.readOnly);
        EXPECT_EQ(runner.failed(), c.fails) << qPrintable(trace);
        EXPECT_EQ(window.shown().toStdString(), c.shown) << qPrintable(trace);
    }
}

// A window that refuses its first close with a message box, as an edit window does while an edit refuses
// its value.
struct RefusesToClose : QDialog {
    int refusals = 0;
    void closeEvent(QCloseEvent* event) override
    {
        if (refusals++ == 0) {
            QMessageBox::warning(this, QStringLiteral("Aviso"), QStringLiteral("Valor inválido"));
            event->ignore();
        }
    }
};

TEST(ScriptRunner, ClosingGoesOnThroughTheMessageBoxOfAWindowThatRefusesToClose)
{
    RefusesToClose window;
    ScriptRunner runner(QStringLiteral("wait 1"), true);
    runner.start();
    window.exec();
    EXPECT_FALSE(runner.failed());
    EXPECT_EQ(window.refusals, 2);
}

// A window that asks whether to save as it closes: closing the windows at the end of a script says No,
// and the window closes.
TEST(ScriptRunner, ClosingAtTheEndSaysNoToAWindowThatAsksAsItCloses)
{
    struct AsksOnClose : QDialog {
        int answer = 0;
        void done(int result) override
        {
            answer = QMessageBox::question(this, QStringLiteral("Fecha"), QStringLiteral("Gravar?"),
                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            if (answer != QMessageBox::Cancel)
                QDialog::done(result);
        }
    } window;
    ScriptRunner runner(QStringLiteral("wait 1"), true);
    runner.start();
    window.exec();
    EXPECT_FALSE(runner.failed());
    EXPECT_EQ(window.answer, QMessageBox::No);
}

// Alt+F4 closes the window as a desktop's window manager does, through the window's own close, whether or not
// the window has a shortcut of its own for it: its question runs, and a refusal keeps it open. The key never
// reaches the window's controls.
TEST(ScriptRunner, AltF4ClosesTheWindowThroughItsOwnClose)
{
    ui::Form window;
    window.setObjectName(QStringLiteral("F_Janela"));
    auto* nome = new QLineEdit(&window);
    nome->setObjectName(QStringLiteral("Nome"));
    (new QVBoxLayout(&window))->addWidget(nome);
    // The window's own Alt+F4, as the list windows' "&Sair" has it.
    auto* sair = new QAction(&window);
    sair->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    window.addAction(sair);
    int ownShortcut = 0;
    QObject::connect(sair, &QAction::triggered, [&ownShortcut] { ++ownShortcut; });
    QStringList asked;
    window.onClose = [&](ui::CloseAction& action) {
        const auto answer = QMessageBox::question(&window, QStringLiteral("Fecha"), QStringLiteral("Gravar?"),
                                                  QMessageBox::Yes | QMessageBox::Cancel);
        asked << (answer == QMessageBox::Yes ? QStringLiteral("Yes") : QStringLiteral("Cancel"));
        if (answer != QMessageBox::Yes)
            action = ui::CloseAction::None;
    };
    ScriptRunner runner(
        QStringLiteral("key Nome Alt+F4; answer Cancel; set Nome x; key F_Janela Alt+F4; answer Yes"), false);
    runner.start();
    window.showModal();
    EXPECT_FALSE(runner.failed());
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Yes")}));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ownShortcut, 0) << "the window manager takes the key";
}

// A window shown but still opening (its show handler letting events through before it has read its list) is
// not acted on: the step waits for it, and fails naming it when it does not finish opening in time.
TEST(ScriptRunner, AStepWaitsForItsWindowToFinishOpening)
{
    ui::Form window;
    window.setObjectName(QStringLiteral("F_Lista"));
    window.setWindowTitle(QStringLiteral("Lista"));
    auto* filtro = new QPushButton(QStringLiteral("Filtro"), &window);
    filtro->setObjectName(QStringLiteral("B_Filtro"));
    (new QVBoxLayout(&window))->addWidget(filtro);
    bool clicked = false;
    QObject::connect(filtro, &QPushButton::clicked, [&clicked] { clicked = true; });
    ScriptRunner runner(QStringLiteral("click B_Filtro"), true);
    // Lets events through until the step gives up.
    window.onShow = [&runner] { EXPECT_TRUE(QTest::qWaitFor([&runner] { return runner.failed(); }, 30000)); };
    runner.start();
    testing::internal::CaptureStderr();
    window.showModal();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(runner.failed());
    EXPECT_FALSE(clicked);
    EXPECT_NE(errors.find("the window \"Lista\" (F_Lista) has not finished opening"), std::string::npos)
        << errors;
}

// A modal window with two pages, an edit on each that notes when it exits, and a grid of products whose
// yield may not be negative and whose "Ativo" is a check box. The products' former codes are kept in a
// hidden column: A1 was once B2.
struct PagesAndGrid : QDialog {
    QTabWidget* paginas = new QTabWidget(this);
    QLineEdit* nome = new QLineEdit;
    QLineEdit* codigo = new QLineEdit;
    grid::MemDataSet produtos;
    db::DataSource source;
    grid::Grid* grade = new grid::Grid(this);
    QPushButton* fecha = new QPushButton(QStringLiteral("Fecha"), this);
    int nomeExits = 0;
    QStringList duplos;  // the current row's code at each double click
    QStringList titulos; // the fields of the titles clicked

    PagesAndGrid()
    {
        paginas->setObjectName(QStringLiteral("Paginas"));
        nome->setObjectName(QStringLiteral("Nome"));
        codigo->setObjectName(QStringLiteral("Codigo"));
        paginas->addTab(nome, QStringLiteral("&Um"));
        paginas->addTab(codigo, QStringLiteral("Dois "));
        nome->installEventFilter(this);

        produtos.addFieldDef(QStringLiteral("CODIGO"), db::DataType::String, 10);
        produtos.addFieldDef(QStringLiteral("RENDIMENTO"), db::DataType::Float);
        produtos.addFieldDef(QStringLiteral("ATIVO"), db::DataType::String, 1);
        produtos.addFieldDef(QStringLiteral("ANTERIOR"), db::DataType::String, 10);
        produtos.addRecord({QStringLiteral("A1"), 35, QStringLiteral("1"), QStringLiteral("B2")});
        produtos.addRecord({QStringLiteral("B2"), 12.5, QStringLiteral("0"), QVariant()});
        produtos.open();
        source.setDataSet(&produtos);
        grade->setObjectName(QStringLiteral("Grade"));
        grade->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código")).setReadOnly(true);
        grid::Column& rendimento =
            grade->addColumn(QStringLiteral("RENDIMENTO"), QStringLiteral("Rendimento"));
        rendimento.setEditor(grid::EditorKind::Currency);
        rendimento.onValidate = [](grid::Column&, QVariant& value, QString& errorText, bool& error) {
            error = value.toDouble() < 0;
            errorText = QStringLiteral("Rendimento negativo");
        };
        grade->addColumn(QStringLiteral("ATIVO"), QStringLiteral("Ativo"))
            .setCheckValues(QStringLiteral("1"), QStringLiteral("0"));
        grade->addColumn(QStringLiteral("ANTERIOR"), QStringLiteral("Anterior")).setVisible(false);
        grade->setDataSource(&source);
        grade->onDblClick = [this] { duplos << produtos.fieldByName(QStringLiteral("CODIGO")).asString(); };
        grade->onTitleClick = [this](grid::Column& coluna) { titulos << coluna.fieldName(); };
        fecha->setObjectName(QStringLiteral("Fecha"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(paginas);
        layout->addWidget(grade);
        layout->addWidget(fecha);
        connect(fecha, &QPushButton::clicked, this, &QDialog::accept);
        resize(500, 400);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == nome && event->type() == QEvent::FocusOut)
            ++nomeExits;
        return false;
    }

    QString row(const char* codigo)
    {
        produtos.locate(QStringLiteral("CODIGO"), {QString::fromLatin1(codigo)});
        return produtos.fieldByName(QStringLiteral("RENDIMENTO")).asString() + QLatin1Char(' ') +
               produtos.fieldByName(QStringLiteral("ATIVO")).asString();
    }
};

TEST(ScriptRunner, TurnsPagesByTheirCaptionsAfterTheEditedControlExits)
{
    PagesAndGrid window;
    ScriptRunner runner(QStringLiteral("set Nome x; set Paginas Dois; click Fecha"), false);
    runner.start();
    window.exec();
    EXPECT_FALSE(runner.failed());
    EXPECT_EQ(window.paginas->currentIndex(), 1);
    EXPECT_EQ(window.nomeExits, 1);

    PagesAndGrid other;
    ScriptRunner missing(QStringLiteral("set Paginas Tres; click Fecha"), false);
    missing.start();
    other.exec();
    EXPECT_TRUE(missing.failed());
}

TEST(ScriptRunner, GoesToARowAndTypesIntoItsCells)
{
    struct Case {
        const char* script;
        bool fails;
        const char* a1; // RENDIMENTO and ATIVO of A1 and B2 afterwards
        const char* b2;
    };
    const Case cases[] = {
        {"row Grade B2; cell Grade Rendimento 40; cell Grade Ativo sim", false, "35 1", "40 1"},
        {"cell Grade Rendimento 7,5; cell Grade Ativo 0", false, "7.5 0", "12.5 0"},
        {"row Grade B2; cell Grade Rendimento -1; cell Grade Ativo sim", true, "35 1", "12.5 0"},
        {"row Grade B2; cell Grade Peso 1", true, "35 1", "12.5 0"},
        {"row Grade B2; cell Grade Rendimento; cell Grade Ativo sim", false, "35 1", "12.5 1"},
        {"row Grade B2; cell Grade Código X9", true, "35 1", "12.5 0"},
    };
    for (const Case& c : cases) {
        PagesAndGrid window;
        ScriptRunner runner(QString::fromUtf8(c.script) + QStringLiteral("; click Fecha"), false);
        runner.start();
        window.exec();
        // A value refused that the run left in its cell is dropped, as Esc drops it, before the rows are
        // read.
        window.grade->discardRefusedValue();
        window.produtos.checkBrowseMode();
        EXPECT_EQ(runner.failed(), c.fails) << c.script;
        EXPECT_EQ(window.row("A1").toStdString(), c.a1) << c.script;
        EXPECT_EQ(window.row("B2").toStdString(), c.b2) << c.script;
    }
}

// `cell` and `row` see only the columns a user sees: a hidden column, or one without width, is not found, and
// a row that shows a code only there is not the row that shows it.
TEST(ScriptRunner, GridStepsSeeOnlyTheColumnsShown)
{
    enum class Anterior { Hidden, NoWidth, Shown };
    struct Case {
        Anterior anterior;
        const char* script;
        bool fails;
        const char* a1; // RENDIMENTO and ATIVO of A1 and B2 afterwards
        const char* b2;
    };
    const Case cases[] = {
        {Anterior::Hidden, "row Grade B2; cell Grade Rendimento 40", false, "35 1", "40 0"},
        {Anterior::NoWidth, "row Grade B2; cell Grade Rendimento 40", false, "35 1", "40 0"},
        {Anterior::Shown, "row Grade B2; cell Grade Rendimento 40", false, "40 1", "12.5 0"},
        {Anterior::Hidden, "cell Grade Anterior; cell Grade Ativo 0", true, "35 1", "12.5 0"},
        {Anterior::NoWidth, "cell Grade Anterior; cell Grade Ativo 0", true, "35 1", "12.5 0"},
        {Anterior::Shown, "cell Grade Anterior; cell Grade Ativo 0", false, "35 0", "12.5 0"},
    };
    for (const Case& c : cases) {
        PagesAndGrid window;
        window.grade->column(3).setVisible(c.anterior != Anterior::Hidden);
        window.grade->refreshColumns();
        if (c.anterior == Anterior::NoWidth)
            window.grade->view()->setColumnWidth(3, 0);
        ScriptRunner runner(QString::fromUtf8(c.script) + QStringLiteral("; click Fecha"), false);
        runner.start();
        window.exec();
        window.produtos.checkBrowseMode();
        EXPECT_EQ(runner.failed(), c.fails) << c.script << int(c.anterior);
        EXPECT_EQ(window.row("A1").toStdString(), c.a1) << c.script << int(c.anterior);
        EXPECT_EQ(window.row("B2").toStdString(), c.b2) << c.script << int(c.anterior);
    }
}

// A value the grid refused, told in a message once answered, stays in the open cell editor: the keys of `key`
// go to that editor, as a user's keyboard does (Esc drops the value), and a `cell` step that types a good
// value over it stores it and succeeds; a value refused again fails that step. The run closes the window at
// its end.
TEST(ScriptRunner, StepsReachTheCellEditorOfARefusedValue)
{
    struct Case {
        const char* script;
        bool fails;
        const char* a1; // RENDIMENTO and ATIVO afterwards
    };
    const QString recusa = QStringLiteral("cell Grade Rendimento; key Grade F2 - 1 Enter; answer OK; ");
    const Case cases[] = {
        {"key Grade Esc; click Fecha", false, "35 1"},
        {"cell Grade Rendimento 40; click Fecha", false, "40 1"},
        {"cell Grade Rendimento -2", true, "35 1"},
    };
    for (const Case& c : cases) {
        PagesAndGrid window;
        ScriptRunner runner(recusa + QString::fromUtf8(c.script), true);
        runner.start();
        window.exec();
        EXPECT_EQ(runner.failed(), c.fails) << c.script;
        EXPECT_EQ(window.grade->refusedValueError().isEmpty(), !c.fails) << c.script;
        window.produtos.checkBrowseMode();
        EXPECT_EQ(window.row("A1").toStdString(), c.a1) << c.script;
    }
}

// A failure names the control the step acted on; an unnamed part of a control (the editor of a grid's cell)
// by the control that holds it.
TEST(ScriptRunner, AFailureNamesTheControlThatHoldsAnUnnamedPart)
{
    struct Case {
        const char* script;
        const char* told;
    };
    const Case cases[] = {
        {"cell Grade Rendimento abc", "\"abc\" is not a value of Grade"},
        {"cell Grade Rendimento; key Grade F2 - 1 Enter; answer OK; click Fecha",
         "the click did not reach Fecha: the focus stayed on Grade"},
    };
    for (const Case& c : cases) {
        PagesAndGrid window;
        ScriptRunner runner(QString::fromUtf8(c.script), false);
        runner.start();
        testing::internal::CaptureStderr();
        window.exec();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(runner.failed()) << c.script;
        EXPECT_NE(errors.find(c.told), std::string::npos) << c.script << "\n" << errors;
    }
}

// A double click on a row (or below the rows) and a click on a column's title reach the grid's handlers.
TEST(ScriptRunner, DoubleClicksRowsAndClicksTitles)
{
    PagesAndGrid window;
    window.grade->setReadOnly(true);
    ScriptRunner runner(
        QStringLiteral(
            "dblclick Grade B2; dblclick Grade; title Grade Rendimento; title Grade Ativo; click Fecha"),
        false);
    runner.start();
    window.exec();
    EXPECT_FALSE(runner.failed());
    EXPECT_EQ(window.duplos, (QStringList{QStringLiteral("B2"), QStringLiteral("B2")}));
    EXPECT_EQ(window.titulos, (QStringList{QStringLiteral("RENDIMENTO"), QStringLiteral("ATIVO")}));
}

// A window with a list of its own and a button that opens a list of codes in a dialog named `dialogName` (the
// library's search dialogs are named F_Pesquisa...). Enter on a row of either list chooses it.
struct Searches : QDialog {
    QTableWidget* lista = new QTableWidget(2, 1, this);
    QPushButton* pesquisa = new QPushButton(QStringLiteral("Pesquisa"), this);
    QPushButton* fecha = new QPushButton(QStringLiteral("Fecha"), this);
    QString dialogName;
    QStringList escolhidos;

    explicit Searches(const QString& name)
        : dialogName(name)
    {
        lista->setObjectName(QStringLiteral("Lista"));
        codes(lista);
        connect(lista, &QTableWidget::activated, this, [this](const QModelIndex& row) {
            escolhidos << QStringLiteral("lista ") + row.data().toString();
        });
        pesquisa->setObjectName(QStringLiteral("Pesquisa"));
        fecha->setObjectName(QStringLiteral("Fecha"));
        // Enter on a list chooses its row and presses no button of the window.
        pesquisa->setAutoDefault(false);
        fecha->setAutoDefault(false);
        connect(pesquisa, &QPushButton::clicked, this, &Searches::search);
        connect(fecha, &QPushButton::clicked, this, &QDialog::accept);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{lista, pesquisa, fecha})
            layout->addWidget(w);
    }

    static void codes(QTableWidget* table)
    {
        table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("A1")));
        table->setItem(1, 0, new QTableWidgetItem(QStringLiteral("B2")));
    }

    void search()
    {
        QDialog dialog(this);
        dialog.setObjectName(dialogName);
        auto* codigos = new QTableWidget(2, 1, &dialog);
        codes(codigos);
        (new QVBoxLayout(&dialog))->addWidget(codigos);
        connect(codigos, &QTableWidget::activated, &dialog, [this, &dialog](const QModelIndex& row) {
            escolhidos << QStringLiteral("pesquisa ") + row.data().toString();
            dialog.accept();
        });
        dialog.exec();
    }
};

// `choose` picks only in an open search dialog: with none open (the window's own list showing the text, or
// another dialog open) the step fails and nothing is chosen.
TEST(ScriptRunner, ChoosesOnlyInAnOpenSearchDialog)
{
    struct Case {
        const char* dialog;
        const char* script;
        QStringList escolhidos;
    };
    const Case cases[] = {
        {"F_PesquisaGlobal5", "click Pesquisa; choose B2; click Fecha", {QStringLiteral("pesquisa B2")}},
        {"F_PesquisaGlobal5", "choose B2; click Fecha", {}},
        {"F_Outro", "click Pesquisa; choose B2; click Fecha", {}},
    };
    for (const Case& c : cases) {
        Searches window(QString::fromLatin1(c.dialog));
        ScriptRunner runner(QString::fromUtf8(c.script), false);
        runner.start();
        window.exec();
        EXPECT_EQ(runner.failed(), c.escolhidos.isEmpty()) << c.script << " " << c.dialog;
        EXPECT_EQ(window.escolhidos, c.escolhidos) << c.script << " " << c.dialog;
    }
}

// A window whose menu items a user reaches in their own ways: "Adiciona1" (Ins) and "Exclui1" (disabled) in
// the context menu of a list on the first page, "Pesquisa1" by its key F3 in an edit on the second page,
// "Grava1" in the window's own menu, "Solto1" in a menu that no control shows. It notes the menus that show.
struct Menus : ui::Form {
    QTabWidget* paginas = new QTabWidget(this);
    QTableWidget* lista = new QTableWidget(3, 2);
    QLineEdit* nota = new QLineEdit;
    QMenu* menuLista = new QMenu(this);
    QMenu* menuJanela = new QMenu(this);
    QMenu* solto = new QMenu(this);
    QPushButton* fecha = new QPushButton(QStringLiteral("Fecha"), this);
    QStringList picked;
    int menusShown = 0;

    Menus()
    {
        qApp->installEventFilter(this);
        paginas->setObjectName(QStringLiteral("Paginas"));
        lista->setObjectName(QStringLiteral("Lista"));
        nota->setObjectName(QStringLiteral("Nota"));
        fecha->setObjectName(QStringLiteral("Fecha"));
        paginas->addTab(lista, QStringLiteral("Um"));
        paginas->addTab(nota, QStringLiteral("Dois"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(10, 10, 10, 10);
        layout->addWidget(paginas);
        layout->addWidget(fecha);
        connect(fecha, &QPushButton::clicked, this, &QDialog::accept);

        item(menuLista, "Adiciona1", Qt::Key_Insert);
        item(menuLista, "Exclui1", Qt::CTRL | Qt::Key_Delete)->setEnabled(false);
        for (QAction* action : menuLista->actions())
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        lista->addActions(menuLista->actions());
        lista->setContextMenuPolicy(Qt::ActionsContextMenu);
        lista->setCurrentCell(1, 0);

        QAction* pesquisa = item(new QMenu(this), "Pesquisa1", Qt::Key_F3);
        pesquisa->setShortcutContext(Qt::WidgetShortcut);
        nota->addAction(pesquisa);

        item(menuJanela, "Grava1");
        setPopupMenu(menuJanela);
        item(solto, "Solto1");
        resize(400, 300);
    }
    ~Menus() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched))
            ++menusShown;
        return ui::Form::eventFilter(watched, event);
    }

    QAction* item(QMenu* menu, const char* name, const QKeySequence& shortcut = {})
    {
        QAction* action = menu->addAction(QString::fromLatin1(name));
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, [this, name] { picked << QString::fromLatin1(name); });
        return action;
    }
};

// A menu item is picked as a user picks it: from the context menu of the control that holds it (a right click
// on the list's current row, or on the window), or by its key where it has no menu. An item no user can reach
// (its control on a page not shown, its menu shown by no control) or a disabled one fails the step, and
// nothing is picked.
TEST(ScriptRunner, PicksMenuItemsOnlyWhereAUserReachesThem)
{
    struct Case {
        const char* script;
        bool fails;
        QStringList picked;
        int menusShown;
    };
    const Case cases[] = {
        {"click Adiciona1", false, {QStringLiteral("Adiciona1")}, 1},
        {"click Grava1", false, {QStringLiteral("Grava1")}, 1},
        {"set Paginas Dois; click Pesquisa1", false, {QStringLiteral("Pesquisa1")}, 0},
        {"set Paginas Dois; click Adiciona1", true, {}, 0},
        {"click Pesquisa1", true, {}, 0},
        {"click Solto1", true, {}, 0},
        {"click Exclui1", true, {}, 0},
    };
    for (const Case& c : cases) {
        Menus window;
        ScriptRunner runner(QString::fromUtf8(c.script) + QStringLiteral("; click Fecha"), false);
        runner.start();
        window.exec();
        EXPECT_EQ(runner.failed(), c.fails) << c.script;
        EXPECT_EQ(window.picked, c.picked) << c.script;
        EXPECT_EQ(window.menusShown, c.menusShown) << c.script;
        EXPECT_EQ(window.lista->currentRow(), 1) << c.script;
    }

    // A disabled list offers nothing.
    Menus window;
    window.lista->setEnabled(false);
    ScriptRunner runner(QStringLiteral("click Adiciona1; click Fecha"), false);
    runner.start();
    window.exec();
    EXPECT_TRUE(runner.failed());
    EXPECT_TRUE(window.picked.isEmpty());
}

} // namespace
