/*
 * Drives the scale editor of a workstation and checks which rows of parametro_balanca_item a save
 * leaves behind. Each test opens a station through altera or noEditor, installs a ModalAnswers
 * handler that works on the scale editor while it shows, and then triggers the action that opens
 * it; the handler must exist first, because the action returns only when the editor has closed.
 * Results are read back by SQL, and refusals that arrive as errors are read from `reported`. The
 * tests that reload estacoes.sql for each case also delete the detail window, so that no case
 * works on rows of the one before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>

#include "../OutroUsuario.h"
#include "EstacaoFixture.h"
#include "ModalAnswers.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "grid/Grid.h"
#include "ui/Application.h"
#include "workstations/U_ParametroBalancaItem.h"
#include "workstations/U_Parametro_Balanca.h"

namespace {

using ParametroBalancaItem = Parametro_Balanca;

// The first scale of a new station stores the station first; a station that its rules refuse opens no
// scale editor.
TEST_F(ParametroBalancaItem, AScaleActionSavesTheStationFirst)
{
    QStringList janelas;
    // The station does not exist yet, so the editor is opened by adding one instead of through
    // altera, which needs a stored station to locate.
    noEditor(
        1, [](TF_ParametroDetalhe& detalhe) { detalhe.b_adicionaClick(); },
        [&](TF_Parametro_Balanca& e) {
            // Only the name is filled in. The printer port is left out on purpose, so that the
            // station's own rules stop the first attempt.
            e.MainTable->fieldByName(QStringLiteral("ESTACAO")).setValue(QStringLiteral("PC-4"));
            {
                // The inner block ends this handler before the one for the scale editor is
                // installed below.
                testsupport::ModalAnswers aviso(testsupport::pressButtons());
                // guard gives false when the action inside it is refused, so the refusal is
                // checked here without ending the handler.
                EXPECT_FALSE(ui::guard([&] { e.btnAdicionaBalancaItemClick(); }));
                janelas += aviso.texts();
            }
            e.cmbPortaImpressora1->setCurrentText(QStringLiteral("LPT3"));
            testsupport::ModalAnswers balanca([&](QWidget*) {
                janelas += F_ParametroBalancaItem->objectName();
                // Read while the scale editor is still open and nothing in it has been saved: the
                // station row can only have been written by the action that opened the editor.
                EXPECT_EQ(texto(QStringLiteral("SELECT porta_impressora_1 FROM orven_pcp.parametro_balanca"
                                               " WHERE estacao = 'PC-4'")),
                          QStringLiteral("LPT3"));
                escolheModelo(*F_ParametroBalancaItem, "GENÉRICA");
                F_ParametroBalancaItem->B_Grava->click();
            });
            e.btnAdicionaBalancaItemClick();
            // The station was being inserted before the scale was asked for. Once stored it has to
            // be in Edit, or leaving or saving the editor would treat it as a new row again.
            EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit) << "the station is edited again";
            EXPECT_EQ(e.qryBalancaItem.recordCount(), 1);
        });
    // The order carries the proof: the first attempt adds only the warning, and the editor's name
    // appears once, from the second attempt.
    EXPECT_EQ(janelas, (QStringList{QStringLiteral("É necessário informar a porta da impressora #1"),
                                    QStringLiteral("F_ParametroBalancaItem")}));
    // The test chose a model and typed nothing else, so the other four values can only come from
    // that model. The row is found by station name, as its key is not known here.
    EXPECT_EQ(
        texto(QStringLiteral("SELECT concat_ws(',', i.descricao_balanca, i.inicio_string, i.posicoes_peso,"
                             " i.protocolo_captura_peso, i.comunicacao) FROM orven_pcp.parametro_balanca b"
                             " JOIN orven_pcp.parametro_balanca_item i USING (id_parametro_balanca)"
                             " WHERE b.estacao = 'PC-4'")),
        QStringLiteral("GENÉRICA,I,4,1,S"))
        << "a new scale takes its model's template";
}

// Another user deletes station PC-1 (its scales and antenna first) while its editor is open here: a scale
// added then is refused as a change overtaken, once, and no scale is left naming a station that is gone.
TEST_F(ParametroBalancaItem, AScaleUnderAStationAnotherUserDeletedIsRefused)
{
    QStringList janelas;
    altera(1, QStringLiteral("PC-1"), [&](TF_Parametro_Balanca& e) {
        // This runs once the station editor is open, so the editor goes on holding a row that the
        // database no longer has.
        testsupport::testDatabase().exec(
            "DELETE FROM orven_pcp.parametro_balanca_item WHERE id_parametro_balanca = 1;"
            "DELETE FROM orven_pcp.parametro_balanca_rfid WHERE id_parametro_balanca = 1;"
            "DELETE FROM orven_pcp.parametro_balanca WHERE id_parametro_balanca = 1");
        // Two windows are answered in order: the scale editor by the first handler, then the
        // question that its "&Sair" raises, which is answered with "&Não".
        testsupport::ModalAnswers balanca(testsupport::inOrder(
            {[&](QWidget*) {
                 janelas += F_ParametroBalancaItem->objectName();
                 escolheModelo(*F_ParametroBalancaItem, "GENÉRICA");
                 F_ParametroBalancaItem->B_Grava->click();
                 EXPECT_TRUE(F_ParametroBalancaItem->isVisible()) << "the refused scale stays to be seen";
                 F_ParametroBalancaItem->B_Sair->click();
             },
             testsupport::pressButtons({QStringLiteral("&Não")})}));
        e.btnAdicionaBalancaItemClick();
        janelas += balanca.texts();
    });
    // texts() has an entry for each window answered. The scale editor has no message text, which
    // gives the empty string in the middle.
    EXPECT_EQ(janelas, (QStringList{QStringLiteral("F_ParametroBalancaItem"), QString(),
                                    QStringLiteral("Dados alterados. Deseja gravar o registro?")}))
        << "the scale editor, then its question on leaving";
    // The station editor is left as well after the refusal, and that must not report a second
    // error.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(QString::fromStdString(reported.front()), db::RecordChanged::text(1));
    EXPECT_EQ(
        texto(QStringLiteral("SELECT count(*) FROM orven_pcp.parametro_balanca_item i"
                             " WHERE NOT EXISTS (SELECT 1 FROM orven_pcp.parametro_balanca b"
                             "                    WHERE b.id_parametro_balanca = i.id_parametro_balanca)")),
        QStringLiteral("0"));
}

// A scale model chosen from the editor's list that another user deletes meanwhile, while the list shows it or
// held deleted until the scale's write waits for it, is told as that user's change and no scale is stored.
TEST_F(ParametroBalancaItem, AModelAnotherUserDeletedIsToldAndNoScaleIsStored)
{
    // The key 4 must match the one given to the copied model below.
    const std::string apaga = "DELETE FROM orven_pcp.balanca WHERE id_balanca = 4";
    // In the first pass the model is deleted at once while the list still shows it. In the second
    // the deletion is held in `outro` and meets the scale's write.
    for (const bool aposLista : {false, true}) {
        SCOPED_TRACE(aposLista ? "held until the write" : "while listed");
        testsupport::testDatabase().execFile("tests/fixtures/parametros/estacoes.sql");
        // A generic model as model 1, which no scale names.
        library->exec(QStringLiteral(
            "INSERT INTO orven_pcp.balanca SELECT (jsonb_populate_record(NULL::orven_pcp.balanca, to_jsonb(b)"
            " || jsonb_build_object('id_balanca', 4, 'nome_modelo_balanca', 'GENÉRICA B'))).*"
            " FROM orven_pcp.balanca b WHERE id_balanca = 1"));
        // Errors pile up across the passes; without this the second pass would count two where one
        // is expected.
        reported.clear();
        std::optional<outrousuario::AlteracaoPendente> outro;
        altera(1, QStringLiteral("PC-1"), [&](TF_Parametro_Balanca& e) {
            testsupport::ModalAnswers balanca(testsupport::inOrder(
                {[&](QWidget*) {
                     if (aposLista)
                         outro.emplace(apaga);
                     else
                         testsupport::testDatabase().exec(apaga);
                     // The list was filled when the editor opened, so the model's name is still
                     // found in it although the other user has deleted the row.
                     escolheModelo(*F_ParametroBalancaItem, "GENÉRICA B");
                     F_ParametroBalancaItem->B_Grava->click();
                     // Ends the held change before the editor is left and before the next pass
                     // reloads the tables. In the first pass `outro` is empty and this does
                     // nothing.
                     outro.reset();
                     EXPECT_TRUE(F_ParametroBalancaItem->isVisible()) << "the refused scale stays to be seen";
                     F_ParametroBalancaItem->B_Sair->click();
                 },
                 testsupport::pressButtons({QStringLiteral("&Não")})}));
            e.btnAdicionaBalancaItemClick();
        });
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(QString::fromStdString(reported.front()), db::RecordChanged::text(1));
        // Two is the count that the station starts with, its scales 1 and 2.
        EXPECT_EQ(texto(QStringLiteral("SELECT count(*) FROM orven_pcp.parametro_balanca_item"
                                       " WHERE id_parametro_balanca = 1")),
                  QStringLiteral("2"));
        // Drops the detail window, then cancels what the list has pending, so that the next pass
        // opens the company anew.
        delete F_ParametroDetalhe;
        lista().cancel();
    }
}

// The rules of a scale's save, on the station PC-1 (its generic scale 1 and its fixed scale 2).
TEST_F(ParametroBalancaItem, ScaleRulesRefuseWhatTheyMust)
{
    struct Caso {
        const char* nome;
        int escala; // 0: a new one
        // Gets both the editor and its dataset, so a case can either act as a user or set a field
        // directly.
        std::function<void(TF_ParametroBalancaItem&, db::DataSet&)> muda;
        // An empty text means that the save is accepted. The checks after the loop's edit derive
        // both the expected message and the expected change of rows from it.
        const char* mensagem;
    };
    // The two refusals of a fixed model differ by one word: "incluir" for a new scale, "informar"
    // for an existing one. A scale that already has a fixed model may keep it, and may move to a
    // generic one, but not to another fixed one.
    const Caso casos[] = {
        {"new, fixed model", 0, [](TF_ParametroBalancaItem& b, db::DataSet&) { escolheModelo(b, "FIXA A"); },
         "Atenção! Somente é permitido incluir Balanças com a Rotina Genérica!"},
        {"new, no model", 0, [](TF_ParametroBalancaItem&, db::DataSet&) {},
         "É necessário informar a Balança!"},
        {"fixed, unchanged model", 2,
         [](TF_ParametroBalancaItem&, db::DataSet& s) { s.fieldByName(QStringLiteral("SLEEP")).setValue(5); },
         ""},
        {"fixed to another fixed model", 2,
         [](TF_ParametroBalancaItem& b, db::DataSet&) { escolheModelo(b, "FIXA B"); },
         "Atenção! Somente é permitido informar Balanças com a Rotina Genérica!"},
        {"fixed to a generic model", 2,
         [](TF_ParametroBalancaItem& b, db::DataSet&) { escolheModelo(b, "GENÉRICA"); }, ""},
        {"sends after stabilising, no indicator", 1,
         [](TF_ParametroBalancaItem&, db::DataSet& s) {
             s.fieldByName(QStringLiteral("FORMA_ENVIO_PESO")).setValue(1);
         },
         "É Necessário Informar o campo Início Indicador Pesagem!"},
        {"sends after stabilising, no length", 1,
         [](TF_ParametroBalancaItem&, db::DataSet& s) {
             s.fieldByName(QStringLiteral("FORMA_ENVIO_PESO")).setValue(1);
             // With the position given, the first of the two indicator rules is met, so the save
             // gets as far as the rule on the length.
             s.fieldByName(QStringLiteral("POSICAO_INICIO_SEQ_PESAGEM")).setValue(3);
         },
         "É Necessário Informar o campo Tamanho Indicador Pesagem!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        testsupport::testDatabase().execFile("tests/fixtures/parametros/estacoes.sql");
        // Each row is turned to text whole, so a change in any column shows, and ordering by key
        // keeps the two readings comparable.
        const QString antes =
            texto(QStringLiteral("SELECT string_agg(i::text, '|' ORDER BY id_parametro_balanca_item)"
                                 " FROM orven_pcp.parametro_balanca_item i"));
        QStringList mensagens;
        altera(1, QStringLiteral("PC-1"), [&](TF_Parametro_Balanca& e) {
            testsupport::ModalAnswers balanca([&](QWidget*) {
                TF_ParametroBalancaItem& b = *F_ParametroBalancaItem;
                c.muda(b, *b.MainTable);
                testsupport::ModalAnswers aviso(testsupport::pressButtons());
                b.B_Grava->click();
                mensagens = aviso.texts();
                // An accepted save has closed the editor. A refused one leaves it open, and it
                // must be left here for the station editor to get control back.
                if (b.isVisible()) {
                    testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Não")}));
                    b.B_Sair->click();
                }
            });
            if (c.escala == 0) {
                e.btnAdicionaBalancaItemClick();
            } else {
                // The change action works on the current row, so the scale has to be located
                // first.
                ASSERT_TRUE(e.qryBalancaItem.locate(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"), {c.escala}));
                e.btnAlteraBalancaItemClick();
            }
        });
        EXPECT_EQ(mensagens, *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
        const QString depois =
            texto(QStringLiteral("SELECT string_agg(i::text, '|' ORDER BY id_parametro_balanca_item)"
                                 " FROM orven_pcp.parametro_balanca_item i"));
        // This checks both directions. For the empty message the right side is false, so the rows
        // must differ: setting SLEEP to 5 has to be stored. For a refusal it is true and the rows
        // must be equal.
        EXPECT_EQ(depois == antes, *c.mensagem != 0) << "a refusal writes nothing";
        delete F_ParametroDetalhe;
        abreLista();
    }
}

// A new scale starts with the reading command 0 and keeps it when none is typed; the model list shows each
// model with its routine, "Genérica" or "Fixa".
TEST_F(ParametroBalancaItem, ANewScaleStartsWithCommandZeroAndTheModelListShowsTheRoutine)
{
    altera(1, QStringLiteral("PC-1"), [&](TF_Parametro_Balanca& e) {
        testsupport::ModalAnswers balanca([&](QWidget*) {
            TF_ParametroBalancaItem& b = *F_ParametroBalancaItem;
            QTest::keyClick(b.cmbBalanca, Qt::Key_F4);
            auto* modelos = qobject_cast<QTableView*>(b.cmbBalanca->view());
            ASSERT_TRUE(modelos);
            // The click further down is aimed by the position of a row, which means something only
            // once the popup is on the screen.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(modelos->window()));
            const QAbstractItemModel& linhas = *modelos->model();
            QStringList vistas;
            for (int coluna = 0; coluna < linhas.columnCount(); ++coluna)
                vistas << linhas.headerData(coluna, Qt::Horizontal).toString();
            for (int linha = 0; linha < linhas.rowCount(); ++linha)
                vistas << linhas.index(linha, 0).data().toString() + QLatin1Char('|') +
                              linhas.index(linha, 1).data().toString();
            EXPECT_EQ(vistas, (QStringList{QStringLiteral("Balança"), QStringLiteral("Rotina"),
                                           QStringLiteral("FIXA A|Fixa"), QStringLiteral("FIXA B|Fixa"),
                                           QStringLiteral("GENÉRICA|Genérica")}));
            // Row 2 is the third model, "GENÉRICA" in the list just compared. A new scale takes
            // only a generic model, so the save below depends on this row.
            QTest::mouseClick(modelos->viewport(), Qt::LeftButton, {},
                              modelos->visualRect(linhas.index(2, 0)).center());
            EXPECT_EQ(b.cmbBalanca->currentText(), QStringLiteral("GENÉRICA"));
            EXPECT_TRUE(b.pnlComandoLeitura->isVisibleTo(&b)) << "the model's protocol is Prix Toledo PRT1";
            EXPECT_EQ(b.edtComandoLeitura->text(), QStringLiteral("0"));
            QTest::mouseClick(b.B_Grava, Qt::LeftButton);
        });
        QTest::mouseClick(e.btnAdicionaBalancaItem, Qt::LeftButton);
        EXPECT_EQ(balanca.names(), QStringList{QStringLiteral("F_ParametroBalancaItem")});
    });
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reported.empty()) << reported.front();
    // The scales loaded with the station have small keys; the filter on keys above 100 leaves the
    // one stored here.
    EXPECT_EQ(
        texto(QStringLiteral("SELECT concat_ws(',', descricao_balanca, comando_leitura_balanca)"
                             " FROM orven_pcp.parametro_balanca_item WHERE id_parametro_balanca_item > 100")),
        QStringLiteral("GENÉRICA,0"));
}

// "Convencional" empties the reading command on save, "Prix Toledo PRT1" keeps it; "Padrão" is written as
// soon as it is ticked.
TEST_F(ParametroBalancaItem, ProtocolAndDefaultScale)
{
    // Both scales start with the command 'W' and differ in protocol: scale 1 gets 1, any other
    // gets 0. Any difference after the saves is therefore due to the protocol.
    library->exec(
        QStringLiteral("UPDATE orven_pcp.parametro_balanca_item SET comando_leitura_balanca = 'W',"
                       " protocolo_captura_peso = CASE id_parametro_balanca_item WHEN 1 THEN 1 ELSE 0 END"));
    altera(1, QStringLiteral("PC-1"), [&](TF_Parametro_Balanca& e) {
        // Nothing is edited in either visit. Pressing save is enough to apply the protocol's rule
        // to the command.
        for (int item : {1, 2}) {
            testsupport::ModalAnswers balanca([&](QWidget*) {
                TF_ParametroBalancaItem& b = *F_ParametroBalancaItem;
                EXPECT_EQ(b.pnlComandoLeitura->isVisibleTo(&b), item == 1);
                EXPECT_EQ(b.pgcConfiguracao->currentWidget(),
                          item == 1 ? b.tabConfiguracaoGenerica : b.tabConfiguracaoFixo);
                b.B_Grava->click();
            });
            ASSERT_TRUE(e.qryBalancaItem.locate(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"), {item}));
            e.btnAlteraBalancaItemClick();
        }
        ASSERT_TRUE(e.qryBalancaItem.locate(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"), {2}));
        QAbstractItemModel* celulas = e.grdBalancaDBTV->view()->model();
        // Column 3 holds the "Padrão" box, and setting its check state through the model is what a
        // click on the box comes down to.
        celulas->setData(celulas->index(e.qryBalancaItem.currentRow(), 3), Qt::Checked, Qt::CheckStateRole);
        EXPECT_EQ(e.qryBalancaItem.fieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).asInteger(), 2);
    });
    // altera leaves the station with "&Não", so the 1 of scale 2 was written by the tick itself.
    // Scale 1 keeps both its 'W' and its own default mark.
    EXPECT_EQ(
        texto(QStringLiteral("SELECT string_agg(concat_ws(',', id_parametro_balanca_item,"
                             " coalesce(comando_leitura_balanca, '-'), padrao), ' | '"
                             " ORDER BY id_parametro_balanca_item) FROM orven_pcp.parametro_balanca_item"
                             " WHERE id_parametro_balanca = 1")),
        QStringLiteral("1,W,1 | 2,-,1"))
        << "several default scales are kept";
}

} // namespace
