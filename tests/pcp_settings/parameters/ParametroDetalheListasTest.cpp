/*
 * Drives the lists inside the parameter detail window: release and reversal users, pallet users,
 * return products, label numbers and quarter-label products, plus its SQL editors. A test opens
 * the window for a company, queues answers for the modal dialogs that a click will open, clicks,
 * and then reads the stored rows with SQL. The lists write to their own tables at once, while the
 * parameter row waits for its save, and many tests turn on that difference. The window and the
 * list behind it are reached through globals, so tests that loop over cases delete the window and
 * cancel the list's edit before the next round.
 */
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "../OutroUsuario.h"
#include "C_PesquisaGlobal5.h"
#include "ModalAnswers.h"
#include "ParametroFixture.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "grid/Grid.h"
#include "parameters/U_ParametroSQL.h"
#include "parameters/U_ParametroSQLEtiquetaTendal.h"
#include "ui/Application.h"

namespace {

// Adds to the base fixture the rows of the lists and short text forms of the stored tables, so
// that a test can compare a whole list with one string.
class ParametroDetalheListas : public ParametroFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, and the script with the list rows is run on top of it.
        ParametroFixture::SetUp();
        testsupport::testDatabase().execFile("tests/fixtures/parametros/listas.sql");
    }

    /// An answer for the search dialog: keeps what column `coluna` lists in `listados`, then picks the row
    /// whose `coluna` holds `valor` with OK, or cancels when `valor` is empty.
    static testsupport::ModalAnswers::Answer escolhe(const QString& coluna, const QString& valor,
                                                     QStringList* listados = nullptr)
    {
        // Captures by value, since the answer runs after this function has returned. `listados` is
        // a bare pointer, so the caller's list has to outlive the dialog. The search dialog is
        // looked up when the answer runs, as it does not exist earlier.
        return [=](QWidget*) {
            db::Query& linhas = *F_PesquisaGlobal5->Query;
            // Without a `listados` the condition fails at once and the rows are not walked.
            for (linhas.first(); listados && !linhas.eof(); linhas.next())
                listados->append(linhas.fieldByName(coluna).asString());
            // A value that is not listed cancels as well, so the dialog is closed in either case
            // and the test fails later on the rows it expected.
            if (!valor.isEmpty() && linhas.locate(coluna, {valor}))
                F_PesquisaGlobal5->B_OK->click();
            else
                F_PesquisaGlobal5->B_Cancela->click();
        };
    }

    /// One line per stored row of `sql`'s single text column, in its order.
    static QString linhas(const QString& sql)
    {
        // `sql` must give one text column, since it is named x(t) here. Two rows come back as
        // "ana,A | bruno,A" and no rows as an empty text. A null row would vanish from the string,
        // which is why the callers build their lines with concat_ws or filter them.
        return texto(QStringLiteral("SELECT string_agg(t, ' | ') FROM (%1) x(t)").arg(sql));
    }
    // Reversal users as "user,permission,reading", in the order of the row ids.
    static QString estornos(int empresa)
    {
        return linhas(QStringLiteral("SELECT concat_ws(',', usuario, tipo_permissao_estorno, forma_leitura)"
                                     " FROM orven_pcp.parametro_usuario_estorno WHERE codigo_empresa = %1"
                                     " ORDER BY id_parametro_usuario_estorno")
                          .arg(empresa));
    }
    // Release users as "user,permission". A missing user is written as '-', because concat_ws
    // would skip it and a row stored without a user could go unnoticed.
    static QString liberacoes(int empresa)
    {
        return linhas(QStringLiteral("SELECT concat_ws(',', coalesce(usuario, '-'), tipo_permissao)"
                                     " FROM orven_pcp.parametro_usuario_liberacao WHERE codigo_empresa = %1"
                                     " ORDER BY id_parametro_usuario_liberacao")
                          .arg(empresa));
    }
    // Takes the key of the parameter row, not the company as the two helpers above do.
    static QString retornos(int idParametros)
    {
        return linhas(
            QStringLiteral("SELECT concat_ws(',', sequencial_produto, tipo_peca_retorno,"
                           " retorno_mp_etiqueta_por_peca) FROM orven_pcp.parametros_produto_retorno"
                           " WHERE id_parametros = %1 ORDER BY sequencial_produto")
                .arg(idParametros));
    }
    // Reads the label numbers of all companies, so a row written under a wrong company shows up
    // too. A null mark reads as '-', apart from 0.
    static QString etiquetas()
    {
        return linhas(
            QStringLiteral("SELECT concat_ws(',', codigo_empresa, empresa, coalesce(imprime_empresa::text,"
                           " '-')) FROM orven_pcp.parametro_numero_etiqueta"
                           " ORDER BY id_parametro_numero_etiqueta"));
    }
    static void exec(const QString& sql) { library->exec(sql); }

    /// Company 1's label numbers "EMPRESA,FORMATO,MARCA" by company text.
    static QString numeros()
    {
        // Sorted by the company text and not by id, so the position of an added row depends on its
        // name: NOVA comes after FVV2.
        return linhas(QStringLiteral(
            "SELECT concat_ws(',', empresa, coalesce(formato_numero_caixa, '-'), "
            "coalesce(imprime_empresa::text,"
            " '-')) FROM orven_pcp.parametro_numero_etiqueta WHERE codigo_empresa = 1 ORDER BY empresa"));
    }

    /// The detail window of company 1, with the numbers FVV and FVV2, on page "Etiquetas" at FVV2.
    TF_ParametroDetalhe* abreEtiquetas()
    {
        // Replaces whatever label numbers the script left, so that both rows and their grid
        // positions are known.
        exec("DELETE FROM orven_pcp.parametro_numero_etiqueta;"
             "INSERT INTO orven_pcp.parametro_numero_etiqueta VALUES (901, 1, 'FVV', '000000000', 1, '1'),"
             " (902, 1, 'FVV2', '0000000', 0, '500000')");
        TF_ParametroDetalhe* janela = abre(1);
        // The page has to be in front before the click, whose position is taken from the grid as
        // it is laid out.
        janela->PageControl1->setCurrentWidget(janela->TabEtiquetas);
        QTableView* vista = janela->DBGrid2->view();
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {},
                          vista->visualRect(vista->model()->index(1, 0)).center());
        // Confirms that the click on the second row moved the query as well, since the buttons and
        // the typing that follow work on its current row.
        EXPECT_EQ(janela->qryParametroEtiqueta.fieldByName(QStringLiteral("empresa")).asString(),
                  QStringLiteral("FVV2"));
        return janela;
    }

    /// Types `texto` into the label-number cell of column `coluna` of the current row as a user does: F2
    /// opens its editor, the keys replace its text, Enter (with `enter`) stores it.
    static void digitaNumero(TF_ParametroDetalhe& janela, int coluna, const QString& texto, bool enter = true)
    {
        grid::Grid* grade = janela.DBGrid2;
        grade->setFocusedColumn(coluna);
        QTest::keyClick(grade->view(), Qt::Key_F2);
        QWidget* editor = grade->activeEditor();
        // This leaves the helper and not the test. A cell that does not open is reported here, and
        // the caller's later checks will fail too.
        ASSERT_TRUE(editor);
        // Selects the old text so that the typed keys replace it; otherwise "11111" could be added
        // to the "0000000" already there.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, texto);
        // Without Enter the text is still in the open editor and has not reached the field, the
        // state from which a save has to fetch it.
        if (enter)
            QTest::keyClick(editor, Qt::Key_Return);
    }
};

// Adds one row to each of five lists, then leaves the window and declines to save the parameter
// row. The list rows must stay although the row's own change is dropped.
TEST_F(ParametroDetalheListas, RowsWrittenByEachListStayWhenTheParameterRowIsLeftUnsaved)
{
    TF_ParametroDetalhe* janela = abre(1);
    {
        // Four searches serve five clicks: adding a release row opens none, and its user is chosen
        // by the cell button that follows. The answers are used in the order release, reversal,
        // pallet users, return product.
        testsupport::ModalAnswers pesquisas(testsupport::inOrder({
            escolhe(QStringLiteral("Usuário"), QStringLiteral("bruno")),
            escolhe(QStringLiteral("Usuário"), QStringLiteral("bruno")),
            escolhe(QStringLiteral("Usuário"), QStringLiteral("bruno")),
            escolhe(QStringLiteral("Código"), QStringLiteral("11")),
        }));
        janela->btnAddPermissoes->click();
        janela->cxGridPermissaoUsuarioColumn1PropertiesButtonClick();
        janela->SpeedButton7->click();
        janela->btnIncluirUsuarioAlterarComportamentoClick();
        janela->SpeedButton17->click();
    }
    // On an empty list this button appends nothing, so the label number is appended through the
    // query below.
    janela->SpeedButton27->click();
    janela->qryParametroEtiqueta.append();
    janela->qryParametroEtiqueta.fieldByName(QStringLiteral("empresa")).setValue(QStringLiteral("FU"));
    janela->qryParametroEtiqueta.fieldByName(QStringLiteral("imprime_empresa")).setValue(1);
    janela->qryParametroEtiqueta.post();
    // An unsaved change of the parameter row, there to make leaving ask whether to save.
    campo("TARA_GANCHEIRA").setValue(9);
    {
        testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Não")}));
        janela->B_Sair->click();
    }
    EXPECT_TRUE(reported.empty()) << reported.front();
    // Still the stored 0: the 9 was given up with the answer No.
    EXPECT_EQ(texto("SELECT tara_gancheira FROM orven_pcp.parametros WHERE codigo_empresa = 1"), "0");
    EXPECT_EQ(liberacoes(1), QStringLiteral("ana,A | bruno,A"));
    EXPECT_EQ(estornos(1), QStringLiteral("ana,T,A | bruno,T,L"));
    EXPECT_EQ(
        linhas("SELECT concat_ws(',', codigo_empresa, usuario) FROM orven_pcp.parametros_usuario_pallet"),
        QStringLiteral("1,bruno"));
    EXPECT_EQ(retornos(1), QStringLiteral("11,1,0"));
    EXPECT_EQ(etiquetas(), QStringLiteral("1,FU,1"));
}

TEST_F(ParametroDetalheListas, LabelNumbersStartByTypingAndTheirMarkTogglesAtOnce)
{
    TF_ParametroDetalhe* janela = abre(1);
    janela->PageControl1->setCurrentWidget(janela->TabEtiquetas);
    grid::Grid* grade = janela->DBGrid2;
    janela->SpeedButton27->click();
    // The first number of an empty list is begun by typing into the grid, not by the button.
    EXPECT_EQ(janela->qryParametroEtiqueta.state(), db::DataSetState::Browse)
        << "an empty list appends nothing";
    EXPECT_EQ(janela->qryParametroEtiqueta.recordCount(), 0);
    QTest::keyClick(grade->view(), Qt::Key_F);
    EXPECT_EQ(janela->qryParametroEtiqueta.state(), db::DataSetState::Insert) << "typing started a row";
    janela->qryParametroEtiqueta.fieldByName(QStringLiteral("empresa")).setValue(QStringLiteral("FU"));
    janela->qryParametroEtiqueta.post();
    // The mark was not given a value and is stored as null, shown as '-'.
    EXPECT_EQ(etiquetas(), QStringLiteral("1,FU,-"));

    // An empty mark is not toggled; a set one is, by a click and by the space bar, each written at once.
    const QModelIndex marca = grade->view()->model()->index(0, 2);
    // Column 2 of the first row holds the mark. The point is computed once and used again after
    // the query is reopened, as the list still has the same single row.
    const QPoint centro = grade->view()->visualRect(marca).center();
    QTest::mouseClick(grade->view()->viewport(), Qt::LeftButton, {}, centro);
    EXPECT_EQ(etiquetas(), QStringLiteral("1,FU,-"));
    // Sets the mark behind the query's back, so the query has to be reopened before a click can
    // find a 0 to toggle.
    exec("UPDATE orven_pcp.parametro_numero_etiqueta SET imprime_empresa = 0");
    janela->qryParametroEtiqueta.close();
    janela->qryParametroEtiqueta.open();
    QTest::mouseClick(grade->view()->viewport(), Qt::LeftButton, {}, centro);
    EXPECT_EQ(etiquetas(), QStringLiteral("1,FU,1"));
    // The space bar acts on the focused column, so the mark column gets the focus first. The click
    // took the mark from 0 to 1, and this key takes it back to 0.
    grade->setFocusedColumn(2);
    QTest::keyClick(grade->view(), Qt::Key_Space);
    EXPECT_EQ(etiquetas(), QStringLiteral("1,FU,0"));
    // Browse shows that each toggle was posted and that no edit was left open.
    EXPECT_EQ(janela->qryParametroEtiqueta.state(), db::DataSetState::Browse);

    // A second number is appended; the delete asks first and writes at once.
    janela->SpeedButton27->click();
    // With a row in the list the same button does append, unlike on the empty list above.
    EXPECT_EQ(janela->qryParametroEtiqueta.state(), db::DataSetState::Insert);
    janela->qryParametroEtiqueta.cancel();
    testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Sim")}));
    janela->SpeedButton29->click();
    EXPECT_EQ(pergunta.texts(), QStringList{QStringLiteral("Deseja excluir o registro ?")});
    EXPECT_EQ(etiquetas(), QString());
    EXPECT_TRUE(reported.empty()) << reported.front();
}

// A write the database refuses (a text longer than its column) is shown, and the list shows what is stored.
TEST_F(ParametroDetalheListas, ARefusedListWriteLeavesTheListAsStored)
{
    exec("INSERT INTO orven_pcp.parametro_numero_etiqueta VALUES (1, 1, 'FU', NULL, 1, NULL)");
    TF_ParametroDetalhe* janela = abre(1);
    db::Query& numeros = janela->qryParametroEtiqueta;
    numeros.edit();
    // 21 characters exceed the column, so the refusal comes from the database and not from a check
    // in the window.
    numeros.fieldByName(QStringLiteral("empresa")).setValue(QString(21, QLatin1Char('X')));
    // post() is called from the test and not from an event handler, so guard() stands in for the
    // application and passes the exception to the handler that fills `reported`.
    ui::guard([&] { numeros.post(); });
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported.front().find("too long"), std::string::npos) << reported.front();
    // The query has left editing and shows the stored FU again, so the refused text does not
    // linger in the list.
    EXPECT_EQ(numeros.state(), db::DataSetState::Browse);
    EXPECT_EQ(numeros.fieldByName(QStringLiteral("empresa")).asString(), QStringLiteral("FU"));
    EXPECT_EQ(etiquetas(), QStringLiteral("1,FU,1"));
}

// Compares the two ways to choose a reversal user. Both searches are cancelled after their rows
// have been noted, so just the side effects of opening them remain: the parameter row is saved
// first and then put back into editing.
TEST_F(ParametroDetalheListas, ReversalAddSavesTheRowFirstAndOffersActiveEmployeesOnly)
{
    TF_ParametroDetalhe* janela = abre(1);
    QStringList botao;
    QStringList celula;
    {
        testsupport::ModalAnswers pesquisas(testsupport::inOrder({
            escolhe(QStringLiteral("Usuário"), {}, &botao),
            escolhe(QStringLiteral("Usuário"), {}, &celula),
        }));
        // A pending change that the add has to save before it searches; the stored 4 below is the
        // proof.
        campo("TARA_GANCHEIRA").setValue(4);
        janela->SpeedButton7->click();
        janela->View_EstornoProducaoUSUARIOPropertiesButtonClick();
    }
    EXPECT_EQ(texto("SELECT tara_gancheira FROM orven_pcp.parametros WHERE codigo_empresa = 1"), "4");
    EXPECT_EQ(lista().state(), db::DataSetState::Edit) << "put back into editing";
    // The add button's search lists bruno alone, while the cell's search also lists carla. The
    // second list is sorted because its order is not under test.
    EXPECT_EQ(botao, QStringList{QStringLiteral("bruno")});
    celula.sort();
    EXPECT_EQ(celula, (QStringList{QStringLiteral("bruno"), QStringLiteral("carla")}));
    EXPECT_EQ(janela->Q_PermissoesEstornoProducao.state(), db::DataSetState::Browse)
        << "cancelled cell search";
    EXPECT_EQ(estornos(1), QStringLiteral("ana,T,A"));

    // A save rule that refuses ends the add before the search.
    campo("RECEPCAO_ENTRADA").setValue(2);
    testsupport::ModalAnswers aviso(testsupport::pressButtons());
    janela->SpeedButton7->click();
    EXPECT_EQ(aviso.names().size(), 1);
    EXPECT_FALSE(aviso.names().contains(QStringLiteral("F_PesquisaGlobal5")));
    EXPECT_EQ(estornos(1), QStringLiteral("ana,T,A"));
}

// The empty row goes whichever way it is posted; moving to another row lands on the row chosen.
TEST_F(ParametroDetalheListas, ACancelledReleaseSearchLeavesARowThatIsNeverWrittenWithoutAUser)
{
    struct Caso {
        const char* como;
        std::function<void(TF_ParametroDetalhe&)> posta;
    };
    // Each entry posts the empty row in another way: the save button posts it on its way to saving
    // the window, and choosing another row posts it by leaving it.
    const Caso casos[] = {
        {"&Grava", [](TF_ParametroDetalhe& j) { j.B_Grava->click(); }},
        {"another row",
         [](TF_ParametroDetalhe& j) {
             // The empty row was inserted above ana, so ana is at index 1. Once the empty row is
             // gone she is the single record at index 0, and both the query and the grid must
             // stand on her.
             QTableView* vista = j.cxGridPermissaoUsuario->view();
             vista->setCurrentIndex(vista->model()->index(1, 0));
             // The list settles through the event queue after the move, so pending events are
             // handled before it is checked.
             QApplication::processEvents();
             EXPECT_EQ(j.Q_Permissoes.state(), db::DataSetState::Browse);
             EXPECT_EQ(j.Q_Permissoes.recordCount(), 1);
             EXPECT_EQ(j.Q_Permissoes.fieldByName(QStringLiteral("USUARIO")).asString(),
                       QStringLiteral("ana"));
             EXPECT_EQ(vista->currentIndex().row(), 0);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        TF_ParametroDetalhe* janela = abre(1);
        {
            testsupport::ModalAnswers pesquisa(escolhe(QStringLiteral("Usuário"), {}));
            janela->cxGridPermissaoUsuarioColumn1PropertiesButtonClick();
        }
        // Cancelling the search does not remove the row, since the user may still type a login
        // into it.
        EXPECT_EQ(janela->Q_Permissoes.state(), db::DataSetState::Insert) << "the row stays for typing";
        c.posta(*janela);
        EXPECT_TRUE(reported.empty()) << reported.front();
        EXPECT_EQ(liberacoes(1), QStringLiteral("ana,A"));
        // The window is deleted and the list's edit cancelled, so that the next case opens a new
        // window on a row that is not being edited.
        delete F_ParametroDetalhe;
        lista().cancel();
    }
}

TEST_F(ParametroDetalheListas, AUserTypedIntoACellMustBeAnUnlistedLogin)
{
    struct Caso {
        const char* digitado;
        bool aceito;
    };
    // bruno and carla exist and are not listed; ana is listed in both grids already, and ninguem
    // is no employee. The last text must be compared as a plain login, as spliced into a condition
    // it would match every row.
    const Caso casos[] = {
        {"bruno", true}, {"carla", true}, {"ana", false}, {"ninguem", false}, {"x' or '1'='1", false},
    };
    for (const Caso& c : casos) {
        // The release and the reversal grid have validations of their own, and both must give the
        // same verdict and message.
        for (bool estorno : {false, true}) {
            SCOPED_TRACE(std::string(c.digitado) + (estorno ? " reversal" : " release"));
            TF_ParametroDetalhe* janela = abre(1);
            grid::Grid* grade = estorno ? janela->View_EstornoProducao : janela->cxGridPermissaoUsuario;
            db::Query& q = estorno ? janela->Q_PermissoesEstornoProducao : janela->Q_Permissoes;
            q.insert();
            QVariant valor = QString::fromUtf8(c.digitado);
            QString erro;
            bool recusado = false;
            // Calls the validation of the user column directly, without an editor. It reports
            // through `erro` and `recusado`, and nothing is put into the field, so an accepted
            // value is set by hand below.
            grade->column(0).onValidate(grade->column(0), valor, erro, recusado);
            EXPECT_EQ(recusado, !c.aceito);
            EXPECT_EQ(erro,
                      c.aceito ? QString() : QStringLiteral("Usuário não encontrado ou já cadastrado!"));
            if (!recusado)
                q.fieldByName(QStringLiteral("USUARIO")).setValue(valor);
            // Leaving writes the pending row. After a refusal the row has no user and must not be
            // stored.
            janela->B_Sair->click();
            const QString gravados = estorno ? estornos(1) : liberacoes(1);
            // Counts occurrences in the stored list: an accepted user appears once, and a refused
            // one not at all, except ana, whose single row comes from the fixture and must not be
            // doubled.
            EXPECT_EQ(gravados.count(QString::fromUtf8(c.digitado)),
                      c.aceito || c.digitado == std::string("ana"))
                << gravados.toStdString();
            // Takes out the users just added, so that the next case finds bruno and carla unlisted
            // again.
            exec("DELETE FROM orven_pcp.parametro_usuario_liberacao WHERE usuario <> 'ana';"
                 "DELETE FROM orven_pcp.parametro_usuario_estorno WHERE usuario <> 'ana'");
            delete F_ParametroDetalhe;
            lista().cancel();
        }
    }
}

// The row is neither posted nor searched for, just filled in. Leaving the window has to post it,
// with the chosen D and not the usual A.
TEST_F(ParametroDetalheListas, SairWritesAPendingReleaseRow)
{
    TF_ParametroDetalhe* janela = abre(1);
    janela->Q_Permissoes.insert();
    janela->Q_Permissoes.fieldByName(QStringLiteral("USUARIO")).setValue(QStringLiteral("bruno"));
    janela->Q_Permissoes.fieldByName(QStringLiteral("TIPO_PERMISSAO")).setValue(QStringLiteral("D"));
    janela->B_Sair->click();
    EXPECT_EQ(liberacoes(1), QStringLiteral("ana,A | bruno,D"));
}

// A label number changed ("Modifica") or added ("Adiciona") and typed into, still on its row, is written by
// "&Grava", "&Sair", the window's close and "&Novo" as typed, also while its cell is still being typed into
// (no Enter yet).
TEST_F(ParametroDetalheListas, EverySaveAndCloseWritesTheLabelNumberBeingTyped)
{
    // The ways out of a typed row: three buttons and the window's own close.
    enum Caminho { Grava, Sair, Fecha, Novo };
    struct Caso {
        const char* nome;
        bool adiciona;
        int coluna;
        const char* digitado;
        bool enter;
        Caminho caminho;
        const char* gravados;
    };
    // In the first outcome the format of FVV2 goes from 0000000 to 11111 and its mark stays 0. In
    // the second a row NOVA joins, with its format and mark still null, and FVV2 is unchanged.
    const char* mudado = "FVV,000000000,1 | FVV2,11111,0";
    const char* novo = "FVV,000000000,1 | FVV2,0000000,0 | NOVA,-,-";
    const Caso casos[] = {
        {"changed, &Grava", false, 1, "11111", true, Grava, mudado},
        {"changed, &Sair", false, 1, "11111", true, Sair, mudado},
        {"changed, no Enter, &Grava", false, 1, "11111", false, Grava, mudado},
        {"changed, no Enter, &Sair", false, 1, "11111", false, Sair, mudado},
        {"changed, the window's close", false, 1, "11111", true, Fecha, mudado},
        {"changed, no Enter, &Novo", false, 1, "11111", false, Novo, mudado},
        {"added, &Grava", true, 0, "NOVA", true, Grava, novo},
        {"added, no Enter, &Sair", true, 0, "NOVA", false, Sair, novo},
        {"added, no Enter, the window's close", true, 0, "NOVA", false, Fecha, novo},
        {"added, &Novo", true, 0, "NOVA", true, Novo, novo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TF_ParametroDetalhe* janela = abreEtiquetas();
        // The click must come before the typing: one button appends a row and the other puts the
        // current one, FVV2, into editing.
        QTest::mouseClick(c.adiciona ? janela->SpeedButton27 : janela->SpeedButton28, Qt::LeftButton);
        digitaNumero(*janela, c.coluna, QString::fromUtf8(c.digitado), c.enter);
        // close() takes the path of the window frame's own button, which does not pass through a
        // click on one of the form's buttons.
        if (c.caminho == Fecha)
            janela->close();
        else
            QTest::mouseClick(c.caminho == Grava  ? janela->B_Grava
                              : c.caminho == Sair ? janela->B_Sair
                                                  : janela->B_Novo,
                              Qt::LeftButton);
        EXPECT_TRUE(reported.empty()) << reported.front();
        // After "&Novo" the window stays open for a further record; the other three ways close it.
        EXPECT_EQ(janela->isVisible(), c.caminho == Novo);
        EXPECT_EQ(numeros(), QString::fromUtf8(c.gravados));
        delete F_ParametroDetalhe;
        lista().cancel();
    }
}

// A label number that the database refuses (a mark other than 0 or 1) is shown, and stops "&Grava": the
// parameter row is not saved and the window stays open.
TEST_F(ParametroDetalheListas, ARefusedLabelNumberStopsGrava)
{
    TF_ParametroDetalhe* janela = abreEtiquetas();
    QTest::mouseClick(janela->SpeedButton27, Qt::LeftButton);
    // Gives the parameter row a change of its own, so that the stored 0 below shows that it was
    // not saved either.
    campo("TARA_GANCHEIRA").setValue(7);
    // Column 2 is the mark, for which the table's check constraint refuses 7. The refusal comes
    // when "&Grava" posts the row, not while typing.
    digitaNumero(*janela, 2, QStringLiteral("7"));
    QTest::mouseClick(janela->B_Grava, Qt::LeftButton);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported.front().find("check"), std::string::npos) << reported.front();
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(texto("SELECT tara_gancheira FROM orven_pcp.parametros WHERE codigo_empresa = 1"), "0");
    // The refused row is not stored, and the two existing numbers are as they were.
    EXPECT_EQ(numeros(), QStringLiteral("FVV,000000000,1 | FVV2,0000000,0"));
}

// Adds each product to an empty return list and checks the piece kind stored with it: 3 for
// product 12 and 1 for the others. The label flag starts at 0.
TEST_F(ParametroDetalheListas, AReturnProductTakesItsPieceKindOrHindquarter)
{
    struct Caso {
        const char* produto;
        const char* gravado;
    };
    const Caso casos[] = {{"11", "11,1,0"}, {"12", "12,3,0"}, {"13", "13,1,0"}, {"14", "14,1,0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produto);
        TF_ParametroDetalhe* janela = abre(2);
        QStringList oferecidos;
        {
            testsupport::ModalAnswers pesquisa(
                escolhe(QStringLiteral("Código"), QString::fromLatin1(c.produto), &oferecidos));
            janela->SpeedButton17->click();
        }
        // The offered rows are noted before the choice is made, so this checks the filter of the
        // search and not just the product picked.
        EXPECT_FALSE(oferecidos.contains(QStringLiteral("15"))) << "another classification";
        EXPECT_EQ(retornos(2), QString::fromLatin1(c.gravado));
        // The new row must show its product's description at once, without the window being
        // reopened.
        EXPECT_EQ(
            janela->Q_ProdutosRetornoMP.fieldByName(QStringLiteral("descricao_produto")).asString().isEmpty(),
            false);
        // The list is emptied because every case adds to the same parameter row and expects its
        // product to stand alone.
        exec("DELETE FROM orven_pcp.parametros_produto_retorno");
        delete F_ParametroDetalhe;
        lista().cancel();
    }
}

TEST_F(ParametroDetalheListas, AReturnProductOfANewRowSavesTheRowFirst)
{
    // Company 0 opens the window on a new row, which has its key already but is not stored yet.
    TF_ParametroDetalhe* janela = abre(0);
    campo("CODIGO_EMPRESA").setValue(3);
    campo("ID_MOTIVO_ESTORNO").setValue(1);
    // Kept as text now, because after the save it is the way to find the new row and its products
    // in the database.
    const QString id = campo("ID_PARAMETROS").asDecimalText();
    {
        testsupport::ModalAnswers pesquisa(escolhe(QStringLiteral("Código"), QStringLiteral("12")));
        janela->SpeedButton17->click();
    }
    EXPECT_TRUE(reported.empty()) << reported.front();
    // The product refers to the parameter row, so choosing one has to store that row first, with
    // company 3.
    EXPECT_EQ(texto(QStringLiteral("SELECT codigo_empresa FROM orven_pcp.parametros WHERE id_parametros = %1")
                        .arg(id)),
              "3");
    EXPECT_EQ(retornos(id.toInt()), QStringLiteral("12,3,0"));
    // Its kind and its labels change in the grid, each written at once; a delete asks and writes.
    janela->Q_ProdutosRetornoMP.edit();
    // The change goes through the query, as the grid's would, and post() alone must write it,
    // without a save of the window.
    janela->Q_ProdutosRetornoMP.fieldByName(QStringLiteral("RETORNO_MP_ETIQUETA_POR_PECA")).setValue(1);
    janela->Q_ProdutosRetornoMP.post();
    EXPECT_EQ(retornos(id.toInt()), QStringLiteral("12,3,1"));
    testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Sim")}));
    janela->bExcluirProdutoRetornoMP->click();
    EXPECT_EQ(pergunta.texts(), QStringList{QStringLiteral("Deseja excluir o registro?")});
    EXPECT_EQ(retornos(id.toInt()), QString());
}

TEST_F(ParametroDetalheListas, QuarterLabelProductsAreAddedAndClearedTogether)
{
    // Set before the window is opened, so that it starts from a parameter row that uses the
    // quarter-label list.
    exec("UPDATE orven_pcp.parametros SET imprime_etiq_estoque_quartos = 2 WHERE codigo_empresa = 1");
    abreLista();
    TF_ParametroDetalhe* janela = abre(1);
    // These products are kept as a mark on the product itself and not in a table of the
    // parameters, so the check reads the product table.
    const auto marcados = [] {
        return linhas("SELECT codigo_produto FROM orven_ven.produto WHERE imprime_etiqueta_quarteio = 1"
                      " ORDER BY codigo_produto");
    };
    {
        testsupport::ModalAnswers pesquisa(escolhe(QStringLiteral("Código"), QStringLiteral("11")));
        janela->btnInserirProdutoImp->click();
    }
    // Products 13, 14 and 15 are marked by the fixture, and 11 joins them through the search.
    EXPECT_EQ(marcados(), QStringLiteral("11 | 13 | 14 | 15"));
    EXPECT_EQ(janela->Q_ProdutoImpressao.recordCount(), 4);
    QTableView* vista = janela->grdProdutosImpressoes->view();
    // Starts from no selection, then takes two rows that are not adjacent, so the delete must
    // follow the selection and not a range or the current row.
    vista->selectionModel()->clearSelection();
    for (int linha : {0, 2})
        vista->selectionModel()->select(vista->model()->index(linha, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The codes are read from the grid before the delete, so the test does not depend on the order
    // in which the products are listed, and the rows can no longer be read afterwards.
    const QStringList escolhidos = {janela->grdProdutosImpressoes->cellText(0, 0),
                                    janela->grdProdutosImpressoes->cellText(2, 0)};
    testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Sim")}));
    janela->btnExcluirProdutoImp->click();
    QStringList restantes = {"11", "13", "14", "15"};
    for (const QString& c : escolhidos)
        restantes.removeAll(c);
    EXPECT_EQ(marcados(), restantes.join(QStringLiteral(" | ")));
    EXPECT_EQ(janela->Q_ProdutoImpressao.recordCount(), 2);
}

// A user or a product chosen in a list's search that another user deletes meanwhile is told as that user's
// change and no list is written: deleted while the search lists it, or held deleted until the list's write
// waits for it.
TEST_F(ParametroDetalheListas, AChoiceAnotherUserDeletedIsToldAndNoListIsWritten)
{
    exec("UPDATE orven_pcp.parametros SET imprime_etiq_estoque_quartos = 2 WHERE codigo_empresa = 1");
    const std::string bruno = "DELETE FROM orven_rh.funcionario WHERE username = 'bruno'";
    // One way to choose from a search: the action that opens it, the column and value to pick, and
    // the statement with which the other user deletes that very row.
    struct Caso {
        const char* lista;
        std::function<void(TF_ParametroDetalhe&)> escolhe;
        const char* coluna;
        const char* valor;
        std::string apaga;
    };
    const Caso casos[] = {
        {"release, cell",
         [](TF_ParametroDetalhe& j) { j.cxGridPermissaoUsuarioColumn1PropertiesButtonClick(); }, "Usuário",
         "bruno", bruno},
        {"reversal, add", [](TF_ParametroDetalhe& j) { j.SpeedButton7->click(); }, "Usuário", "bruno", bruno},
        {"reversal, cell",
         [](TF_ParametroDetalhe& j) { j.View_EstornoProducaoUSUARIOPropertiesButtonClick(); }, "Usuário",
         "bruno", bruno},
        {"pallet users", [](TF_ParametroDetalhe& j) { j.btnIncluirUsuarioAlterarComportamentoClick(); },
         "Usuário", "bruno", bruno},
        {"return products", [](TF_ParametroDetalhe& j) { j.SpeedButton17->click(); }, "Código", "11",
         "DELETE FROM orven_ven.produto WHERE sequencial_produto = 11"},
        {"quarter-label products", [](TF_ParametroDetalhe& j) { j.btnInserirProdutoImp->click(); }, "Código",
         "12", "DELETE FROM orven_ven.produto WHERE sequencial_produto = 12"},
    };
    // Joins the content of all the lists into one text, so a case also fails if its action writes
    // to a list other than its own.
    const auto listas = [] {
        return linhas(
            "SELECT concat_ws(',', codigo_empresa, usuario) FROM orven_pcp.parametro_usuario_liberacao"
            " UNION ALL SELECT concat_ws(',', codigo_empresa, usuario)"
            " FROM orven_pcp.parametro_usuario_estorno"
            " UNION ALL SELECT concat_ws(',', codigo_empresa, usuario)"
            " FROM orven_pcp.parametros_usuario_pallet"
            " UNION ALL SELECT sequencial_produto::text FROM orven_pcp.parametros_produto_retorno"
            " UNION ALL SELECT codigo_produto FROM orven_ven.produto WHERE imprime_etiqueta_quarteio = 1");
    };
    for (const bool aposBusca : {false, true}) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(caso.lista) + (aposBusca ? ", after the search" : ", in the search"));
            // The previous case really deleted its user or product, so the script is run again to
            // bring it back.
            testsupport::testDatabase().execFile("tests/fixtures/parametros/listas.sql");
            abreLista();
            // Each case expects exactly one report, so those of earlier cases must not count.
            reported.clear();
            const QString antes = listas();
            TF_ParametroDetalhe* janela = abre(1);
            std::optional<outrousuario::AlteracaoPendente> outro;
            // Made before the search: the delete is done but not committed, so the search still
            // lists the row and the list's own write is what waits for it.
            if (aposBusca)
                outro.emplace(caso.apaga);
            {
                // The delete runs once per case: inside the dialog when nothing is pending,
                // otherwise an empty statement is passed and the dialog just chooses the row.
                testsupport::ModalAnswers pesquisa(outrousuario::escolhe(
                    QString::fromUtf8(caso.coluna), caso.valor, aposBusca ? std::string() : caso.apaga));
                ui::guard([&] { caso.escolhe(*janela); }); // as the cell's button calls it
                EXPECT_EQ(pesquisa.names(), QStringList{"F_PesquisaGlobal5"});
            }
            // Waits for the other session to end and checks that it had no error. It has to be
            // over before the next case reloads the tables that session was changing.
            outro.reset();
            ASSERT_EQ(reported.size(), 1u);
            EXPECT_EQ(QString::fromStdString(reported.front()), db::RecordChanged::text(1));
            EXPECT_TRUE(janela->isVisible());
            EXPECT_EQ(listas(), antes);
            delete F_ParametroDetalhe;
            lista().cancel();
        }
    }
}

// Opens two SQL editors, accepts one and dismisses the other. The accepted text reaches the row's
// field but not the database, so it is lost when the window is left unsaved and kept once "&Grava"
// is pressed.
TEST_F(ParametroDetalheListas, TheSqlEditorsWriteTheRowOnOkOnly)
{
    TF_ParametroDetalhe* janela = abre(1);
    // Quotes, a semicolon, a line break and a comment mark must all survive the way through the
    // editor, the field and the update statement.
    const QString sql = QStringLiteral("select '1'';\ndrop table x; --' from dual");
    {
        testsupport::ModalAnswers editores(testsupport::inOrder({
            [&](QWidget*) {
                // Called while the editor is open. SpeedButton2 accepts the text, and SpeedButton1
                // in the second editor dismisses it.
                F_ParametroSQL->Memo1->setPlainText(sql);
                F_ParametroSQL->SpeedButton2->click();
            },
            [&](QWidget*) {
                EXPECT_EQ(F_ParametroSQLEtiquetaTendal->windowTitle(),
                          QStringLiteral("SQL Código de Barras"));
                F_ParametroSQLEtiquetaTendal->Memo1->setPlainText(QStringLiteral("descartado"));
                F_ParametroSQLEtiquetaTendal->SpeedButton1->click();
            },
        }));
        janela->SpeedButton22->click();
        janela->SpeedButton2->click();
    }
    EXPECT_EQ(campo("SQL_CODIGO_BARRAS").asString(), sql);
    // The dismissed text has not reached its field, which is still null.
    EXPECT_TRUE(campo("SQL_CARNE_COM_OSSO").isNull());
    {
        testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Não")}));
        janela->B_Sair->click();
    }
    EXPECT_EQ(
        texto("SELECT coalesce(sql_codigo_barras, '-') FROM orven_pcp.parametros WHERE codigo_empresa = 1"),
        "-")
        << "lost with the row's changes";

    janela = abre(1);
    {
        testsupport::ModalAnswers editor([&](QWidget*) {
            // The reopened window starts from the stored row, so the text given up before must not
            // be in the editor.
            EXPECT_EQ(F_ParametroSQL->Memo1->toPlainText(), QString());
            F_ParametroSQL->Memo1->setPlainText(sql);
            F_ParametroSQL->SpeedButton2->click();
        });
        janela->SpeedButton22->click();
    }
    janela->B_Grava->click();
    EXPECT_EQ(texto("SELECT sql_codigo_barras FROM orven_pcp.parametros WHERE codigo_empresa = 1"), sql);
}

// Which list actions each missing right stops: adds need the insert right, deletes the delete right, a
// cell's change the update right.
TEST_F(ParametroDetalheListas, ListActionsNeedTheirRights)
{
    struct Caso {
        const char* nome;
        bool noInsert, noUpdate, noDelete;
    };
    const Caso casos[] = {
        {"all rights", false, false, false},
        {"no insert", true, false, false},
        {"no update", false, true, false},
        {"no delete", false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        testsupport::testDatabase().execFile("tests/fixtures/parametros/listas.sql");
        exec("INSERT INTO orven_pcp.parametro_numero_etiqueta VALUES (1, 1, 'FU', NULL, 0, NULL)");
        TF_ParametroDetalhe* janela = abre(1);
        // The rights are taken away after the window has opened, and the actions below are called
        // directly and not by a click. What is tested is the check in each action, not whether its
        // button is enabled.
        janela->NO_Insert = c.noInsert;
        janela->NO_Update = c.noUpdate;
        janela->NO_Delete = c.noDelete;
        // Answers are prepared just where a dialog is expected; without the right the action has
        // to return before it opens one.
        if (!c.noInsert) {
            testsupport::ModalAnswers pesquisa(escolhe(QStringLiteral("Usuário"), QStringLiteral("bruno")));
            janela->SpeedButton7Click();
        } else {
            janela->SpeedButton7Click();
        }
        if (!c.noDelete) {
            testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Sim")}));
            janela->btnExcluirClick();
        } else {
            janela->btnExcluirClick();
        }
        // The mark starts at 0, so a click that may write leaves 1 and one without the update
        // right leaves 0.
        janela->DBGrid2CellClick(janela->DBGrid2->column(2));
        EXPECT_TRUE(reported.empty()) << reported.front();
        EXPECT_EQ(estornos(1).contains(QStringLiteral("bruno")), !c.noInsert);
        // ana is the sole release row, so a permitted delete empties the list.
        EXPECT_EQ(liberacoes(1).isEmpty(), !c.noDelete);
        EXPECT_EQ(etiquetas(), c.noUpdate ? QStringLiteral("1,FU,0") : QStringLiteral("1,FU,1"));
        delete F_ParametroDetalhe;
        lista().cancel();
    }
}

// A record shown read-only (no update right) writes nothing from its lists, the pallet users included.
TEST_F(ParametroDetalheListas, AReadOnlyViewWritesNoList)
{
    // Set before the list is opened, so that the list and the window it opens see the missing
    // right from the start.
    library->setRights(0, 1, 0);
    exec("UPDATE orven_pcp.parametros SET desmontar_pallet_comp_padrao = 'P' WHERE codigo_empresa = 1");
    abreLista();
    ASSERT_TRUE(lista().locate(QStringLiteral("CODIGO_EMPRESA"), {1}));
    // "Altera" opens the window modally and does not return until it is closed, so the checks are
    // made inside the answer, which ends by leaving the window.
    testsupport::ModalAnswers vista([&](QWidget* w) {
        auto* janela = qobject_cast<TF_ParametroDetalhe*>(w);
        ASSERT_TRUE(janela);
        for (QPushButton* botao :
             {janela->SpeedButton27, janela->SpeedButton29, janela->btnAddPermissoes, janela->btnExcluir,
              janela->SpeedButton7, janela->SpeedButton15, janela->btnIncluirUsuarioAlterarComportamento,
              janela->btnExcluirUsuarioAlterarComportamento, janela->SpeedButton17,
              janela->bExcluirProdutoRetornoMP})
            EXPECT_FALSE(botao->isEnabled()) << botao->objectName().toStdString();
        // Called past their disabled buttons on purpose: the actions must refuse by themselves.
        janela->SpeedButton7Click();
        janela->btnIncluirUsuarioAlterarComportamentoClick();
        janela->cxGridPermissaoUsuarioColumn1PropertiesButtonClick();
        EXPECT_TRUE(janela->cxGridPermissaoUsuario->isReadOnly());
        janela->B_Sair->click();
    });
    F_Parametro->B_Altera->click();
    // The detail window is the only dialog that appeared, so none of the three actions opened a
    // search.
    EXPECT_EQ(vista.names(), QStringList{QStringLiteral("F_ParametroDetalhe")});
    EXPECT_EQ(estornos(1), QStringLiteral("ana,T,A"));
    EXPECT_EQ(liberacoes(1), QStringLiteral("ana,A"));
}

} // namespace
