// The real pcp-host on a copy of the demo plant with the workstations of the production-module parameters:
// a station added, refused without its printer port, copied as a user copies it, and shown read-only (with
// the family window's read-only view); the menus of the station and scale lists used only where a user
// reaches them; a scale under a station another user deleted refused alike whatever the server's language.
#include <utility>

#include <QProcess>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include "EndToEnd.h"
#include "SpanishServerMessages.h"
#include "db/Database.h"
#include "db/Errors.h"

namespace {

using namespace endtoend;

// Without the update right a parameter row opens read-only, and its stations still open, read-only, from
// "Modifica" and from a double click; a family opens read-only too. Every control that changes a value is
// locked there, bound to a field or not (the station's printer choices among them): a step on one fails and
// nothing is stored.
TEST(EndToEnd, ReadOnlyViewsOpenAndTakeNoTyping)
{
    const QString direitos = QStringLiteral(
        "UPDATE orven.permissao_usuario SET no_update = %1 WHERE username = 'demo' RETURNING username");
    ASSERT_EQ(demoValue(direitos.arg(1)), QStringLiteral("demo"));
    const auto devolve = qScopeGuard([&direitos] { demoValue(direitos.arg(0)); });
    const QString guardados = QStringLiteral(
        "SELECT concat_ws(' | ', (SELECT string_agg(concat_ws('|', estacao, nome_alias), ','"
        " ORDER BY id_parametro_balanca) FROM orven_pcp.parametro_balanca),"
        " (SELECT string_agg(concat_ws('|', tara_carretilha, finaliza_ordem_automatico), ','"
        " ORDER BY codigo_empresa) FROM orven_pcp.parametros),"
        " (SELECT string_agg(concat_ws('|', descricao, rendimento_total), ',' ORDER BY id_familia)"
        " FROM orven_pcp.familia))");
    const QString antes = demoValue(guardados);
    parametros(
        QStringLiteral("click B_Altera; set PageControl1 \"Estações de Trabalho\"; row DBGrid1 DESOSSA-PC01;"
                       " click b_modifica; click B_Sair; dblclick DBGrid1 DESOSSA-PC02; click B_Sair;"
                       " click B_Sair"));
    const QString familia = QStringLiteral("row DBGrid1 \"DESOSSA TRASEIRO\"; click B_Altera; ");
    const struct {
        QString exportName;
        QString steps;
        const char* error;
    } cases[] = {
        {QStringLiteral("Ex_F_ParametroPCP"),
         QStringLiteral("click B_Altera; set PageControl1 \"Pesagem Geral\"; set DBEdit25 2,5"),
         "DBEdit25 is disabled"},
        {QStringLiteral("Ex_F_ParametroPCP"),
         QStringLiteral("click B_Altera; set PageControl1 Produção; set chkFinalizaOrdemAutomatico 1"),
         "chkFinalizaOrdemAutomatico is disabled"},
        {QStringLiteral("Ex_F_ParametroPCP"),
         QStringLiteral("click B_Altera; set PageControl1 \"Estações de Trabalho\"; row DBGrid1 DESOSSA-PC01;"
                        " click b_modifica; set DBEdit3 \"outro nome\""),
         "DBEdit3 is disabled"},
        {QStringLiteral("Ex_F_ParametrosRendimento"), familia + QStringLiteral("set DBEdit3 95"),
         "DBEdit3 is disabled"},
        {QStringLiteral("Ex_F_ParametrosRendimento"), familia + QStringLiteral("set DBEdit2 outra"),
         "DBEdit2 is disabled"},
    };
    const QString estacao = QStringLiteral("click B_Altera; set PageControl1 \"Estações de Trabalho\";"
                                           " dblclick DBGrid1 DESOSSA-PC01; ");
    const struct {
        const char* pagina;
        const char* controle;
        const char* valor;
    } livres[] = {
        {"Impressora", "rdbImpressora2", "1"},
        {"Impressora", "cmbPortaImpressora1", "LPT2"},
        {"Impressora", "cmbPortaImpressora21", "LPT2"},
        {"Geral", "ckbTerminaSemPortaSeria", "1"},
    };
    for (const auto& l : livres) {
        const QString controle = QString::fromLatin1(l.controle);
        falha(QStringLiteral("Ex_F_ParametroPCP"),
              estacao + QStringLiteral("set pgcEstacao %1; set %2 %3")
                            .arg(QString::fromLatin1(l.pagina), controle, QString::fromLatin1(l.valor)),
              controle + QStringLiteral(" is disabled"));
    }
    EXPECT_EQ(demoValue(guardados), antes);
}

// A workstation added on "Estações de Trabalho" is stored with the printer port picked; without a port the
// save is refused and no station is stored.
TEST(EndToEnd, AWorkstationIsAddedThroughTheScriptedHost)
{
    const QString estacao = QStringLiteral(
        "SELECT concat_ws(' | ', estacao, nome_alias, porta_impressora_1, qtde_impressoras_estacao)"
        " FROM orven_pcp.parametro_balanca WHERE estacao LIKE 'PC-TESTE%'");
    parametros(QStringLiteral("click B_Altera; set PageControl1 \"Estações de Trabalho\"; click b_adiciona;"
                              " set DBEdit2 pc-teste; set DBEdit3 \"balança 3\"; set pgcEstacao Impressora;"
                              " set cmbPortaImpressora1 LPT1; click B_Grava; click B_Grava"));
    EXPECT_EQ(demoValue(estacao), QStringLiteral("PC-TESTE | BALANÇA 3 | LPT1 | 1"));

    parametrosFalham(
        QStringLiteral("click B_Altera; set PageControl1 \"Estações de Trabalho\"; click b_adiciona;"
                       " set DBEdit2 pc-teste-2; set DBEdit3 \"balança 4\"; click B_Grava"),
        QStringLiteral("É necessário informar a porta da impressora #1"));
    EXPECT_EQ(demoValue(estacao), QStringLiteral("PC-TESTE | BALANÇA 3 | LPT1 | 1"));
}

// The station copy as a user makes it: the destination typed into the dialog, the source the list stands on
// or another one picked in the dialog's list; the copy carries the source's scales.
TEST(EndToEnd, AStationIsCopiedThroughTheScriptedHost)
{
    const QString copia = QStringLiteral("click B_Altera; set PageControl1 \"Estações de Trabalho\";"
                                         " row DBGrid1 DESOSSA-PC01; click b_copiaEstacao; ");
    parametros(copia + QStringLiteral("set edtDestino pc9; click SpeedButton2"));
    parametros(copia + QStringLiteral("set DBLookupComboBox1 \"(01) DESOSSA-PC02\"; set edtDestino pc10;"
                                      " click SpeedButton2"));
    const QString balancas =
        QStringLiteral("SELECT string_agg(i.descricao_balanca, ',' ORDER BY i.descricao_balanca)"
                       "  FROM orven_pcp.parametro_balanca b JOIN orven_pcp.parametro_balanca_item i USING "
                       "(id_parametro_balanca)"
                       " WHERE b.codigo_empresa = 1 AND b.estacao = '%1'");
    for (const auto& [copiada, origem] :
         {std::pair{"PC9", "DESOSSA-PC01"}, std::pair{"PC10", "DESOSSA-PC02"}}) {
        const QString scales = demoValue(balancas.arg(QString::fromLatin1(copiada)));
        EXPECT_FALSE(scales.isEmpty()) << copiada;
        EXPECT_EQ(scales, demoValue(balancas.arg(QString::fromLatin1(origem)))) << copiada;
    }
}

// The station list's context menu (a right click on the list) adds a station as "Adiciona" does; from another
// page, where the list is not shown, the step fails and nothing is stored.
TEST(EndToEnd, TheStationListsMenuAddsAStationOnlyOnItsPage)
{
    const QString estacoes = QStringLiteral(
        "SELECT string_agg(concat_ws(' | ', estacao, nome_alias, porta_impressora_1), ', ' ORDER BY estacao)"
        " FROM orven_pcp.parametro_balanca WHERE estacao LIKE 'PC-MENU%'");
    const QString adiciona = QStringLiteral(
        "click Adiciona1; set DBEdit2 pc-menu-%1; set DBEdit3 \"balança menu\"; set pgcEstacao Impressora;"
        " set cmbPortaImpressora1 LPT1; click B_Grava; click B_Grava");
    parametros(QStringLiteral("click B_Altera; set PageControl1 \"Estações de Trabalho\"; ") +
               adiciona.arg(1));
    EXPECT_EQ(demoValue(estacoes), QStringLiteral("PC-MENU-1 | BALANÇA MENU | LPT1"));

    parametrosFalham(
        QStringLiteral("click B_Altera; set PageControl1 Produção; ") + adiciona.arg(2),
        QStringLiteral("step 3 (click Adiciona1): no user reaches Adiciona1: DBGrid1 is not shown"));
    EXPECT_EQ(demoValue(estacoes), QStringLiteral("PC-MENU-1 | BALANÇA MENU | LPT1"));
}

// The scale list's menu acts from the station's page "Balança"; while that page is hidden (the station talks
// to a PLC) neither adding nor deleting a scale through it is possible, and nothing is stored.
TEST(EndToEnd, TheScaleListsMenuActsOnlyOnItsPage)
{
    const QString balancas =
        QStringLiteral("SELECT string_agg(descricao_balanca, ',' ORDER BY id_parametro_balanca_item)"
                       " FROM orven_pcp.parametro_balanca_item WHERE id_parametro_balanca = 1");
    const QString estacao = QStringLiteral("click B_Altera; set PageControl1 \"Estações de Trabalho\";"
                                           " row DBGrid1 DESOSSA-PC01; click b_modifica; ");
    const QString adiciona =
        QStringLiteral("click Adiciona1; set cmbBalanca \"PRIX TOLEDO PRT1\"; click B_Grava");
    parametros(estacao + QStringLiteral("set pgcEstacao Balança; ") + adiciona +
               QStringLiteral("; click B_Grava"));
    const QString antes = demoValue(balancas);
    EXPECT_EQ(antes, QStringLiteral("TOLEDO 9091,PRIX TOLEDO PRT1"));

    const QString plc = QStringLiteral(
        "UPDATE orven_pcp.parametro_balanca SET plc_comunicacao = %1 WHERE id_parametro_balanca = 1"
        " RETURNING estacao");
    ASSERT_EQ(demoValue(plc.arg(1)), QStringLiteral("DESOSSA-PC01"));
    const auto devolve = qScopeGuard([&plc] { demoValue(plc.arg(0)); });
    const std::pair<QString, QString> tentativas[] = {
        {QStringLiteral("Adiciona1"), adiciona},
        {QStringLiteral("Exclui1"), QStringLiteral("click Exclui1; answer Yes; click B_Grava")},
    };
    for (const auto& [item, passos] : tentativas) {
        parametrosFalham(
            estacao + passos,
            QStringLiteral("step 5 (click %1): no user reaches %1: pnlBalancaItem is not shown").arg(item));
        EXPECT_EQ(demoValue(balancas), antes) << qPrintable(item);
    }
}

// Another user deletes a station while a user adds a scale under it, on a server that writes its messages in
// Spanish: the scale's save is refused as a change another user overtook, once, as with English messages, and
// no scale names the station that is gone. The other user's delete waits uncommitted until the user's save
// waits for it, so that the user read the station before it went, however fast the machine.
TEST(EndToEnd, AScaleUnderAStationAnotherUserDeletedIsRefusedWhateverTheServersLanguage)
{
    const testsupport::SpanishServerMessages spanish(demoCopy());
    if (!spanish.skipReason().isEmpty())
        GTEST_SKIP() << spanish.skipReason().toStdString();
    db::Database outro;
    outro.open(QString::fromStdString(demoCopy().conninfo()));
    outro.exec(QStringLiteral("CREATE TEMP TABLE estacao AS SELECT * FROM orven_pcp.parametro_balanca WHERE "
                              "id_parametro_balanca = 2;"
                              "UPDATE estacao SET id_parametro_balanca = 90, estacao = 'PC-ESPANHOL';"
                              "INSERT INTO orven_pcp.parametro_balanca SELECT * FROM estacao"));
    outro.exec(
        QStringLiteral("BEGIN; DELETE FROM orven_pcp.parametro_balanca WHERE id_parametro_balanca = 90"));
    QProcess usuario;
    start(usuario,
          QStringLiteral("click B_Altera; set PageControl1 \"Estações de Trabalho\"; row DBGrid1 PC-ESPANHOL;"
                         " click b_modifica; set pgcEstacao Balança; click Adiciona1;"
                         " set cmbBalanca \"PRIX TOLEDO PRT1\"; click B_Grava"),
          QStringLiteral("Ex_F_ParametroPCP"));
    QString errors;
    if (!lockWaiters(1)) {
        outro.exec(QStringLiteral("ROLLBACK"));
        finish(usuario, errors);
        FAIL() << "the scale's save does not wait for the delete: " << qPrintable(errors);
    }
    outro.exec(QStringLiteral("COMMIT"));

    EXPECT_EQ(finish(usuario, errors), 1) << qPrintable(errors);
    EXPECT_EQ(errors.count(QStringLiteral("Error: ")), 1) << qPrintable(errors);
    EXPECT_EQ(errors.count(db::RecordChanged::text(1)), 1) << qPrintable(errors);
    EXPECT_EQ(demoValue(QStringLiteral(
                  "SELECT count(*) FROM orven_pcp.parametro_balanca_item WHERE id_parametro_balanca = 90")),
              QStringLiteral("0"));
}

} // namespace
