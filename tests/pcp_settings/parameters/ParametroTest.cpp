/*
 * Exercises the parameter list and detail windows against a live PostgreSQL database, by setting
 * fields of the list's dataset, calling the detail window's save and then reading the tables back
 * with SQL. The list and detail windows share one dataset, so a value set through the list is what
 * the detail window saves. Modal answers are set up before the call that opens a message, since
 * that call does not return until the message is closed. Rows changed directly by SQL need a newly
 * opened list to be seen. Two small groups check the hour conversion and the job's hour text
 * without the fixture.
 */
#include <vector>

#include <gtest/gtest.h>

#include <QTest>

#include "ModalAnswers.h"
#include "ParametroFixture.h"
#include "db/Errors.h"
#include "parameters/U_ParametroColunas.h"
#include "parameters/U_ParametroHora.h"
#include "parameters/U_ParametroJobBloqueio.h"

namespace {

using Parametro = ParametroFixture;

// Each row as company:blocking:hour:job, in company order.
QString linhas()
{
    // concat_ws skips nulls, so the hour and the job number are turned into '-' to keep their
    // places. The hour is cut to HH:MM and brings a colon of its own: "1:1:06:15:8" is company 1,
    // blocking, at 06:15, with job 8, and "2:0:-:-" is company 2 with no blocking, hour or job.
    return ParametroFixture::library
        ->value(QStringLiteral(
            "SELECT string_agg(concat_ws(':', codigo_empresa, bloqueio_produtos_inativos,"
            " coalesce(substr(orven.converte_numero_em_horas(hora_bloqueio_produto), 1, 5), '-'),"
            " coalesce(numero_job_bloqueio_produto::text, '-')), ' ' ORDER BY codigo_empresa, id_parametros)"
            " FROM orven_pcp.parametros"))
        .toString();
}

// Each job as number@HH:MM of its next run, "+1" when that run is tomorrow.
QString catalogo()
{
    // Tomorrow is counted from orven.server_clock(), not from the test machine's date. A run on
    // any other day has no mark, so job 7, whose next run is 2026-01-01 at midnight, reads
    // "7@00:00" and a job due tomorrow reads "8@06:15+1".
    return ParametroFixture::library
        ->value(QStringLiteral("SELECT string_agg(job || '@' || to_char(next_date, 'HH24:MI')"
                               " || CASE WHEN next_date::date = orven.server_clock()::date + 1 THEN '+1' "
                               "ELSE '' END, ' ' ORDER BY job)"
                               " FROM dba_jobs"))
        .toString();
}

// Gives SQL text, not a number: the server works out the fraction of the day when the text is
// joined into a statement. '06:15' is 22500 seconds, and 22500 / 86400 is about 0.2604.
QString fracao(const char* hora)
{
    return QStringLiteral("extract(epoch FROM time '%1') / 86400").arg(QString::fromLatin1(hora));
}

// Every code of the row names a row of its table through a foreign key, so that no save keeps a code whose
// row another user deleted; the blocking job's number names a job of the server's scheduler, which the save
// itself drops and makes.
TEST_F(Parametro, EveryCodeOfTheRowIsAForeignKeyOfWhatItNames)
{
    using U_ParametroColunas::Tipo;
    // Collects the names instead of stopping at the first, so that one failed run lists every
    // column without its key.
    QStringList semChave;
    int codigos = 0;
    for (const U_ParametroColunas::Coluna& coluna : U_ParametroColunas::Colunas()) {
        if (coluna.tipo == Tipo::Valor || coluna.tipo == Tipo::Hora || coluna.tipo == Tipo::Job)
            continue;
        ++codigos;
        const U_ParametroColunas::Cadastro cadastro = U_ParametroColunas::cadastro(coluna.tipo);
        // Counts foreign keys of exactly one column that lead from this column to the key of the
        // expected table. A composite key does not count, and two equal constraints would give "2"
        // and fail as well. The column name is lowered because PostgreSQL keeps unquoted names in
        // lower case.
        const QString chave = texto(
            QStringLiteral("SELECT count(*) FROM pg_constraint c"
                           " JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1]"
                           " JOIN pg_attribute k ON k.attrelid = c.confrelid AND k.attnum = c.confkey[1]"
                           " WHERE c.contype = 'f' AND cardinality(c.conkey) = 1"
                           "   AND c.conrelid = 'orven_pcp.parametros'::regclass AND a.attname = '%1'"
                           "   AND c.confrelid = '%2'::regclass AND k.attname = '%3'")
                .arg(coluna.nome.toLower(), cadastro.tabela, cadastro.chave));
        if (chave != QLatin1String("1"))
            semChave << coluna.nome;
    }
    // Without this lower bound, a column table that yielded no codes would leave the list empty
    // and the test would pass having checked nothing.
    EXPECT_GT(codigos, 40);
    EXPECT_EQ(semChave, QStringList{});
}

TEST_F(Parametro, ANewRowTakesTheCompanyAndTheDefaultsOfTheColumnTable)
{
    // The key, the company and the company's name are expected right after the insert, before the
    // detail window exists and before anything is saved.
    lista().insert();
    EXPECT_EQ(campo("ID_PARAMETROS").asInteger(), 10);
    EXPECT_EQ(campo("CODIGO_EMPRESA").asInteger(), 1);
    EXPECT_EQ(campo("RAZAO_SOCIAL").asString(), QStringLiteral("FRIGORÍFICO UM"));
    // Company 1 has a row already: a second one is its own business.
    campo("ID_MOTIVO_ESTORNO").setValue(1);
    // detalhe() leaves a row in Insert state as it is, so this save adds row 10 and does not touch
    // company 1's existing row.
    detalhe()->Grava();

    struct Caso {
        const char* coluna;
        const char* valor; // nullptr: null
    };
    // Values are compared as the server's text of the column, so a zero ("0") and a null (nullptr)
    // are different expectations: tara_carretilha must be stored as 0, while
    // quantidade_segunda_via must stay null.
    const Caso casos[] = {
        {"codigo_empresa", "1"},
        {"atualiza_tara_embalagem", "1"},
        {"informa_camara_enderecamento", "1"},
        {"limite_peso_minimo", "50"},
        {"limite_peso_maximo", "100"},
        {"pecas_maxima_gancheira", "12"},
        {"limite_peso_minimo_quarteio", "50"},
        {"dias_limite_prod_retroativa", "5"},
        {"padrao_etq_rastreabilidade", "N"},
        {"desmontar_pallet_comp_padrao", "S"},
        {"layout_ficha_pd", "A"},
        {"tara_carretilha", "0"},
        {"metodo_rendimento_ponderado", "0"},
        {"bloqueio_produtos_inativos", "0"},
        {"dias_avencer_inventario", nullptr}, // the expiry alert is off: the window clears it
        {"certificado_recepcao_etiqueta", nullptr},
        {"quantidade_segunda_via", nullptr},
        {"hora_bloqueio_produto", nullptr},
        {"percentual_variacao_peso", nullptr},
        {"utilizar_meta_rend_grupo_mp", nullptr},
    };
    for (const Caso& c : casos) {
        // Looks the row up by the key 10 checked above, because company 1 now has two rows and its
        // code would not single one out.
        const QVariant valor = library->value(
            QStringLiteral("SELECT %1::text FROM orven_pcp.parametros WHERE id_parametros = 10")
                .arg(c.coluna));
        // A null turns into an empty string in toString(), so nulls have to be told apart with
        // isNull().
        if (c.valor)
            EXPECT_EQ(valor.toString().toStdString(), c.valor) << c.coluna;
        else
            EXPECT_TRUE(valor.isNull()) << c.coluna << " holds " << valor.toString().toStdString();
    }
}

TEST_F(Parametro, SavingARowKeepsItsKeyCompanyAndTheTwoTypesWrittenOnlyOnInsert)
{
    edita(1);
    TF_ParametroDetalhe* janela = detalhe();
    // These four values are accepted by the dataset but must not reach the table: the stored row
    // keeps 1, 1, 1 and 2 where 99, 2, 3 and 3 were set. PH_MINIMO is changed along with them to
    // prove that the save did write the row.
    campo("ID_PARAMETROS").setValue(99);
    campo("CODIGO_EMPRESA").setValue(2);
    campo("TP_MOV_EST_ENT_BENEFICIAMENTO").setValue(3);
    campo("TP_MOV_ESTSAIDA_BENEFICIAMENTO").setValue(3);
    campo("PH_MINIMO").setValue(5.5);
    campo("SQL_CODIGO_BARRAS")
        .setValue(QStringLiteral("select ':x' from dual where a = 'b''; drop table x; --"));
    // The text set just before holds a colon name, doubled and single quotes, a semicolon and a
    // comment mark. It has to come back character for character, which fails if the save reads any
    // of them as SQL or as a parameter.
    janela->Grava();

    // The row is searched by its old key, so a save that had written 99 would find nothing here.
    EXPECT_EQ(
        texto(
            "SELECT concat_ws(',', id_parametros, codigo_empresa, tp_mov_est_ent_beneficiamento,"
            " tp_mov_estsaida_beneficiamento, ph_minimo) FROM orven_pcp.parametros WHERE id_parametros = 1"),
        QStringLiteral("1,1,1,2,5.5"));
    EXPECT_EQ(texto("SELECT sql_codigo_barras FROM orven_pcp.parametros WHERE id_parametros = 1"),
              QStringLiteral("select ':x' from dual where a = 'b''; drop table x; --"));
    // Still the two rows of the fixture: the changed key and company led neither to an extra row
    // nor to a lost one.
    EXPECT_EQ(library->value("SELECT count(*) FROM orven_pcp.parametros").toInt(), 2);
}

TEST_F(Parametro, ListsEveryRowWithACompanyWithTheDescriptionsOfItsCodes)
{
    // The loop leaves the cursor past the last row, which is why the list goes back to the first
    // row before single fields are read.
    QStringList empresas;
    for (lista().first(); !lista().eof(); lista().next())
        empresas << campo("RAZAO_SOCIAL").asString();
    EXPECT_EQ(empresas, (QStringList{QStringLiteral("FRIGORÍFICO UM"), QStringLiteral("FRIGORÍFICO DOIS")}));
    EXPECT_EQ(F_Parametro->DBGrid1->cellText(1, 1), QStringLiteral("FRIGORÍFICO DOIS"));

    lista().first();
    EXPECT_EQ(campo("DESCRICAO_PRODUCAO").asString(), QStringLiteral("ENTRADA PRODUÇÃO"));
    EXPECT_EQ(campo("DESCRICAO_LAYOUT").asString(), QStringLiteral("ETIQUETA CAIXA"));
    EXPECT_EQ(campo("DESCRICAO_MOTIVO_ESTORNO").asString(), QStringLiteral("ERRO DE PESAGEM"));
    EXPECT_EQ(campo("NUMERO_LOTE").asInteger(), 10);
    EXPECT_EQ(campo("desc_tp_mov_estsaida_benefic").asString(), QStringLiteral("SAÍDA DESOSSA"));
    // The display text has three decimals and a decimal comma, whatever the number of decimals
    // stored.
    EXPECT_EQ(campo("TARA_CARRETILHA").displayText(), QStringLiteral("0,000"));
    // Company 2's row has no description for these codes. It must still be listed, with null
    // descriptions, so a missing code may not drop the row from the list's query.
    lista().next();
    EXPECT_TRUE(campo("DESCRICAO_PRODUCAO").isNull());
    EXPECT_TRUE(campo("DESCRICAO_LOTE").isNull());
}

TEST_F(Parametro, ListsTheBlockingHourAndTheRunsOfItsJob)
{
    // Gives company 1 the fixture's job 7 directly in the table, so that the list has a job with
    // known runs to describe.
    library->exec("UPDATE orven_pcp.parametros SET hora_bloqueio_produto = " + fracao("06:15") +
                  ", numero_job_bloqueio_produto = 7 WHERE codigo_empresa = 1");
    // The list shown by SetUp was read before the update, so a new one is opened to see the hour
    // and the job.
    abreLista();
    EXPECT_EQ(campo("DESC_HR_EXECUCAO_BLOQUEIO").asString(), QStringLiteral("06:15"));
    EXPECT_EQ(campo("DESC_PROXIMA_EXEC_BLOQUEIO").asDateTime(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    // Job 7 has no last run, and the list must show that as null, not as some date.
    EXPECT_TRUE(campo("DESC_ULTIMA_EXEC_BLOQUEIO").isNull());
}

TEST_F(Parametro, ADoubleClickOnAnEmptyListStartsARowOnlyWithTheInsertRight)
{
    library->exec("DELETE FROM orven_pcp.parametros");
    // The value is a denial: 1 withholds the insert right and 0 grants it. The first pass must
    // therefore open no window, and the second must open the detail window.
    for (int semInclusao : {1, 0}) {
        library->setRights(semInclusao, 0, 0);
        abreLista();
        // Left with "&Sair", answering No to saving the new row.
        testsupport::ModalAnswers answers(
            testsupport::inOrder({[](QWidget*) {
                                      // Runs while the detail window is open: the double click
                                      // must already have put the list into Insert before showing
                                      // it.
                                      EXPECT_EQ(F_Parametro->MainTable.state(), db::DataSetState::Insert);
                                      F_ParametroDetalhe->B_Sair->click();
                                  },
                                  testsupport::pressButtons({QStringLiteral("&Não")})}));
        F_Parametro->DBGrid1->onDblClick();
        // value(0) gives an empty string when no window was shown, which is what the pass without
        // the right expects.
        EXPECT_EQ(answers.names().value(0), semInclusao ? QString() : QStringLiteral("F_ParametroDetalhe"))
            << semInclusao;
        // Holds for both passes: without the right no insert was begun, and with it the No given
        // on leaving discards the new row.
        EXPECT_EQ(lista().state(), db::DataSetState::Browse);
        EXPECT_EQ(F_ParametroDetalhe, nullptr) << "released after the action";
    }
}

// A deleted row leaves its company's lists and its job. Its return products name it: while it has any, the
// delete is refused with the error window's message and nothing goes.
TEST_F(Parametro, DeletingARowLeavesItsListsAndItsJob)
{
    // Company 1's row gets a job, a return product and a label number list, so that the test can
    // tell which of them stops the delete and which stay behind.
    library->exec("UPDATE orven_pcp.parametros SET numero_job_bloqueio_produto = 7 WHERE codigo_empresa = 1;"
                  "INSERT INTO orven_ven.produto (sequencial_produto, codigo_produto, descricao)"
                  " VALUES (1, '1', 'QUARTO TRASEIRO');"
                  "INSERT INTO orven_pcp.parametros_produto_retorno VALUES (1, 1, 1);"
                  "INSERT INTO orven_pcp.parametro_numero_etiqueta VALUES (1, 1, 'FU', NULL, 0, NULL)");
    // The refused delete has to come first, because the second pass really removes company 1's
    // row.
    for (const bool comRetorno : {true, false}) {
        SCOPED_TRACE(comRetorno);
        if (!comRetorno)
            library->exec("DELETE FROM orven_pcp.parametros_produto_retorno");
        // `reported` grows over the whole test, so it is emptied to count only the errors of this
        // pass.
        reported.clear();
        abreLista();
        testsupport::ModalAnswers answers(testsupport::pressButtons({QStringLiteral("&Sim")}));
        F_Parametro->B_Exclui->click();
        EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("Deseja excluir registro?")});
        EXPECT_EQ(texto("SELECT string_agg(codigo_empresa::text, ',' ORDER BY codigo_empresa)"
                        " FROM orven_pcp.parametros"),
                  comRetorno ? QStringLiteral("1,2") : QStringLiteral("2"));
        // An assertion, since front() is read below and must not be called on an empty vector.
        ASSERT_EQ(reported.size(), comRetorno ? 1u : 0u);
        if (comRetorno) {
            // The raw database error is turned into the user's message by the server function.
            // Dollar quoting lets the error text contain single quotes without escaping.
            EXPECT_EQ(
                texto(QStringLiteral("SELECT pkg_erro.mensagem_erro($m$%1$m$)")
                          .arg(QString::fromStdString(reported.front()))),
                QStringLiteral("O registro não pode ser excluído: existem outros registros que dependem "
                               "dele."));
        }
    }
    EXPECT_EQ(library->value("SELECT count(*) FROM orven_pcp.parametro_numero_etiqueta").toInt(), 1);
    // Job 7 is still scheduled although the row that carried its number is gone. This differs from
    // switching the blocking off in the window, where the last blocking row takes its job with it.
    EXPECT_EQ(catalogo(), QStringLiteral("7@00:00"));
}

TEST_F(Parametro, ARowThatBreaksARuleIsRefusedWithItsMessageAndItsFieldShown)
{
    using Valores = std::vector<std::pair<const char*, QVariant>>;
    // One refused or accepted save. A case may break two rules at once to fix their order: with
    // TARA_CARRETILHA null and TARA_GANCHEIRA -1 only the Carretilha message may appear. The PH
    // cases mark the limit: a minimum of 0.4 or 0.5 is refused and 0.6 passes.
    struct Caso {
        Valores valores;      // set on company 1's row
        const char* mensagem; // nullptr: saved
        const char* titulo;   // the message's caption
        const char* pagina;   // the page shown afterwards
        const char* foco;     // nullptr: not checked
    };
    const QVariant nulo;
    const char* const caixa = "Atenção";
    const char* const aviso = "Aviso";
    // clang-format off
    const Caso casos[] = {
        {{{"RECEPCAO_ENTRADA", 2}}, "Tipo de Movimentação Inválida!!\nAba Estoque, grupo Recepção, campo Transferência de Produtos.", caixa, "TabEstoque", "DBEdit23"},
        {{{"TIPO_MOV_QUARTEIO_SAIDA", 1}}, "Tipo de Movimentação Inválida!!\nAba Estoque, grupo Quarteio, campo Tipo de Movimento Saída.", caixa, "TabEstoque", nullptr},
        {{{"DESCLASSIFICA_CARCARCA_PH", 1}, {"PH_MINIMO", 0.4}, {"PH_MAXIMO", 7}}, "O PH mínimo deve ser maior que zero!!", aviso, "TabEstoque", nullptr},
        {{{"DESCLASSIFICA_CARCARCA_PH", 1}, {"PH_MINIMO", 0.5}, {"PH_MAXIMO", 7}}, "O PH mínimo deve ser maior que zero!!", aviso, "TabEstoque", nullptr},
        {{{"DESCLASSIFICA_CARCARCA_PH", 1}, {"PH_MINIMO", 0.6}, {"PH_MAXIMO", nulo}}, "O PH máximo deve ser maior que zero!!", aviso, "TabEstoque", nullptr},
        {{{"DESCLASSIFICA_CARCARCA_PH", 1}, {"PH_MINIMO", 0.6}, {"PH_MAXIMO", 7}}, nullptr, nullptr, "TabEstoque", nullptr},
        {{{"ENTRADA_BALANCO_PRODUTO", 4}}, "Tipo de movimentação não permitido!\nInforme um tipo de movimentação de entrada!\nAba Estoque, grupo Inventário, campo Entrada Balanço.", caixa, "TabEstoque", nullptr},
        {{{"ENTRADA_BALANCO_PRODUTO", 3}}, "Tipo de movimentação não permitido!\nInforme um tipo de movimentação de entrada que incida no valor do custo!\nAba Estoque, grupo Inventário, campo Entrada Balanço.", caixa, "TabEstoque", nullptr},
        {{{"ENTRADA_BALANCO_PRODUTO", 1}, {"EXPEDICAO", 1}}, "Tipo de movimentação não permitido!\nInforme um tipo de movimentação de saída!\nAba Estoque, grupo Expedição, campo Saída.", caixa, "TabEstoque", nullptr},
        {{{"DECOMPOSICAO_SAIDA", 1}}, "Tipo de Movimentação Inválida!!\nAba Estoque, grupo Transformação Produto, campo Tipo Movimentação Saida.", caixa, "TabEstoque", "edtDecomposicaoSaida"},
        {{{"TARA_CARRETILHA", -1.5}}, "O valor da tara Carretilha (-1,500) não pode ser menor que zero. Verifique!", aviso, "TabPesagemGeral", "DBEdit25"},
        {{{"TARA_CARRETILHA", nulo}, {"TARA_GANCHEIRA", -1}}, "O valor da tara Carretilha deve ser preenchido. Verifique!", aviso, "TabPesagemGeral", "DBEdit25"},
        {{{"TARA_GANCHEIRA", -1234.5}}, "O valor da tara Gancheira (-1.234,500) não pode ser menor que zero. Verifique!", aviso, "TabPesagemGeral", "DBEdit26"},
        {{{"UTILIZA_QUEBRA_FRIO_DESOSSA", 1}, {"TP_MOV_DESOSSA_AJUSTE_ENTRADA", 2}}, "Tipo de Movimentação não Cadastrado no Sistema ou não Informada como Entrada!", aviso, "TabSheet4", nullptr},
        {{{"RECEPCAO_IMPORTACAO_PRODUTO", 99}}, "Tipo de Movimentação não Cadastrado no Sistema ou não Informada como Entrada!", aviso, "TabEstoque", "edtImportacaoProdutos"},
        {{{"LAYOUT_GANCHEIRA", 99}}, "O Layout (99) encontra-se inativo! Por favor, verifique! ", "Erro", "TabEtiquetas", "edtLayoutGancheira"},
        {{{"LAYOUT_QUARTEIO", 2}}, "O Layout (2) encontra-se inativo! Por favor, verifique! ", "Erro", "tbPesagemQuarteio", "dbeLayoutQuarteio"},
        {{{"UTILIZA_CONTROLE_PARADAS", 1}, {"TEMPO_OCIOSO_CTRL_PARADAS", 0}}, "Caso marcado que o parâmetro \"Ativa Controle de Paradas\", fica obrigatório informar o Tempo Ocioso.", aviso, "TabEstoque", nullptr},
        {{{"BLOQUEIO_PRODUTOS_INATIVOS", 1}, {"ID_MOTIVO_BLOQUEIO_PRODUTO", 3}, {"QTDE_MESES_BLOQUEIO_PRODUTO", 6}, {"HORA_BLOQUEIO_PRODUTO", 0.25}}, "Motivo Bloqueio não Cadastrado no Sistema!", aviso, "TabEstoque", nullptr},
        {{{"BLOQUEIO_PRODUTOS_INATIVOS", 1}, {"ID_MOTIVO_BLOQUEIO_PRODUTO", 2}, {"QTDE_MESES_BLOQUEIO_PRODUTO", 6}, {"HORA_BLOQUEIO_PRODUTO", 0.25}}, "Motivo Bloqueio não Cadastrado no Sistema!", aviso, "TabEstoque", nullptr},
        {{{"BLOQUEIO_PRODUTOS_INATIVOS", 1}, {"ID_MOTIVO_BLOQUEIO_PRODUTO", 1}, {"QTDE_MESES_BLOQUEIO_PRODUTO", 0}, {"HORA_BLOQUEIO_PRODUTO", nulo}}, "Ao marcar a opção \"Ativar Bloqueio de produtos Inativos\", o Horário Execução torna-se obrigatório!", aviso, "TabEstoque", nullptr},
        {{{"LIMITE_TEMPO_ESTORNO_ETIQUETA", -1}}, "O Campo Tempo limite para estornar última etiqueta gerada, não pode ser menor que Zero(0)! Por favor, verifique! ", aviso, "tabPermissoes", "DBEdit7"},
        {{{"LIMITE_TEMPO_ESTORNO_ETIQUETA", nulo}, {"ID_MOTIVO_ESTORNO", 0}}, "O Campo \"Motivo Estorno Última Pesagem\" deve ser preenchido, se o campo estiver vazio, ao utilizar o programa Produção e Estornar Última Pesagem ocorrerá problema!", aviso, "TabEstoque", nullptr},
        {{{"ID_MOTIVO_ESTORNO", nulo}}, "O Campo \"Motivo Estorno Última Pesagem\" deve ser preenchido, se o campo estiver vazio, ao utilizar o programa Produção e Estornar Última Pesagem ocorrerá problema!", aviso, "TabEstoque", nullptr},
    };
    // clang-format on
    for (const Caso& c : casos) {
        // Restores the rows for each case, because an accepted save changes company 1's row and
        // would otherwise carry over into the next case.
        testsupport::testDatabase().execFile("tests/fixtures/parametros/parametros.sql");
        abreLista();
        // The whole row as text, so that a change in any column shows up in the comparison after
        // the save.
        const QString antes = guardado(1);
        edita(1);
        TF_ParametroDetalhe* janela = detalhe();
        // On the page of the reception types, so that their fields can take the focus.
        janela->PageControl2->setCurrentWidget(janela->TabSheet2);
        // Spells out the fields set, such as "PH_MINIMO=0.4 ", because many cases share a message
        // and a failure must say which one it was.
        QString trace;
        for (const auto& [coluna, valor] : c.valores) {
            campo(coluna).setValue(valor);
            trace += QStringLiteral("%1=%2 ").arg(QString::fromLatin1(coluna), valor.toString());
        }
        testsupport::ModalAnswers answers(testsupport::pressButtons());
        // An accepted case must show no message at all and must leave a changed row in the table.
        if (!c.mensagem) {
            EXPECT_NO_THROW(janela->Grava()) << qPrintable(trace);
            EXPECT_TRUE(answers.shown.empty()) << qPrintable(trace);
            EXPECT_NE(guardado(1), antes) << qPrintable(trace);
            continue;
        }
        // A broken rule shows its message first and then leaves the save with Abort, so the caller
        // sees the exception while the user has already read the reason.
        EXPECT_THROW(janela->Grava(), db::Abort) << qPrintable(trace);
        // Exactly one message, even where a case breaks two rules. It is an assertion because
        // shown[0] is read next.
        ASSERT_EQ(answers.shown.size(), 1u) << qPrintable(trace);
        EXPECT_EQ(answers.shown[0].text.toStdString(), c.mensagem) << qPrintable(trace);
        EXPECT_EQ(answers.shown[0].caption.toStdString(), c.titulo) << qPrintable(trace);
        EXPECT_EQ(janela->PageControl1->currentWidget()->objectName().toStdString(), c.pagina)
            << qPrintable(trace);
        if (c.foco) {
            // With no focused widget the name becomes an empty string, so the check fails with a
            // message instead of using a null pointer.
            EXPECT_EQ(janela->focusWidget() ? janela->focusWidget()->objectName().toStdString() : "", c.foco)
                << qPrintable(trace);
        }
        // The row stays in editing with the refused values, so the user can correct them, and
        // nothing has reached the table.
        EXPECT_EQ(lista().state(), db::DataSetState::Edit) << qPrintable(trace);
        EXPECT_EQ(guardado(1), antes) << qPrintable(trace);
    }
}

TEST(ParametroHora, AnHourIsAWholeTimeOfDay)
{
    // Valid fractions lie from 0 up to but not including 1, which leaves -1 free to mean refused.
    // 07:30 is 450 of 1440 minutes, so 0.3125. An hour of one digit after a space is accepted, but
    // a minute of one digit, as in "12:6", is not.
    struct Caso {
        const char* texto;
        double fracao; // -1: refused
    };
    const Caso casos[] = {
        {"07:30", 0.3125}, {"06:00", 0.25}, {" 7:30", 0.3125}, {"00:00", 0},     {"23:59", 1439.0 / 1440},
        {"24:00", -1},     {"12:6", -1},    {"99:99", -1},     {"12:60", -1},    {"ab:cd", -1},
        {"1230", -1},      {":", -1},       {"", -1},          {"12:30:00", -1},
    };
    for (const Caso& c : casos) {
        const auto hora = U_ParametroHora::HoraDoDia(QString::fromLatin1(c.texto));
        // In the accepted branch value_or(-1) makes a wrongly refused hour fail the comparison for
        // its own case instead of throwing and ending the loop.
        if (c.fracao < 0)
            EXPECT_FALSE(hora.has_value()) << c.texto;
        else
            EXPECT_DOUBLE_EQ(hora.value_or(-1), c.fracao) << c.texto;
    }
}

TEST_F(Parametro, TypedHoursAreStoredAsFractionsOfADayAndABadOneChangesNothing)
{
    edita(1);
    // GravaHora converts the typed text and writes it to the field of the row being edited, here 6
    // / 24 = 0.25. Nothing is saved to the table by it.
    U_ParametroHora::GravaHora(QStringLiteral("06:00"), campo("HORA_INICIO_DIA"));
    EXPECT_DOUBLE_EQ(campo("HORA_INICIO_DIA").asFloat(), 0.25);
    U_ParametroHora::GravaHora(QStringLiteral("07:30"), campo("HORA_BLOQUEIO_PRODUTO"));
    EXPECT_DOUBLE_EQ(campo("HORA_BLOQUEIO_PRODUTO").asFloat(), 0.3125);

    // Each bad hour must show the message, throw Abort and leave the 0.3125 set above in the
    // field.
    for (const char* ruim : {"24:00", "12:6", "99:99"}) {
        testsupport::ModalAnswers answers(testsupport::pressButtons());
        EXPECT_THROW(U_ParametroHora::GravaHora(QString::fromLatin1(ruim), campo("HORA_BLOQUEIO_PRODUTO")),
                     db::Abort)
            << ruim;
        EXPECT_EQ(answers.texts(), QStringList{U_ParametroHora::HorarioInvalido}) << ruim;
        EXPECT_DOUBLE_EQ(campo("HORA_BLOQUEIO_PRODUTO").asFloat(), 0.3125) << ruim;
    }

    // A lone colon means that no hour was typed. HoraDoDia refuses it, yet GravaHora must store
    // null for it, so the empty case has to be handled apart from the conversion.
    U_ParametroHora::GravaHora(QStringLiteral(":"), campo("HORA_BLOQUEIO_PRODUTO"));
    EXPECT_TRUE(campo("HORA_BLOQUEIO_PRODUTO").isNull());
}

TEST(ParametroJobBloqueio, TheIntervalEndsWithTheHourInFifteenDigitsWithAPoint)
{
    // 6.25 / 24 has endless decimals and is rounded at the fifteenth digit, while 0.25 gets no
    // trailing zeros. The text becomes part of an SQL expression, where a decimal comma would not
    // be read as a number.
    EXPECT_EQ(U_ParametroJobBloqueio::TextoHora(6.25 / 24), QStringLiteral("0.260416666666667"));
    EXPECT_EQ(U_ParametroJobBloqueio::TextoHora(0.25), QStringLiteral("0.25"));
}

// Sets the row being edited to block (with a motive and months) or not, at `hora` when given.
void bloqueio(db::DataSet& row, int bloqueia, const char* hora)
{
    // Only changes the dataset row; the caller saves it. The motive and months are set even when
    // blocking is switched off. Without `hora` the row keeps its former hour, which is why a row
    // switched off can still list 06:15. An invalid `hora` would throw from value().
    row.fieldByName(QStringLiteral("BLOQUEIO_PRODUTOS_INATIVOS")).setValue(bloqueia);
    row.fieldByName(QStringLiteral("ID_MOTIVO_BLOQUEIO_PRODUTO")).setValue(1);
    row.fieldByName(QStringLiteral("QTDE_MESES_BLOQUEIO_PRODUTO")).setValue(6);
    if (hora)
        row.fieldByName(QStringLiteral("HORA_BLOQUEIO_PRODUTO"))
            .setValue(U_ParametroHora::HoraDoDia(QString::fromLatin1(hora)).value());
}

TEST_F(Parametro, TheFirstBlockerCreatesTheJobTomorrowAtItsHour)
{
    edita(1);
    TF_ParametroDetalhe* janela = detalhe();
    bloqueio(lista(), 1, "06:15");
    janela->Grava();

    // Job 7 exists already, so the new job is number 8, and the row must carry that number.
    // Company 2 does not block and is left alone.
    EXPECT_EQ(linhas(), QStringLiteral("1:1:06:15:8 2:0:-:-"));
    EXPECT_EQ(catalogo(), QStringLiteral("7@00:00 8@06:15+1"));
    // The interval is compared as exact text, including the two spaces before the fraction. It is
    // what gives each later run the same hour on the following day.
    EXPECT_EQ(texto("SELECT interval FROM dba_jobs WHERE job = 8"),
              QStringLiteral("trunc(SYSDATE) + 1 +  0.260416666666667"));
    EXPECT_EQ(texto("SELECT what FROM dba_jobs WHERE job = 8"), U_ParametroJobBloqueio::CorpoJob);
}

TEST_F(Parametro, TheJobFollowsTheBlockingRows)
{
    // A job of 0 stores the row as not blocking and without a number but still with its hour,
    // which is how a case gives a company a former hour.
    struct Bloqueia {
        int empresa;
        const char* hora;
        int job; // 0: none
    };
    // The expected texts follow one pattern: all blocking rows share one job and one hour. With
    // company 2 on job 5 at 06:15, saving company 1 at 07:30 and answering Yes drops job 5, makes
    // job 8 and moves both rows to 07:30. The question comes only when another company's hour
    // would change, so a sole blocker is not asked.
    struct Caso {
        const char* caso;
        std::vector<Bloqueia> antes; // blocking rows
        std::vector<int> jobsVivos;  // jobs of the rows, next run today at 06:15
        int empresa;                 // the row saved: an existing company's, or company 3's new one
        int bloqueia;
        const char* hora;
        const char* resposta; // the answer to the hour question; nullptr: no question
        bool grava;
        const char* linhas;
        const char* catalogo;
    };
    // clang-format off
    const Caso casos[] = {
        {"same hour joins", {{2, "06:15", 5}}, {5}, 1, 1, "06:15", nullptr, true,
         "1:1:06:15:5 2:1:06:15:5", "5@06:15 7@00:00"},
        {"a new row at the same hour joins", {{2, "06:15", 5}}, {5}, 3, 1, "06:15", nullptr, true,
         "1:0:-:- 2:1:06:15:5 3:1:06:15:5", "5@06:15 7@00:00"},
        {"switching on at the job's hour keeps it, whatever the former hour", {{2, "06:15", 5}, {1, "07:00", 0}},
         {5}, 1, 1, "06:15", nullptr, true,
         "1:1:06:15:5 2:1:06:15:5", "5@06:15 7@00:00"},
        {"another hour, No", {{2, "06:15", 5}}, {5}, 1, 1, "07:30", "&Não", false,
         "1:0:-:- 2:1:06:15:5", "5@06:15 7@00:00"},
        {"another hour, Yes", {{2, "06:15", 5}}, {5}, 1, 1, "07:30", "&Sim", true,
         "1:1:07:30:8 2:1:07:30:8", "7@00:00 8@07:30+1"},
        {"a new row at another hour, Yes", {{2, "06:15", 5}}, {5}, 3, 1, "07:30", "&Sim", true,
         "1:0:-:- 2:1:07:30:8 3:1:07:30:8", "7@00:00 8@07:30+1"},
        {"a sole blocker changes its hour", {{1, "06:15", 5}}, {5}, 1, 1, "07:30", nullptr, true,
         "1:1:07:30:8 2:0:-:-", "7@00:00 8@07:30+1"},
        {"a sole blocker saves its hour again", {{1, "06:15", 5}}, {5}, 1, 1, "06:15", nullptr, true,
         "1:1:06:15:5 2:0:-:-", "5@06:15 7@00:00"},
        {"the job removed outside", {{1, "06:15", 5}, {2, "06:15", 5}}, {}, 2, 1, "06:15", nullptr, true,
         "1:1:06:15:8 2:1:06:15:8", "7@00:00 8@06:15+1"},
        {"the last blocker switches off", {{1, "06:15", 5}}, {5}, 1, 0, nullptr, nullptr, true,
         "1:0:06:15:- 2:0:-:-", "7@00:00"},
        {"one of two switches off", {{1, "06:15", 5}, {2, "06:15", 5}}, {5}, 1, 0, nullptr, nullptr, true,
         "1:0:06:15:5 2:1:06:15:5", "5@06:15 7@00:00"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        // Also brings the scheduler back to job 7 alone, so that each case that makes a job can
        // expect number 8 again.
        testsupport::testDatabase().execFile("tests/fixtures/parametros/parametros.sql");
        for (const Bloqueia& b : c.antes)
            library->exec(QStringLiteral("UPDATE orven_pcp.parametros SET bloqueio_produtos_inativos = %1,"
                                         " hora_bloqueio_produto = %2, numero_job_bloqueio_produto = %3"
                                         " WHERE codigo_empresa = %4")
                              .arg(b.job ? 1 : 0)
                              .arg(fracao(b.hora))
                              .arg(b.job ? QString::number(b.job) : QStringLiteral("NULL"))
                              .arg(b.empresa));
        // Jobs are made apart from the rows, so a case can have rows that name job 5 while no such
        // job exists. The first run is set to today, without the "+1" mark, so a job that was kept
        // can be told from one made anew, which starts tomorrow.
        for (int job : c.jobsVivos)
            library->exec(
                QStringLiteral("SELECT pkg_notificacao.criar_job_notificacao(%1,"
                               " date_trunc('day', orven.server_clock()) + interval '06:15', 'x', 'y')")
                    .arg(job));
        // Opened only after the rows and jobs are in place, as the list does not show later
        // changes made by SQL.
        abreLista();
        // Company 3 has no row yet. An insert fills in company 1, so the code is replaced, and the
        // reversal motive is set because a save without it is refused.
        if (c.empresa == 3) {
            lista().insert();
            campo("CODIGO_EMPRESA").setValue(3);
            campo("ID_MOTIVO_ESTORNO").setValue(1);
        } else {
            edita(c.empresa);
        }
        TF_ParametroDetalhe* janela = detalhe();
        bloqueio(lista(), c.bloqueia, c.hora);

        // The answer is set only where a question is expected; in the other cases the check below
        // that nothing was shown catches an unexpected one.
        testsupport::ModalAnswers answers(c.resposta
                                              ? testsupport::pressButtons({QString::fromUtf8(c.resposta)})
                                              : testsupport::pressButtons());
        // Answering No ends the save with Abort, and the rows and the jobs must then be as they
        // were before it.
        if (c.grava)
            EXPECT_NO_THROW(janela->Grava()) << c.caso;
        else
            EXPECT_THROW(janela->Grava(), db::Abort) << c.caso;
        // The question names the hour the job has now, 06:15, and not the 07:30 being saved.
        if (c.resposta)
            EXPECT_EQ(answers.texts(),
                      QStringList{QStringLiteral("Atenção! Já existe um outro JOB cadastrado no "
                                                 "horário: 06:15  , deseja realmente alterar o "
                                                 "horário do JOB?")})
                << c.caso;
        else
            EXPECT_TRUE(answers.shown.empty()) << c.caso;
        EXPECT_EQ(linhas().toStdString(), c.linhas) << c.caso;
        EXPECT_EQ(catalogo().toStdString(), c.catalogo) << c.caso;
    }
}

TEST_F(Parametro, AFailedSaveTakesBackTheJobAndTheHoursOfTheOtherCompanies)
{
    // Company 2 blocks at 06:15 through job 5, so a save of company 1 at another hour has to
    // change both the job and company 2's row.
    library->exec(
        "UPDATE orven_pcp.parametros SET bloqueio_produtos_inativos = 1, numero_job_bloqueio_produto = 5,"
        " hora_bloqueio_produto = " +
        fracao("06:15") + " WHERE codigo_empresa = 2");
    library->exec(QStringLiteral("SELECT pkg_notificacao.criar_job_notificacao(5,"
                                 " date_trunc('day', orven.server_clock()) + interval '06:15', 'x', 'y')"));
    abreLista();
    edita(1);
    TF_ParametroDetalhe* janela = detalhe();
    bloqueio(lista(), 1, "07:30");
    // 31 characters are more than the column takes, so the database refuses company 1's own row.
    campo("MASCARA_CODIGO_RASTREABILIDADE").setValue(QString(31, QLatin1Char('X')));

    testsupport::ModalAnswers answers(testsupport::pressButtons({QStringLiteral("&Sim")}));
    // A DatabaseError and not an Abort: no rule of the window stops this save, the write itself
    // fails after the question was answered with Yes.
    EXPECT_THROW(janela->Grava(), db::DatabaseError);
    EXPECT_EQ(answers.shown.size(), 1u);
    // Company 2 is back at 06:15 with job 5, and no job 8 is left. The job change, the other
    // companies' rows and the saved row must therefore succeed or be undone together; committing
    // any of them earlier breaks this.
    EXPECT_EQ(linhas(), QStringLiteral("1:0:-:- 2:1:06:15:5"));
    EXPECT_EQ(catalogo(), QStringLiteral("5@06:15 7@00:00"));
    // The row is still being edited, so the text can be shortened and the save tried again.
    EXPECT_EQ(lista().state(), db::DataSetState::Edit);
}

} // namespace
