/*
 * Checks the station editor, its key capture, copy and antenna dialogs, and the station list of
 * the detail window, both in what they enable and in what they store. A window is worked on inside
 * a ModalAnswers handler while it is modal, and the stored rows are read by SQL, mostly
 * afterwards. guardadas gives all stations of a company as one text, so an unwanted extra or
 * missing station fails the comparison too. Rights are set before the list window is opened, as
 * they are read on the way to the detail window, and cases run in a loop start again from a new
 * detail window.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "EstacaoFixture.h"
#include "ModalAnswers.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "grid/Grid.h"
#include "ui/Application.h"
#include "workstations/U_CapturaTeclado.h"
#include "workstations/U_ParametroBalancaRFIDDetalhe.h"
#include "workstations/U_Parametro_Balanca.h"
#include "workstations/U_Parametro_Balanca_Copia.h"

namespace {

// What each station enables as it is loaded: the serial-less box, the PLC tags and pages, the readers, the pH
// reader and the gun (editable only where the company uses one).
TEST_F(Parametro_Balanca, EnablingRulesFollowTheStationShown)
{
    // semPorta and plc are the expected ticks of their boxes; the other four tell whether the
    // controls of that device can be used.
    struct Caso {
        int empresa;
        const char* estacao;
        bool semPorta, plc, leitor1, leitor2, ph, pistola;
    };
    const Caso casos[] = {
        {1, "PC-1", false, false, true, false, true, false}, // gun ticked, company without guns
        {1, "PC-2", true, true, false, false, false, false}, // keyboard readers, PLC on
        {2, "PC-9", false, false, true, true, false, true},  // reader 2 present, company with guns
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estacao);
        altera(c.empresa, QString::fromLatin1(c.estacao), [&](TF_Parametro_Balanca& e) {
            // A station without serial ports can have no scale added and offers no print spooling,
            // so one flag settles the tick and, reversed, both controls.
            EXPECT_EQ(e.ckbTerminaSemPortaSeria->isChecked(), c.semPorta);
            EXPECT_EQ(e.btnAdicionaBalancaItem->isEnabled(), !c.semPorta);
            EXPECT_EQ(e.ckbUsaSpoolImpressao->isEnabled(), !c.semPorta);
            EXPECT_EQ(e.dbgComunicacaoPLC->isChecked(), c.plc);
            // PLC communication opens the tag fields and hides the scale and pH pages, so the two
            // page checks use the opposite of the flag.
            EXPECT_EQ(e.dbeTagServer->isEnabled(), c.plc);
            EXPECT_EQ(e.pgcEstacao->isTabVisible(e.pgcEstacao->indexOf(e.tabBalanca)), !c.plc);
            EXPECT_EQ(e.pgcEstacao->isTabVisible(e.pgcEstacao->indexOf(e.tabLeitorPH)), !c.plc);
            // Expected hidden for each station, whatever its settings.
            EXPECT_FALSE(e.pgcEstacao->isTabVisible(e.pgcEstacao->indexOf(e.tabLeitorRFID)));
            // A reader that works as a keyboard has no port to choose, which is why PC-2 expects
            // both readers' ports disabled.
            EXPECT_EQ(e.cmbLeitor1Porta->isEnabled(), c.leitor1);
            EXPECT_EQ(e.bPsqStringInicioLeitor->isEnabled(), c.leitor1);
            EXPECT_EQ(e.cmbLeitor2Porta->isEnabled(), c.leitor2);
            EXPECT_EQ(e.ckbFeedbackLeitor2->isEnabled(), c.leitor2);
            // editavel asks for enabled and not read-only at once, so the check holds whichever of
            // the two the editor uses to close a field.
            EXPECT_EQ(editavel(e.edtStringInicioLeitorPH), c.ph);
            EXPECT_EQ(e.rgTipoLeitor->isEnabled(), c.ph);
            EXPECT_EQ(editavel(e.edtEquipClasInicioLombo), c.pistola);
            // The tick box itself stays usable even where the gun's fields are closed, as for
            // PC-1, which has it ticked in a company without guns.
            EXPECT_TRUE(e.dbcTerminalUtilizaEquipClass->isEnabled());
            EXPECT_FALSE(e.DBEdit1->isEnabled());
        });
    }
}

// PC-2 is used because it loads with the PLC on, keyboard readers, no serial port and two
// printers, so each rule can be seen to change by a click. The steps run in one visit to the
// editor and build on each other: each starts from the state that the earlier ones left, so their
// order matters.
TEST_F(Parametro_Balanca, ClicksApplyTheSameRules)
{
    altera(1, QStringLiteral("PC-2"), [](TF_Parametro_Balanca& e) {
        db::DataSet& estacao = *e.MainTable;
        // PLC off empties the tags and shows the device pages; on again keeps them empty.
        clica(e.dbgComunicacaoPLC);
        EXPECT_FALSE(e.dbgComunicacaoPLC->isChecked());
        EXPECT_TRUE(estacao.fieldByName(QStringLiteral("PLC_TAG_SERVER")).isNull());
        EXPECT_EQ(estacao.fieldByName(QStringLiteral("PLC_COMUNICACAO")).asInteger(), 0);
        EXPECT_TRUE(e.pgcEstacao->isTabVisible(e.pgcEstacao->indexOf(e.tabLeitor)));
        clica(e.dbgComunicacaoPLC);
        EXPECT_EQ(estacao.fieldByName(QStringLiteral("PLC_COMUNICACAO")).asInteger(), 1);
        EXPECT_TRUE(e.dbeTagServer->isEnabled());
        // The tag is filled in again so that the next off and on has something to empty; otherwise
        // the null checked below could be left over from the first round.
        estacao.fieldByName(QStringLiteral("PLC_TAG_SERVER")).setValue(QStringLiteral("S2"));
        clica(e.dbgComunicacaoPLC);
        clica(e.dbgComunicacaoPLC);
        EXPECT_TRUE(estacao.fieldByName(QStringLiteral("PLC_TAG_SERVER")).isNull());

        // Reader 1 back to serial, reader 2 switched off: the first editable, the second not.
        e.cxDBRadioGroup1->findChildren<QRadioButton*>().at(0)->click();
        EXPECT_TRUE(e.cmbLeitor1Porta->isEnabled());
        // Reader 2 is first put on the kind that uses a port. Only then does the disabled port
        // after the next click come from switching the reader off and not from its kind.
        e.cxDBRadioGroup2->findChildren<QRadioButton*>().at(0)->click();
        EXPECT_TRUE(e.cmbLeitor2Porta->isEnabled());
        e.ckbAtivaLeitor2->click();
        EXPECT_FALSE(e.cmbLeitor2Porta->isEnabled());

        // pH and gun boxes.
        e.ckbTerminalPossuiLeitorDePH->click();
        EXPECT_TRUE(editavel(e.edtStringFimLeitorPH));
        // The first click ticks the box and opens the gun's fields, the second closes them again.
        e.dbcTerminalUtilizaEquipClass->click();
        EXPECT_TRUE(editavel(e.edtEquipClasIniStr));
        e.dbcTerminalUtilizaEquipClass->click();
        EXPECT_FALSE(editavel(e.edtEquipClasIniStr));

        // The serial-less box of an existing station.
        e.ckbTerminaSemPortaSeria->click();
        // The box was ticked when the station loaded, so the one click unticks it: the scale grid
        // comes back and the field turns to 0.
        EXPECT_TRUE(e.grdBalancaDBTV->isEnabled());
        EXPECT_EQ(estacao.fieldByName(QStringLiteral("TERMINAL_SEM_PORTA_SERIAL")).asInteger(), 0);

        // Printers: two, with port 1 not in the list (no pick) and port 2 picked.
        EXPECT_TRUE(e.rdbImpressora2->isChecked());
        // The stored port is COM9, which the list does not offer. The box shows no entry, while
        // the row keeps COM9, as the last check of this test shows.
        EXPECT_EQ(e.cmbPortaImpressora21->currentIndex(), -1);
        EXPECT_EQ(e.cmbPortaImpressora22->currentText(), QStringLiteral("LPT2"));
        EXPECT_FALSE(e.cmbPortaImpressora1->isEnabled());
        // Going down to one printer drops the pick of the second port and swaps which port box can
        // be used.
        e.rdbImpressora1->click();
        EXPECT_EQ(e.cmbPortaImpressora22->currentIndex(), -1);
        EXPECT_TRUE(e.cmbPortaImpressora1->isEnabled());
        EXPECT_FALSE(e.cmbPortaImpressora22->isEnabled());
    });
    // The clicks changed only the row held by the editor. altera answers its question with "&Não",
    // so both stations must read as they were loaded.
    EXPECT_EQ(guardadas(1), QStringLiteral("PC-1,MESA 1,1,LPT1,- | PC-2,MESA 2,2,COM9,LPT2"))
        << "left without saving";
}

// A new station starts with the serial-less box off and its scale controls on, whatever the station shown
// before; it is stored with the printer choices of the editor.
TEST_F(Parametro_Balanca, ANewStationIsSavedWithItsPrinterChoices)
{
    // PC-2 is shown and left first because it has the serial-less box ticked and its scale
    // controls off; a new station that inherited either would fail the checks below.
    altera(1, QStringLiteral("PC-2"), [](TF_Parametro_Balanca&) {});
    // The handler is set up by hand and not through noEditor, since the detail window that altera
    // opened is still there and the new station is added from it.
    testsupport::ModalAnswers janela([](QWidget*) {
        TF_Parametro_Balanca& e = *F_Parametro_Balanca;
        EXPECT_FALSE(e.ckbTerminaSemPortaSeria->isChecked());
        EXPECT_TRUE(e.btnAdicionaBalancaItem->isEnabled());
        EXPECT_TRUE(e.rdbImpressora1->isChecked());
        QTest::keyClicks(e.DBEdit2, QStringLiteral("pc-3"));
        // The typed text is handed to the dataset explicitly. Clicking save from code moves no
        // focus, so the field is never left as it would be by a user.
        e.DBEdit2->writeField();
        e.rdbImpressora2->click();
        e.cmbPortaImpressora21->setCurrentText(QStringLiteral("COM1"));
        e.cmbPortaImpressora22->setCurrentText(QStringLiteral("GENERIC"));
        e.B_Grava->click();
    });
    F_ParametroDetalhe->b_adicionaClick();
    EXPECT_EQ(janela.names(), QStringList{QStringLiteral("F_Parametro_Balanca")});
    EXPECT_EQ(reported, std::vector<std::string>{});
    // The name typed in small letters is stored in capitals. No alias was given, hence the dash,
    // and the 2 is the printer choice with its two ports.
    EXPECT_EQ(guardadas(1),
              QStringLiteral("PC-1,MESA 1,1,LPT1,- | PC-2,MESA 2,2,COM9,LPT2 | PC-3,-,2,COM1,GENERIC"));
    // None of these three was set in the editor; they are the values that a new station starts
    // with.
    EXPECT_EQ(
        texto(QStringLiteral("SELECT concat_ws(',', terminal_sem_porta_serial, tipo_leitor, utiliza_rfid)"
                             " FROM orven_pcp.parametro_balanca WHERE estacao = 'PC-3'")),
        QStringLiteral("0,S,0"));
    EXPECT_EQ(estacoes().fieldByName(QStringLiteral("ESTACAO")).asString(), QStringLiteral("PC-2"))
        << "the list goes back to the station it stood on";
}

// Each printer in use needs a port, and port 1 is checked before port 2: with both missing only
// the message on #1 is shown. A refused save must leave the editor open and the stored stations as
// they were.
TEST_F(Parametro_Balanca, AMissingPrinterPortRefusesTheSave)
{
    struct Caso {
        const char* nome;
        bool duas;
        // An empty text means that no port is picked for that printer.
        const char* porta1;
        const char* porta2;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"one printer without a port", false, "", "", "É necessário informar a porta da impressora #1"},
        {"the empty entry", false, "", "LPT1", "É necessário informar a porta da impressora #1"},
        {"two printers, port 2 missing", true, "LPT1", "", "É necessário informar a porta da impressora #2"},
        {"two printers, both missing", true, "", "", "É necessário informar a porta da impressora #1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList textos;
        noEditor(
            1, [](TF_ParametroDetalhe& detalhe) { detalhe.b_adicionaClick(); },
            [&](TF_Parametro_Balanca& e) {
                // The name is set directly, so a missing port is the one thing left for the save
                // to object to.
                e.MainTable->fieldByName(QStringLiteral("ESTACAO")).setValue(QStringLiteral("PC-X"));
                (c.duas ? e.rdbImpressora2 : e.rdbImpressora1)->click();
                // One printer has a port box of its own; with two printers the first port is in
                // another box, beside that of the second.
                QComboBox* primeira = c.duas ? e.cmbPortaImpressora21 : e.cmbPortaImpressora1;
                // Three starting points are told apart: a port picked by its text, the empty entry
                // that ends the list picked on purpose, or the box left as it opened.
                if (*c.porta1)
                    primeira->setCurrentText(QString::fromLatin1(c.porta1));
                else if (QString::fromLatin1(c.nome) == QLatin1String("the empty entry"))
                    primeira->setCurrentIndex(primeira->count() - 1);
                // In the case "the empty entry" this fills port 2 although one printer is chosen,
                // which shows that it does not stand in for port 1.
                if (*c.porta2)
                    e.cmbPortaImpressora22->setCurrentText(QString::fromLatin1(c.porta2));
                testsupport::ModalAnswers aviso(testsupport::pressButtons());
                e.B_Grava->click();
                textos = aviso.texts();
                EXPECT_TRUE(e.isVisible()) << "the editor stays open on the station";
            });
        EXPECT_EQ(textos, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(guardadas(1), QStringLiteral("PC-1,MESA 1,1,LPT1,- | PC-2,MESA 2,2,COM9,LPT2"));
        // The window is dropped and the list reopened, so that the next case adds its station from
        // a fresh start.
        delete F_ParametroDetalhe;
        abreLista();
    }
}

// Keys captured and confirmed replace the column (control characters included); the close button and
// "&Sair" store nothing; "&Excluir Seleção" removes the selected item only.
TEST_F(Parametro_Balanca, CapturedKeysReplaceTheStringOnlyWhenConfirmed)
{
    struct Caso {
        const char* nome;
        std::function<void(TF_CapturaTeclado&)> teclas;
        // The string expected in the database, with carriage return and line feed written out as
        // backslash texts, as the query below returns them.
        const char* guardado;
    };
    const Caso casos[] = {
        {"enter twice, confirmed",
         [](TF_CapturaTeclado& c) {
             // Each press adds a carriage return and a line feed, so two presses store four
             // characters.
             c.btnPadraoEnterClick();
             c.btnPadraoEnterClick();
             c.B_Ok->click();
         },
         "\\r\\n\\r\\n"},
        {"typed, one removed, confirmed",
         [](TF_CapturaTeclado& c) {
             // Two letters and Return make three items. Removing with nothing selected keeps all
             // three; removing row 1 takes out the B, which leaves A and the carriage return.
             QTest::keyClicks(&c, QStringLiteral("AB"));
             QTest::keyClick(&c, Qt::Key_Return);
             EXPECT_EQ(c.ListBoxTeclas->count(), 3);
             c.btnExcluiItemClick();
             EXPECT_EQ(c.ListBoxTeclas->count(), 3) << "nothing selected";
             c.ListBoxTeclas->setCurrentRow(1);
             c.btnExcluiItemClick();
             c.B_Ok->click();
         },
         "A\\r"},
        {"nothing, confirmed", [](TF_CapturaTeclado& c) { c.B_Ok->click(); }, ""},
        {"left",
         [](TF_CapturaTeclado& c) {
             c.btnPadraoEnterClick();
             c.B_Sair->click();
         },
         "STX"},
        {"closed",
         [](TF_CapturaTeclado& c) {
             c.btnPadraoEnterClick();
             c.close();
         },
         "STX"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        testsupport::testDatabase().execFile("tests/fixtures/parametros/estacoes.sql");
        // A known string is put in first, so that a kept string, a replaced one and an emptied one
        // can be told apart.
        library->exec(QStringLiteral("UPDATE orven_pcp.parametro_balanca SET string_inicio_leitor = 'STX'"));
        altera(1, QStringLiteral("PC-1"), [&](TF_Parametro_Balanca& e) {
            {
                testsupport::ModalAnswers captura([&](QWidget*) { c.teclas(*F_CapturaTeclado); });
                e.bPsqStringInicioLeitor->click();
                EXPECT_EQ(captura.names(), QStringList{QStringLiteral("F_CapturaTeclado")});
            }
            // Confirming the capture changes only the station being edited, and this save writes
            // it. The save also runs in the cases that were left or closed, which proves that the
            // capture passed nothing on there.
            e.B_Grava->click();
        });
        // Control characters would be hard to read in a failure message, so they are replaced: a
        // carriage return and line feed come back as the visible text \r\n.
        EXPECT_EQ(
            texto(QStringLiteral("SELECT replace(replace(string_inicio_leitor, chr(13), '\\r'), chr(10),"
                                 " '\\n') FROM orven_pcp.parametro_balanca WHERE estacao = 'PC-1'")),
            QString::fromLatin1(c.guardado));
        delete F_ParametroDetalhe;
        abreLista();
    }
}

// Picks the entry `texto` of a list as a user does; an empty text leaves it on no entry, as when the station
// list stands on none.
void escolhe(QComboBox& lista, const char* texto)
{
    // findText gives -1 for a text that the list does not have, and setting that index clears the
    // pick.
    const int indice = lista.findText(QString::fromUtf8(texto));
    lista.setCurrentIndex(indice);
    // Qt sends activated only for a user's choice and not for setCurrentIndex, so it is sent by
    // hand, and only when there is an entry to choose.
    if (indice >= 0)
        emit lista.activated(indice);
}

// The copy lands in the company of the window, under new keys, with the source's settings and scales; a
// refusal of the dialog or of the server copies nothing. The source is picked and the destination typed as a
// user does.
TEST_F(Parametro_Balanca, AStationIsCopiedIntoTheWindowsCompany)
{
    // Copies `origem` to `destino` in the dialog; the messages shown, the dialog's and the window's.
    const auto copia = [](const char* origem, const char* destino) {
        QStringList mensagens;
        // The first handler works the dialog. The other two answer the messages that may follow
        // once it has closed: a refusal by the server brings two.
        testsupport::ModalAnswers dialogo(
            testsupport::inOrder({[&](QWidget*) {
                                      TF_Parametro_Balanca_Copia& c = *F_Parametro_Balanca_Copia;
                                      escolhe(*c.DBLookupComboBox1, origem);
                                      c.edtDestino->setFocus();
                                      QTest::keyClicks(c.edtDestino, QString::fromUtf8(destino));
                                      testsupport::ModalAnswers aviso(testsupport::pressButtons());
                                      c.SpeedButton2->click();
                                      mensagens += aviso.texts();
                                      // A refusal by the dialog leaves it open, and it has to be
                                      // closed for the copy action to return.
                                      if (c.isVisible())
                                          c.SpeedButton1->click();
                                  },
                                  testsupport::pressButtons(), testsupport::pressButtons()}));
        F_ParametroDetalhe->b_copiaEstacaoClick();
        // texts() also holds an empty entry for the dialog itself. The pattern needs at least one
        // character, so it keeps only real messages.
        return mensagens + dialogo.texts().filter(QRegularExpression(QStringLiteral(".")));
    };
    TF_ParametroDetalhe& detalhe = *abre(1);
    // The dialog offers the station that the list stands on, so the list is put on the second one;
    // an offer that merely took the first would be noticed.
    ASSERT_TRUE(estacoes().locate(QStringLiteral("ESTACAO"), {QStringLiteral("PC-2")}));
    {
        testsupport::ModalAnswers dialogo([](QWidget*) {
            EXPECT_EQ(F_Parametro_Balanca_Copia->DBLookupComboBox1->currentText(),
                      QStringLiteral("(01) PC-2"))
                << "the station the list stands on is offered";
            // Three stations: two of company 1 and one of company 2, so the source can come from
            // another company.
            EXPECT_EQ(F_Parametro_Balanca_Copia->DBLookupComboBox1->count(), 3) << "every company's stations";
            F_Parametro_Balanca_Copia->SpeedButton1->click();
        });
        detalhe.b_copiaEstacaoClick();
    }

    // A destination of blanks counts as none.
    EXPECT_EQ(copia("(02) PC-9", "  "), QStringList{QStringLiteral("Estação DESTINO não informada!")});
    EXPECT_EQ(copia("", "PC-7"), QStringList{QStringLiteral("Estação ORIGEM não informada!")});
    // The name is turned into PC-1, which company 1 already has. The dialog accepts it and the
    // server refuses it, giving the server's error and then the window's own notice.
    const QStringList erros = copia("(02) PC-9", "pc-1");
    // The two entries are read by index below, so the test stops here if there are not two.
    ASSERT_EQ(erros.size(), 2);
    // Only the beginning is compared, as the text after the blank line comes from the database
    // server.
    EXPECT_TRUE(erros.at(0).startsWith(QStringLiteral("Erro ao copiar os Parâmetros Balança.\r\n\r\n")))
        << erros.at(0).toStdString();
    EXPECT_EQ(erros.at(1),
              QStringLiteral("Problemas na Geração da Cópia do Parâmetros Balança, a Cópia não foi gerada."));
    EXPECT_EQ(guardadas(1), QStringLiteral("PC-1,MESA 1,1,LPT1,- | PC-2,MESA 2,2,COM9,LPT2"));

    // Blanks around the name are dropped and its letters turned into capitals, so " pc-5 " is
    // stored as PC-5. The company is that of the open window and not the source's.
    copia("(02) PC-9", " pc-5 ");
    EXPECT_EQ(guardadas(1),
              QStringLiteral("PC-1,MESA 1,1,LPT1,- | PC-2,MESA 2,2,COM9,LPT2 | PC-5,ABATE,1,PRN,-"));
    EXPECT_TRUE(estacoes().locate(QStringLiteral("ESTACAO"), {QStringLiteral("PC-5")})) << "listed at once";
    // Keys above 100 belong to rows made during the test, so the filter makes sure that the copy
    // has scales of its own and did not take over those of PC-9.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(concat_ws(',', i.descricao_balanca, i.padrao), ' | '"
                                   " ORDER BY i.id_parametro_balanca_item) FROM orven_pcp.parametro_balanca b"
                                   " JOIN orven_pcp.parametro_balanca_item i USING (id_parametro_balanca)"
                                   " WHERE b.estacao = 'PC-5' AND i.id_parametro_balanca_item > 100")),
              QStringLiteral("ABATE GENÉRICA,1 | ABATE FIXA,0"));
    EXPECT_EQ(guardadas(2), QStringLiteral("PC-9,ABATE,1,PRN,-")) << "the source stays";
}

// A source station that another user deletes while the copy dialog lists it is told as that user's change,
// and nothing is copied. (Deleted once the copy read it, the copy is of the station as it was read, and names
// nothing of it.)
TEST_F(Parametro_Balanca, ASourceStationAnotherUserDeletedIsToldAndNothingIsCopied)
{
    TF_ParametroDetalhe& detalhe = *abre(1);
    testsupport::ModalAnswers dialogo([](QWidget*) {
        TF_Parametro_Balanca_Copia& c = *F_Parametro_Balanca_Copia;
        escolhe(*c.DBLookupComboBox1, "(02) PC-9");
        // The deletion comes after the source has been picked and before the copy is asked for, so
        // the dialog goes on offering a station that is gone.
        testsupport::testDatabase().exec(
            "DELETE FROM orven_pcp.parametro_balanca_item WHERE id_parametro_balanca = 9;"
            "DELETE FROM orven_pcp.parametro_balanca WHERE id_parametro_balanca = 9");
        c.edtDestino->setFocus();
        QTest::keyClicks(c.edtDestino, QStringLiteral("PC-7"));
        c.SpeedButton2->click();
    });
    detalhe.b_copiaEstacao->click();
    // names() lists the windows shown during the whole action, so the dialog alone means that no
    // message box followed it.
    EXPECT_EQ(dialogo.names(), QStringList{QStringLiteral("F_Parametro_Balanca_Copia")})
        << "no other message";
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(QString::fromStdString(reported.front()), db::RecordChanged::text(1));
    EXPECT_EQ(guardadas(1), QStringLiteral("PC-1,MESA 1,1,LPT1,- | PC-2,MESA 2,2,COM9,LPT2"));
    // Of the three stations loaded, the deleted one is missing and none was added.
    EXPECT_EQ(texto(QStringLiteral("SELECT count(*) FROM orven_pcp.parametro_balanca")), QStringLiteral("2"));
}

// The antennas, driven directly (their page is never shown): one already on a station of the same computer,
// of any company, is refused; one on another computer is reported and kept; turning RFID off deletes them.
TEST_F(Parametro_Balanca, AntennasOfAStation)
{
    // Renames the station of company 2 to PC-1, so that two companies have a station on the same
    // computer. PC-2 gets a port that the list offers, because its COM9 would show as no pick and
    // a save would then be refused.
    library->exec(QStringLiteral("UPDATE orven_pcp.parametro_balanca SET estacao = 'PC-1', utiliza_rfid = 1"
                                 " WHERE id_parametro_balanca = 9;"
                                 "UPDATE orven_pcp.parametro_balanca SET porta_impressora_1 = 'LPT1'"
                                 " WHERE id_parametro_balanca = 2"));
    // Pairs of station key and antenna key, in the order in which they were stored.
    const auto antenas = [] {
        return texto(
            QStringLiteral("SELECT string_agg(concat_ws(',', id_parametro_balanca, id_antena_rfid), ' | '"
                           " ORDER BY id_parametro_balanca_rfid) FROM orven_pcp.parametro_balanca_rfid"));
    };
    // Adds `antena` through the antenna editor and returns the messages shown by its save; an
    // empty list means that it was stored without a word.
    const auto adiciona = [](TF_Parametro_Balanca& e, const char* antena) {
        QStringList mensagens;
        testsupport::ModalAnswers editor([&](QWidget* janela) {
            // If a message comes up in place of the antenna editor, the check stops the handler
            // and puts the message's text in the failure.
            ASSERT_EQ(janela, F_ParametroBalancaRFIDDetalhe)
                << qobject_cast<QMessageBox*>(janela)->text().toStdString();
            TF_ParametroBalancaRFIDDetalhe& r = *F_ParametroBalancaRFIDDetalhe;
            const int indice = r.CmbAntenaRFID->findText(QString::fromUtf8(antena));
            r.CmbAntenaRFID->setCurrentIndex(indice);
            emit r.CmbAntenaRFID->activated(indice);
            testsupport::ModalAnswers aviso(testsupport::pressButtons());
            r.B_Grava->click();
            mensagens = aviso.texts();
            // The editor is still open only when the antenna was refused. One that is reported but
            // kept has closed it already.
            if (r.isVisible()) {
                testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Não")}));
                r.B_Sair->click();
            }
        });
        e.btnAdicionaAntenaRFIDClick();
        return mensagens;
    };
    // This is the renamed station of company 2. PORTAL is already on PC-1 of company 1, and the
    // rule goes by the computer's name, so it is refused and the stored pairs do not change.
    altera(2, QStringLiteral("PC-1"), [&](TF_Parametro_Balanca& e) {
        EXPECT_TRUE(e.DbgAntenaRFIDItem->isEnabled());
        EXPECT_EQ(adiciona(e, "PORTAL"),
                  QStringList{QStringLiteral("A Antena RFID selecionada já está cadastrada neste terminal!")})
            << "the same computer in another company";
        EXPECT_EQ(antenas(), QStringLiteral("1,1"));
    });
    // PC-2 loads with RFID off, so the antenna grid has to be opened by the tick before anything
    // can be added.
    altera(1, QStringLiteral("PC-2"), [&](TF_Parametro_Balanca& e) {
        EXPECT_FALSE(e.DbgAntenaRFIDItem->isEnabled());
        e.ckbUtilizaLeitorRFID->click();
        EXPECT_TRUE(e.DbgAntenaRFIDItem->isEnabled());
        // The same antenna on another computer only brings a message; the count below includes it
        // next to DOCA.
        EXPECT_EQ(
            adiciona(e, "PORTAL"),
            QStringList{QStringLiteral("A Antena RFID selecionada já está cadastrada em outro terminal!")});
        EXPECT_EQ(adiciona(e, "DOCA"), QStringList{});
        EXPECT_EQ(e.Q_AntenaRFIDItem.recordCount(), 2);
    });
    // Both antennas of station 2 are stored although its editor was left with "&Não": they are
    // written as they are added and not with the station.
    EXPECT_EQ(antenas(), QStringLiteral("1,1 | 2,1 | 2,2"));
    // Unticking closes the grid at once; the stored antenna of station 1 is checked only after the
    // save.
    altera(1, QStringLiteral("PC-1"), [&](TF_Parametro_Balanca& e) {
        e.ckbUtilizaLeitorRFID->click();
        EXPECT_FALSE(e.DbgAntenaRFIDItem->isEnabled());
        EXPECT_TRUE(e.MainTable->fieldByName(QStringLiteral("ID_ANTENA_RFID")).isNull());
        e.B_Grava->click();
    });
    EXPECT_EQ(antenas(), QStringLiteral("2,1 | 2,2"));
    EXPECT_EQ(texto(QStringLiteral("SELECT concat_ws(',', utiliza_rfid, coalesce(id_antena_rfid::text, '-'))"
                                   " FROM orven_pcp.parametro_balanca WHERE id_parametro_balanca = 1")),
              QStringLiteral("0,1"))
        << "the station's antenna is written only by the insert";
}

// Confirming the question removes the station together with the rows that name it, and nothing
// else: the other station of the company and the scales of company 2 have to remain.
TEST_F(Parametro_Balanca, ADeletedStationTakesItsScalesAndAntennas)
{
    TF_ParametroDetalhe& detalhe = *abre(1);
    ASSERT_TRUE(estacoes().locate(QStringLiteral("ESTACAO"), {QStringLiteral("PC-1")}));
    {
        testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Sim")}));
        detalhe.b_excluiClick();
    }
    EXPECT_EQ(guardadas(1), QStringLiteral("PC-2,MESA 2,2,COM9,LPT2"));
    EXPECT_EQ(texto(QStringLiteral("SELECT count(*) FROM orven_pcp.parametro_balanca_item"
                                   " WHERE id_parametro_balanca = 1")),
              QStringLiteral("0"));
    // The whole table is counted: the only antenna loaded is that of station 1, so none may be
    // left.
    EXPECT_EQ(texto(QStringLiteral("SELECT count(*) FROM orven_pcp.parametro_balanca_rfid")),
              QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("SELECT count(*) FROM orven_pcp.parametro_balanca_item")),
              QStringLiteral("2"))
        << "another company's scales stay";
    // The list in the window must have dropped the station too, without being reopened.
    EXPECT_EQ(estacoes().recordCount(), 1);
}

// Adding needs the insert right, deleting the delete right; "Modifica" on an empty list adds only where
// adding is allowed. The list's menu item "&Adiciona" (Ins on the list) follows the button; the menu's other
// items have nothing to do here and stay disabled.
TEST_F(Parametro_Balanca, StationActionsNeedTheirRights)
{
    // Company 1 is left without stations, so that opening one from its list has no row to modify
    // and can only lead to adding. The scales and antennas go before the stations they name.
    library->exec(
        QStringLiteral("DELETE FROM orven_pcp.parametro_balanca_item WHERE id_parametro_balanca IN (1, 2);"
                       "DELETE FROM orven_pcp.parametro_balanca_rfid WHERE id_parametro_balanca IN (1, 2);"
                       "DELETE FROM orven_pcp.parametro_balanca WHERE codigo_empresa = 1"));
    struct Caso {
        // These say that a right is missing, while the next two say which buttons are expected to
        // work.
        bool noInsert, noDelete;
        bool adiciona, exclui;
    };
    for (const Caso& c :
         {Caso{false, false, true, true}, Caso{true, false, false, true}, Caso{false, true, true, false}}) {
        // The trace shows the missing rights as digits: 10 is no insert, 1 is no delete, 0 is all
        // rights.
        SCOPED_TRACE(c.noInsert * 10 + c.noDelete);
        library->setRights(c.noInsert, 0, c.noDelete);
        abreLista();
        ASSERT_TRUE(lista().locate(QStringLiteral("CODIGO_EMPRESA"), {1}));
        // Filled in by the handler below. The check for null at the end shows that the handler
        // really ran, as its own checks would otherwise be skipped in silence.
        TF_ParametroDetalhe* detalhe = nullptr;
        {
            // The list window reads the rights as it opens the detail window.
            testsupport::ModalAnswers janelas([&](QWidget*) {
                detalhe = F_ParametroDetalhe;
                EXPECT_EQ(detalhe->b_adiciona->isEnabled(), c.adiciona);
                EXPECT_EQ(detalhe->b_copiaEstacao->isEnabled(), c.adiciona);
                EXPECT_EQ(detalhe->b_exclui->isEnabled(), c.exclui);
                EXPECT_EQ(detalhe->Adiciona1->isEnabled(), c.adiciona);
                EXPECT_FALSE(detalhe->Modifica1->isEnabled());
                EXPECT_FALSE(detalhe->Exclui1->isEnabled());
                detalhe->PageControl1->setCurrentWidget(detalhe->TabSheet3);
                QTableView* grade = detalhe->DBGrid1->view();
                grade->setFocus();
                // The two ways to add from the list without the button: a double click, and the
                // Insert key that belongs to the menu item.
                const std::function<void()> acoes[] = {
                    [&] { detalhe->DBGrid1->onDblClick(); },
                    [&] { QTest::keyClick(grade, Qt::Key_Insert); },
                };
                for (const auto& acao : acoes) {
                    QStringList estados;
                    testsupport::ModalAnswers editor([&](QWidget*) {
                        // The state is noted while the editor is open, to prove that it stands on
                        // a new station.
                        estados << QString::number(int(F_Parametro_Balanca->MainTable->state()));
                        testsupport::ModalAnswers pergunta(
                            testsupport::pressButtons({QStringLiteral("&Não")}));
                        F_Parametro_Balanca->B_Sair->click();
                    });
                    acao();
                    // Without the insert right neither way may open a window, so both lists stay
                    // empty.
                    EXPECT_EQ(editor.names(), c.adiciona ? QStringList{QStringLiteral("F_Parametro_Balanca")}
                                                         : QStringList{});
                    EXPECT_EQ(estados, c.adiciona
                                           ? QStringList{QString::number(int(db::DataSetState::Insert))}
                                           : QStringList{});
                    // The Insert key must stop at the station list and not start a new row in the
                    // parameter dataset of the window around it.
                    EXPECT_EQ(F_ParametroDetalhe->MainTable->state(), db::DataSetState::Edit)
                        << "no new parameter row";
                }
                testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Não")}));
                detalhe->B_Sair->click();
            });
            // Opens the detail window and returns when the handler above has closed it.
            F_Parametro->DBGrid1->onDblClick();
        }
        EXPECT_NE(detalhe, nullptr);
    }
}

// A parameter row shown read-only (no update right) still shows its stations: "Modifica" and a double click
// on the list open each in its editor, read-only, which its own "&Sair" closes; what is typed or ticked there
// ("Padrão" included) is written nowhere.
TEST_F(Parametro_Balanca, AReadOnlyParameterRowShowsItsStationsReadOnly)
{
    // All rows of both tables as one text, so a write to any column of any station or scale would
    // show at the end.
    const QString guardado =
        QStringLiteral("SELECT (SELECT string_agg(b::text, '|' ORDER BY id_parametro_balanca) FROM "
                       "orven_pcp.parametro_balanca b)"
                       " || (SELECT string_agg(i::text, '|' ORDER BY id_parametro_balanca_item)"
                       "     FROM orven_pcp.parametro_balanca_item i)");
    const QString antes = texto(guardado);
    // Only the update right is missing. Adding is off all the same, as the check on b_adiciona
    // shows, because the parameter row itself is read-only.
    library->setRights(0, 1, 0);
    abreLista();
    ASSERT_TRUE(lista().locate(QStringLiteral("CODIGO_EMPRESA"), {1}));
    QStringList vistas;
    // Opens a station by the given way and tries to change it by typing and by ticking, so that
    // both ways of opening go through the same checks.
    const auto veEstacao = [&](const std::function<void()>& abre) {
        testsupport::ModalAnswers editor([&](QWidget*) {
            TF_Parametro_Balanca& e = *F_Parametro_Balanca;
            vistas << e.MainTable->fieldByName(QStringLiteral("ESTACAO")).asString();
            EXPECT_FALSE(e.B_Grava->isEnabled());
            EXPECT_FALSE(e.btnAlteraBalancaItem->isEnabled());
            e.DBEdit3->setFocus();
            QTest::keyClicks(e.DBEdit3, QStringLiteral("X"));
            QTableView* balancas = e.grdBalancaDBTV->view();
            // Column 3 is the "Padrão" box, which writes at once on an editable station; here the
            // click must store nothing.
            QTest::mouseClick(balancas->viewport(), Qt::LeftButton, {},
                              balancas->visualRect(balancas->model()->index(1, 3)).center());
            // Stops here if the button is disabled, since the click after it would then do
            // nothing.
            ASSERT_TRUE(e.B_Sair->isEnabled());
            QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        });
        abre();
        // The editor alone in the list also shows that leaving a read-only station asks no
        // question about unsaved changes.
        EXPECT_EQ(editor.names(), QStringList{QStringLiteral("F_Parametro_Balanca")});
    };
    testsupport::ModalAnswers detalhe([&](QWidget*) {
        TF_ParametroDetalhe& d = *F_ParametroDetalhe;
        d.PageControl1->setCurrentWidget(d.TabSheet3);
        EXPECT_FALSE(d.b_adiciona->isEnabled());
        veEstacao([&] { QTest::mouseClick(d.b_modifica, Qt::LeftButton); });
        QTableView* estacoes = d.DBGrid1->view();
        // A point inside the second row, so that the double click opens PC-2 while the button
        // before it opened PC-1.
        const QPoint segunda = estacoes->visualRect(estacoes->model()->index(1, 1)).center();
        veEstacao([&] {
            // A user's double click starts with a plain press that makes the row current, so one
            // is sent first.
            QTest::mouseClick(estacoes->viewport(), Qt::LeftButton, {}, segunda);
            QTest::mouseDClick(estacoes->viewport(), Qt::LeftButton, {}, segunda);
        });
        QTest::mouseClick(d.B_Sair, Qt::LeftButton);
    });
    F_Parametro->B_Altera->click();
    EXPECT_EQ(detalhe.names(), QStringList{QStringLiteral("F_ParametroDetalhe")});
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("PC-1"), QStringLiteral("PC-2")}));
    EXPECT_TRUE(reported.empty()) << reported.front();
    EXPECT_EQ(texto(guardado), antes);
}

// The scale actions follow the rights; a read-only station (no update right) takes no capture and no PLC
// change, and its grids write nothing.
TEST_F(Parametro_Balanca, ScaleActionsAndTheReadOnlyViewFollowTheRights)
{
    struct Caso {
        int noInsert, noUpdate, noDelete;
        bool adiciona, exclui;
    };
    for (const Caso& c :
         {Caso{1, 0, 0, false, true}, Caso{0, 0, 1, true, false}, Caso{0, 1, 0, false, false}}) {
        // The trace reads as three digits for insert, update and delete: 100 means no insert, 10
        // no update, 1 no delete.
        SCOPED_TRACE(c.noInsert * 100 + c.noUpdate * 10 + c.noDelete);
        library->setRights(c.noInsert, c.noUpdate, c.noDelete);
        altera(1, QStringLiteral("PC-2"), [&](TF_Parametro_Balanca& e) {
            // PC-2 loads without serial ports, which disables the scale buttons by itself. The box
            // is unticked first, so that what stays disabled is due to the rights.
            e.ckbTerminaSemPortaSeria->click();
            // Changing a scale depends on the update right alone; missing insert or delete rights
            // leave it enabled.
            ASSERT_TRUE(e.btnAlteraBalancaItem->isEnabled() || c.noUpdate);
            EXPECT_EQ(e.btnAdicionaBalancaItem->isEnabled(), c.adiciona);
            EXPECT_EQ(e.btnExcluiBalancaItem->isEnabled(), c.exclui);
            if (!c.adiciona) {
                // No window is expected. Should one appear, it is recorded as a failure and
                // closed, so that the test does not hang on it.
                testsupport::ModalAnswers nada([](QWidget* janela) {
                    ADD_FAILURE() << janela->objectName().toStdString();
                    janela->close();
                });
                e.grdBalancaDBTV->onDblClick();
                EXPECT_EQ(nada.names(), QStringList{})
                    << "an empty list adds nothing without the insert right";
            }
            if (c.noUpdate) {
                // clica turns the box off before it sends the click, so the box being ticked again
                // below means that the editor put it back.
                clica(e.dbgComunicacaoPLC);
                EXPECT_TRUE(e.dbgComunicacaoPLC->isChecked());
                EXPECT_EQ(e.MainTable->fieldByName(QStringLiteral("PLC_TAG_SERVER")).asString(),
                          QStringLiteral("SRV"));
                EXPECT_FALSE(e.bPsqStringInicioLeitor->isEnabled());
                EXPECT_TRUE(e.grdBalancaDBTV->isReadOnly());
            }
        });
        delete F_ParametroDetalhe;
        abreLista();
    }
    // The serial-less box was clicked in each pass, yet the row reads as it was loaded, since the
    // editor was left each time without saving.
    EXPECT_EQ(texto(QStringLiteral(
                  "SELECT concat_ws(',', plc_comunicacao, plc_tag_server, terminal_sem_porta_serial)"
                  " FROM orven_pcp.parametro_balanca WHERE id_parametro_balanca = 2")),
              QStringLiteral("1,SRV,1"));
}

} // namespace
