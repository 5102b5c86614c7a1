/*
 * Drives the parameter detail window through its real widgets and checks three results: the
 * widgets' state, the fields of the list's dataset and the row stored in the database. A typical
 * test writes columns of company 1's row with SQL, reopens the list, puts the row into editing,
 * opens the window on it and then clicks or types. The list and the window share one dataset, so a
 * value set in a field is what the window shows and what its save writes. SQL meant to be seen by
 * the list has to run before the list is read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "ModalAnswers.h"
#include "ParametroFixture.h"
#include "db/Errors.h"
#include "parameters/U_ParametroDetalheHintRastreabilidade.h"
#include "parameters/U_ParametroHora.h"
#include "ui/Focus.h"

namespace {

using ParametroDetalhe = ParametroFixture;

// Compares the control's own background with the button colour the application gives that kind of
// widget, not with a fixed colour, so the check holds under any style or theme.
bool corDeBotao(const QWidget* controle)
{
    return controle->palette().color(QPalette::Base) ==
           QApplication::palette(controle).color(QPalette::Button);
}

// Sets columns of company 1's stored row.
void guarda(const QString& valores)
{
    // The text is spliced into the statement as it stands, so string values must bring their own
    // SQL quotes and NULL must come without them.
    ParametroFixture::library->exec(
        QStringLiteral("UPDATE orven_pcp.parametros SET %1 WHERE codigo_empresa = 1").arg(valores));
}

// The same four boxes are looked at twice: enabled while the dataset is inserting, disabled once
// an existing row is in editing.
TEST_F(ParametroDetalhe, TheAddressAndInventoryBoxesChangeOnlyOnANewRow)
{
    lista().insert();
    TF_ParametroDetalhe* novo = detalhe();
    for (QWidget* caixa :
         {static_cast<QWidget*>(novo->DBCheckBoxEnderecamento),
          static_cast<QWidget*>(novo->cbxInformarCamaraEnd), static_cast<QWidget*>(novo->DBCheckBox17),
          static_cast<QWidget*>(novo->DBCheckBox18)})
        EXPECT_TRUE(caixa->isEnabled()) << caixa->objectName().toStdString();
    // The window goes before the insert it was showing is cancelled; the existing row can then be
    // edited and shown in a window of its own.
    delete novo;
    lista().cancel();

    edita(1);
    TF_ParametroDetalhe* existente = detalhe();
    for (QWidget* caixa :
         {static_cast<QWidget*>(existente->DBCheckBoxEnderecamento),
          static_cast<QWidget*>(existente->cbxInformarCamaraEnd),
          static_cast<QWidget*>(existente->DBCheckBox17), static_cast<QWidget*>(existente->DBCheckBox18)})
        EXPECT_FALSE(caixa->isEnabled()) << caixa->objectName().toStdString();
}

// Each box, off in the row as loaded and then ticked and cleared by the user: what it enables and what
// it clears.
TEST_F(ParametroDetalhe, CheckBoxesEnableAndClearTheirFieldsWhenTheRowLoadsAndWhenClicked)
{
    // Every dependent column starts non-null although its box is off. A null found after loading
    // therefore comes from the window, and the 4 shows that the last column is left alone.
    guarda(QStringLiteral("produto_vencido_inventario = 0, dias_avencer_inventario = 5,"
                          " utiliza_controle_paradas = 0, tempo_ocioso_ctrl_paradas = 30,"
                          " utiliza_quebra_frio_desossa = 0, tp_mov_desossa_ajuste_entrada = 1,"
                          " ultimas_conferencias_carcacas = 0, quantidade_pesagens_exibicao = 4"));
    abreLista();
    edita(1);
    TF_ParametroDetalhe* janela = detalhe();

    struct Caso {
        QCheckBox* caixa;
        QWidget* campo;
        const char* coluna;  // cleared while the box is off; nullptr: kept
        const char* mantido; // the value kept, for a column the box does not clear
        bool cor;            // the field turns button-face when off
    };
    // The first three boxes clear their column and grey the field. The last one only disables its
    // field, so its stored 4 must survive loading, ticking and clearing.
    const Caso casos[] = {
        {janela->chkProdutoVencidoInventario, janela->edtDiasVencerInventario, "DIAS_AVENCER_INVENTARIO",
         nullptr, true},
        {janela->chkAtivarControleParadas, janela->edtTempoOcioso, "TEMPO_OCIOSO_CTRL_PARADAS", nullptr,
         true},
        {janela->cbControleQuebraPesoDesossa, janela->edtTipoMovimentacaoAjusteDesEntrada,
         "TP_MOV_DESOSSA_AJUSTE_ENTRADA", nullptr, true},
        {janela->ckbExibirUltimasPesagensConferenciaCarcaca,
         janela->DbEdtQuantidadePesagensConferenciaCarcaca, nullptr, "QUANTIDADE_PESAGENS_EXIBICAO", false},
    };
    for (const Caso& c : casos) {
        const std::string nome = c.caixa->objectName().toStdString();
        EXPECT_FALSE(c.campo->isEnabled()) << nome << " as loaded";
        if (c.cor) {
            EXPECT_TRUE(corDeBotao(c.campo)) << nome;
        }
        // Checked before any click: opening the window on a row with the box off already empties
        // the field, for example DIAS_AVENCER_INVENTARIO goes from 5 to null.
        if (c.coluna) {
            EXPECT_TRUE(campo(c.coluna).isNull()) << nome << " cleared as the row loads";
        } else {
            EXPECT_EQ(campo(c.mantido).asInteger(), 4) << nome;
        }

        c.caixa->click();
        EXPECT_TRUE(c.campo->isEnabled()) << nome << " ticked";
        EXPECT_FALSE(corDeBotao(c.campo)) << nome;
        // The field is null since loading, so it gets a 7 first; otherwise the null expected after
        // the second click would prove nothing.
        if (c.coluna)
            campo(c.coluna).setValue(7);
        c.caixa->click();
        EXPECT_FALSE(c.campo->isEnabled()) << nome << " cleared";
        if (c.coluna) {
            EXPECT_TRUE(campo(c.coluna).isNull()) << nome;
        } else {
            EXPECT_EQ(campo(c.mantido).asInteger(), 4) << nome;
        }
    }

    // The pH bounds: emptied when the box is cleared, so that the row is saved without them.
    janela->DBCheckBox16->click();
    campo("PH_MINIMO").setValue(5.5);
    campo("PH_MAXIMO").setValue(7);
    janela->DBCheckBox16->click();
    EXPECT_FALSE(janela->DBEdit36->isEnabled());
    janela->Grava();
    // concat_ws skips nulls, so without coalesce two empty bounds would give just "0". The "-"
    // marks make each null visible: "0,-,-".
    EXPECT_EQ(texto("SELECT concat_ws(',', desclassifica_carcarca_ph, coalesce(ph_minimo::text, '-'),"
                    " coalesce(ph_maximo::text, '-')) FROM orven_pcp.parametros WHERE codigo_empresa = 1"),
              QStringLiteral("0,-,-"));
}

// One box governs both the entry and the exit side. Clearing it must empty the movement code and
// its description together, or a description would remain without its code.
TEST_F(ParametroDetalhe, TheExpeditionColdLossFieldsFollowTheirBox)
{
    edita(1);
    TF_ParametroDetalhe* janela = detalhe();
    janela->chkTMQuebraPesoExpedicao->click();
    EXPECT_TRUE(janela->edtTMEntradaQuebraFrioExpedicao->isEnabled());
    EXPECT_TRUE(janela->btnTMSaidaQuebraFrioExpedicao->isEnabled());
    campo("TP_MOV_EXPEDICAO_AJUSTE_SAIDA").setValue(2);
    campo("DESC_AJUSTE_EXPEDICAO_SAIDA").setValue(QStringLiteral("SAÍDA"));
    janela->chkTMQuebraPesoExpedicao->click();
    EXPECT_FALSE(janela->edtTMSaidaQuebraFrioExpedicao->isEnabled());
    EXPECT_TRUE(corDeBotao(janela->edtTMSaidaQuebraFrioExpedicao));
    EXPECT_TRUE(campo("TP_MOV_EXPEDICAO_AJUSTE_SAIDA").isNull());
    EXPECT_TRUE(campo("DESC_AJUSTE_EXPEDICAO_SAIDA").isNull());
}

TEST_F(ParametroDetalhe, ThePalletBehaviourIsShownByItsRadioButtonsAndSavedFromThem)
{
    struct Caso {
        const char* valor;
        const char* marcado; // nullptr: none
        bool usuarios;       // the user-list buttons enabled
        const char* clique;  // then chosen, nullptr: none
        const char* gravado;
    };
    // "X" matches none of the three buttons: nothing is checked, the user-list buttons are enabled
    // as for "P", and a save without a click keeps the "X". The "N" and "P" rows each click
    // another button, so the saved value must change.
    const Caso casos[] = {
        {"S", "rbPermiteAlterarComportamentoSIM", false, nullptr, "S"},
        {"N", "rbPermiteAlterarComportamentoNAO", false, "rbPermiteAlterarComportamentoFUNCIONARIO", "P"},
        {"P", "rbPermiteAlterarComportamentoFUNCIONARIO", true, "rbPermiteAlterarComportamentoNAO", "N"},
        {"X", nullptr, true, nullptr, "X"},
    };
    for (const Caso& c : casos) {
        guarda(QStringLiteral("desmontar_pallet_comp_padrao = '%1'").arg(QString::fromLatin1(c.valor)));
        abreLista();
        edita(1);
        TF_ParametroDetalhe* janela = detalhe();
        const QList<QRadioButton*> botoes = {janela->rbPermiteAlterarComportamentoSIM,
                                             janela->rbPermiteAlterarComportamentoNAO,
                                             janela->rbPermiteAlterarComportamentoFUNCIONARIO};
        // With no expected name the right side is false for every button, so the "X" case requires
        // all three to be unchecked.
        for (QRadioButton* botao : botoes)
            EXPECT_EQ(botao->isChecked(), c.marcado && botao->objectName() == QLatin1String(c.marcado))
                << c.valor << " " << botao->objectName().toStdString();
        EXPECT_EQ(janela->btnIncluirUsuarioAlterarComportamento->isEnabled(), c.usuarios) << c.valor;
        EXPECT_EQ(janela->btnExcluirUsuarioAlterarComportamento->isEnabled(), c.usuarios) << c.valor;
        // The "S" and "X" cases skip the click and so check that saving alone does not rewrite the
        // column.
        if (c.clique)
            janela->findChild<QRadioButton*>(QString::fromLatin1(c.clique))->click();
        janela->Grava();
        EXPECT_EQ(
            texto("SELECT desmontar_pallet_comp_padrao FROM orven_pcp.parametros WHERE codigo_empresa = 1")
                .toStdString(),
            c.gravado)
            << c.valor;
    }
}

TEST_F(ParametroDetalhe, TheQuarterLabelProductsShowOnlyForChosenProducts)
{
    // The values go into the SQL unquoted, so "NULL" stores a real null, which must behave like 0
    // and 1: only 2 shows the product panel.
    for (const auto& [valor, visivel] :
         {std::pair{"2", true}, std::pair{"0", false}, std::pair{"1", false}, std::pair{"NULL", false}}) {
        guarda(QStringLiteral("imprime_etiq_estoque_quartos = %1").arg(QString::fromLatin1(valor)));
        abreLista();
        edita(1);
        TF_ParametroDetalhe* janela = detalhe();
        // isHidden tells whether the panel itself was hidden. isVisible would also be false just
        // because its page is not the current one.
        EXPECT_EQ(!janela->pnlImpressoesProdutos->isHidden(), visivel) << valor;
        // The group box gives up the panel's space: 208 high with it, 98 without.
        EXPECT_EQ(janela->grbProdutosQuarteio->height(), visivel ? 208 : 98) << valor;
    }
    // Still the window of the last round, whose row holds NULL, so the panel starts hidden and the
    // click has to bring it up.
    TF_ParametroDetalhe* janela = F_ParametroDetalhe;
    janela->PageControl1->setCurrentWidget(janela->tbPesagemQuarteio);
    // Index 2 is the third radio button, and choosing it must write 2 to the field as well as show
    // the panel.
    janela->rdgImpressoesQuarteio->findChildren<QRadioButton*>().at(2)->click();
    EXPECT_TRUE(!janela->pnlImpressoesProdutos->isHidden());
    EXPECT_EQ(campo("IMPRIME_ETIQ_ESTOQUE_QUARTOS").asInteger(), 2);
}

TEST_F(ParametroDetalhe, QuarteringForExpeditionIsShownUnlessStockIsMadeAtSlaughter)
{
    // The inner quotes are part of the SQL value, which lets NULL pass through the same statement
    // unquoted.
    for (const auto& [valor, visivel] : {std::pair{"'A'", false}, std::pair{"'P'", false},
                                         std::pair{"'N'", true}, std::pair{"NULL", true}}) {
        library->exec(QStringLiteral("UPDATE orven.config_orven SET gerar_estoque_abate = %1")
                          .arg(QString::fromLatin1(valor)));
        // The update changes nothing when the table is empty. This insert then adds the row, and
        // does nothing if one exists, so the setting is in place either way.
        library->exec(QStringLiteral("INSERT INTO orven.config_orven (id, gerar_estoque_abate) SELECT 1, %1"
                                     " WHERE NOT EXISTS (SELECT 1 FROM orven.config_orven)")
                          .arg(QString::fromLatin1(valor)));
        edita(1);
        TF_ParametroDetalhe* janela = detalhe();
        EXPECT_EQ(!janela->ckbUtilizaQuarteioExpedicao->isHidden(), visivel) << valor;
        // Being shown does not make the box usable: it is expected to be disabled in all four
        // cases.
        EXPECT_FALSE(janela->ckbUtilizaQuarteioExpedicao->isEnabled()) << valor;
        // The list is not reopened in this loop, so the window and the pending edit are dropped by
        // hand before the row is edited again.
        delete janela;
        lista().cancel();
    }
}

TEST_F(ParametroDetalhe, TheLabelLimitBoxFollowsTheRowWhenTheLabelPageIsEntered)
{
    // A limit of 0 means no limit is set: the box is off and the edit read-only. With 5 the box is
    // on and the edit accepts input.
    for (const auto& [limite, marcado] : {std::pair{0, false}, std::pair{5, true}}) {
        guarda(QStringLiteral("quantidade_max_etiq_multipla = %1").arg(limite));
        abreLista();
        edita(1);
        TF_ParametroDetalhe* janela = detalhe();
        janela->PageControl1->setCurrentWidget(janela->TabEtiquetas);
        EXPECT_EQ(janela->DBCheckBox_QUANTIDADE_MAX_ETIQ_MULTIPLA->isChecked(), marcado) << limite;
        EXPECT_EQ(janela->DBEdit_QUANTIDADE_MAX_ETIQ_MULTIPLA->isReadOnly(), !marcado) << limite;
        // The "&" makes A the button's shortcut letter. It belongs to this button while the label
        // page is current and moves to b_adiciona on TabSheet3, so the two do not compete for it.
        EXPECT_EQ(janela->SpeedButton27->text(), QStringLiteral("&Adiciona"));
    }
    TF_ParametroDetalhe* janela = F_ParametroDetalhe;
    // The last round stored 5, so the box is ticked here; the click clears it and must reset the
    // limit to 0.
    janela->DBCheckBox_QUANTIDADE_MAX_ETIQ_MULTIPLA->click();
    EXPECT_EQ(campo("QUANTIDADE_MAX_ETIQ_MULTIPLA").asInteger(), 0);
    janela->PageControl1->setCurrentWidget(janela->TabSheet3);
    EXPECT_EQ(janela->SpeedButton27->text(), QStringLiteral("Adiciona"));
    EXPECT_EQ(janela->b_adiciona->text(), QStringLiteral("&Adiciona"));
}

TEST_F(ParametroDetalhe, AnExistingRowTakesItsStoredSqlTexts)
{
    edita(1);
    // Changed by another session after the list was read.
    guarda(QStringLiteral("sql_codigo_barras = 'select 2 from dual'"));
    // The window opens only after the update, while the list still holds the older text. The new
    // text can only appear if opening reads it from the database again.
    detalhe();
    EXPECT_EQ(campo("SQL_CODIGO_BARRAS").asString(), QStringLiteral("select 2 from dual"));
}

// Times are stored as fractions of a day: 06:00 is 6/24 = 0.25 and 07:30 is 7.5/24 = 0.3125.
TEST_F(ParametroDetalhe, HoursAreTypedAsTimesOfDay)
{
    edita(1);
    TF_ParametroDetalhe* janela = detalhe();
    janela->PageControl1->setCurrentWidget(janela->TabProducao);
    // Typed into the edit, which is then left as a save leaves it.
    const auto digita = [&](QLineEdit* edit, const char* hora) {
        ui::focusIfPossible(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(hora));
        ui::takeFocusAway(janela);
    };
    digita(janela->edtHoraInicioDia, "0600");
    EXPECT_DOUBLE_EQ(campo("HORA_INICIO_DIA").asFloat(), 0.25);
    digita(janela->edtHoraBloqueio, "0730");
    EXPECT_DOUBLE_EQ(campo("HORA_BLOQUEIO_PRODUTO").asFloat(), 0.3125);

    {
        // Must be in place before the typing, because the refusal opens a modal message that would
        // otherwise wait for a user.
        testsupport::ModalAnswers answers(testsupport::pressButtons());
        // 2400 is refused as the edit loses the focus, so the exception comes out of the helper's
        // last step.
        EXPECT_THROW(digita(janela->edtHoraBloqueio, "2400"), db::Abort);
        EXPECT_EQ(answers.texts(), QStringList{U_ParametroHora::HorarioInvalido});
    }
    EXPECT_EQ(janela->focusWidget(), janela->edtHoraBloqueio) << "the focus stays on the refused hour";
    // The refused text never reaches the field, which keeps the 07:30 entered before.
    EXPECT_DOUBLE_EQ(campo("HORA_BLOQUEIO_PRODUTO").asFloat(), 0.3125);

    digita(janela->edtHoraBloqueio, "");
    // Only the separator of the mask remains in an emptied edit. It must be stored as null, not as
    // 0, which would mean midnight.
    EXPECT_EQ(janela->edtHoraBloqueio->text(), QStringLiteral(":"));
    EXPECT_TRUE(campo("HORA_BLOQUEIO_PRODUTO").isNull());
}

TEST_F(ParametroDetalhe, NumbersTakeNoLettersAndReprintsOnlyOneToNine)
{
    guarda(QStringLiteral("quantidade_segunda_via = 15"));
    abreLista();
    edita(1);
    TF_ParametroDetalhe* janela = detalhe();
    janela->PageControl1->setCurrentWidget(janela->TabProducao);
    // The limit of one digit from 1 to 9 applies to typing only; the loaded 15 stays visible.
    EXPECT_EQ(janela->dbspintSegundaVia->text(), QStringLiteral("15")) << "a stored value is shown as it is";
    const auto digita = [&](QLineEdit* edit, const char* texto) {
        ui::focusIfPossible(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(texto));
        return edit->text();
    };
    EXPECT_EQ(digita(janela->dbspintSegundaVia, "0"), QString());
    // The 1 is accepted and the 2 is dropped, since one digit is the most the edit takes.
    EXPECT_EQ(digita(janela->dbspintSegundaVia, "12"), QStringLiteral("1"));
    // The idle-time edit is enabled only while this box is ticked.
    janela->chkAtivarControleParadas->click();
    // The comma and the letter are dropped one by one, so the digits close up to 15 rather than
    // being read as 1.5.
    EXPECT_EQ(digita(janela->edtTempoOcioso, "1,5x"), QStringLiteral("15"));
    // Leaving the edit hands the typed text to the field, which is read next.
    ui::takeFocusAway(janela);
    EXPECT_EQ(campo("quantidade_segunda_via").asInteger(), 1);
}

TEST_F(ParametroDetalhe, NovoSavesTheRowAndStartsANewOne)
{
    edita(1);
    TF_ParametroDetalhe* janela = detalhe();
    campo("PH_MINIMO").setValue(3);
    // One click does two things in order: the edited row is saved, then the same window goes on
    // with an inserted row, with its defaults filled in and the first checks on TabEstoque.
    janela->B_Novo->click();
    EXPECT_EQ(texto("SELECT ph_minimo FROM orven_pcp.parametros WHERE codigo_empresa = 1"),
              QStringLiteral("3"));
    EXPECT_EQ(lista().state(), db::DataSetState::Insert);
    EXPECT_EQ(campo("PECAS_MAXIMA_GANCHEIRA").asInteger(), 12);
    EXPECT_TRUE(janela->DBCheckBox17->isEnabled()) << "shown again as a new row";
    EXPECT_EQ(janela->PageControl1->currentWidget(), janela->TabEstoque);
}

TEST_F(ParametroDetalhe, TheMaskHelpExplainsEachPart)
{
    edita(1);
    TF_ParametroDetalhe* janela = detalhe();
    QString caption;
    QStringList linhas;
    // Runs while the help is open inside the click below. The texts are copied out here because
    // the help window is gone once the click returns.
    testsupport::ModalAnswers answers([&](QWidget* ajuda) {
        caption = ajuda->windowTitle();
        linhas = ajuda->findChild<QPlainTextEdit*>(QStringLiteral("edthist"))
                     ->toPlainText()
                     .split(QLatin1Char('\n'));
        ajuda->close();
    });
    janela->btnExibirMascara->click();
    EXPECT_EQ(caption, QStringLiteral("Mascara Código Rastreabilidade"));
    ASSERT_EQ(linhas.size(), 7);
    EXPECT_EQ(linhas[0], QStringLiteral("Exemplo de Máscara: ssss/dd/mm/aa-XX-Y-Z"));
    EXPECT_EQ(linhas[6], QStringLiteral("Z - Idade aproximada (1, 2 ou 3)"));
    EXPECT_EQ(F_ParametroDetalheHintRastreabilidade, nullptr);
    EXPECT_TRUE(janela->edtMascaraCodigoRastreabilidade->toolTip().startsWith(
        QStringLiteral("Exemplo de Máscara.\nssss/dd/mm/aa-XX-Y-Z\nssss - ")));
}

TEST_F(ParametroDetalhe, AlteraOpensTheRowAndSavesItThroughTheListWindow)
{
    // B_Altera shows the window modally, so everything done in it has to happen in this callback,
    // before the click on that button returns.
    testsupport::ModalAnswers answers([](QWidget* janela) {
        auto* detalhe = qobject_cast<TF_ParametroDetalhe*>(janela);
        ASSERT_TRUE(detalhe);
        EXPECT_EQ(detalhe->windowTitle(), QStringLiteral("Detalhes Parâmetros Módulo Produção"));
        EXPECT_EQ(detalhe->txtRazaoSocial->text(), QStringLiteral("FRIGORÍFICO UM"));
        detalhe->PageControl1->setCurrentWidget(detalhe->TabPesagemGeral);
        EXPECT_EQ(detalhe->focusWidget(), detalhe->DBEdit25);
        detalhe->DBEdit25->selectAll();
        // The decimal comma typed here is stored as 2.5.
        QTest::keyClicks(detalhe->DBEdit25, QStringLiteral("2,5"));
        detalhe->B_Grava->click();
    });
    F_Parametro->B_Altera->click();
    EXPECT_EQ(answers.names(), QStringList{QStringLiteral("F_ParametroDetalhe")});
    EXPECT_EQ(texto("SELECT tara_carretilha FROM orven_pcp.parametros WHERE codigo_empresa = 1"),
              QStringLiteral("2.5"));
    EXPECT_EQ(F_ParametroDetalhe, nullptr);
    EXPECT_EQ(lista().state(), db::DataSetState::Browse);
}

// Two users on one row: the window's save keeps what another user saved meanwhile in another column, and a
// save of a column that the other user changed meanwhile is refused, rolled back and left in editing.
TEST_F(ParametroDetalhe, ASaveKeepsAnotherUsersChangeAndNeverOvertakesIt)
{
    const struct {
        const char* outro;    // what the other user saves meanwhile
        bool mesmaColuna;     // whether it is the column this user types
        const char* guardado; // tara_carretilha | percentual_variacao_peso afterwards
    } casos[] = {
        {"tara_carretilha = 1.1", false, "1.1|9.9"},
        {"tara_carretilha = 1.1", true, "1.1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.outro);
        // Reloads the tables so that the second case does not start from what the first one saved.
        testsupport::testDatabase().execFile("tests/fixtures/parametros/parametros.sql");
        guarda(QStringLiteral("tara_carretilha = 0, percentual_variacao_peso = NULL"));
        abreLista();
        reported.clear();
        TF_ParametroDetalhe& detalhe = *abre(1);
        QLineEdit* edit = c.mesmaColuna ? static_cast<QLineEdit*>(detalhe.DBEdit25) : detalhe.edtVariacaoPeso;
        detalhe.PageControl1->setCurrentWidget(c.mesmaColuna ? detalhe.TabPesagemGeral : detalhe.TabProducao);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, c.mesmaColuna ? QStringLiteral("2,5") : QStringLiteral("9,9"));
        // The other user, on a connection of its own.
        testsupport::testDatabase().exec(
            QStringLiteral("UPDATE orven_pcp.parametros SET %1 WHERE codigo_empresa = 1")
                .arg(c.outro)
                .toStdString());
        // The other user's update is committed between this user's typing and this save, which is
        // the overlap being tested.
        detalhe.B_Grava->click();
        EXPECT_EQ(texto(QStringLiteral("SELECT concat_ws('|', tara_carretilha, percentual_variacao_peso)"
                                       " FROM orven_pcp.parametros WHERE codigo_empresa = 1")),
                  QString::fromUtf8(c.guardado));
        if (c.mesmaColuna) {
            // Stops the test here if nothing was reported, since the next line reads the first
            // entry.
            ASSERT_EQ(reported.size(), 1u);
            EXPECT_EQ(QString::fromStdString(reported[0]), db::RecordChanged::text(1));
            EXPECT_TRUE(detalhe.isVisible());
            EXPECT_EQ(lista().state(), db::DataSetState::Edit) << "the record stays in editing";
        } else {
            EXPECT_TRUE(reported.empty());
        }
        // After a refused save the window is still open and has to be removed here; if the pointer
        // is already null, the delete does nothing.
        delete F_ParametroDetalhe;
    }
}

} // namespace
