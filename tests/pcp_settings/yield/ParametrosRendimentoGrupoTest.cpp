/*
 * Drives the window of yield groups, and the page of the family window that opens it, through
 * their widgets, and checks the messages, the widget states and the rows in the test database. A
 * test opens a family with abreGrupos or abre and passes a lambda to run inside that window; there
 * janelaGrupo presses a button of the page and runs a second lambda inside the group window, so
 * checks on a window sit in its own lambda. Dialogs are modal, so a ModalAnswers object has to
 * exist before the click, key or change of focus that brings one up, and it records what was
 * shown. What must outlast a window is copied to a variable outside the lambda, and SQL then reads
 * what was stored.
 */
#include <optional>

#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include "../OutroUsuario.h"
#include "C_PesquisaGlobal5.h"
#include "GrupoFixture.h"

namespace {

using ParametrosRendimentoGrupo = GrupoFixture;

using Grupo = TF_ParametrosRendimentoGrupo;
using Detalhe = TF_ParametrosRendimentoDetalhe;

const QString Advertencia = QStringLiteral(".:: Advertência ::.");
// Expected both for code 21, held by a group of another family, and for code 111: a code has to be
// unique across families, not just within the one that is open.
const QString CodigoEmUso =
    QStringLiteral("Atenção! Grupo já cadastrado no Sistema, informe um outro código.");
const QString TipoComProdutos = QStringLiteral(
    "Atenção! Não é permitido alterar o tipo de grupo, pois possuem produtos cadastrados para o mesmo.");
const QString ComDependentes =
    QStringLiteral("O registro não pode ser excluído: existem outros registros que dependem dele.");

// One case of the save rules: a group of family 1 opened (0: a new one), changed, saved with "&Grava";
// the message shown (none: saved), then what the database holds.
struct Regra {
    const char* caso;
    int grupo;
    // Set in this order through the dataset's fields, not typed into the edits, so a case tests
    // what the save does rather than what leaving an edit does.
    std::vector<std::pair<const char*, QVariant>> campos;
    QString mensagem;
    const char* consulta;
    // Compared as text with the single value the query returns, hence the counts written as "4"
    // and the rows joined with "|".
    const char* esperado;
};

TEST_F(ParametrosRendimentoGrupo, SaveRules)
{
    const auto obrigatorio = [](const char* o) {
        return QStringLiteral("Obrigatório informar o \"%1\" !").arg(o);
    };
    // concat_ws skips nulls, so a short result proves that columns are empty: "P" for group 4
    // means that both the product and the yield were cleared, where "P|913|5" would mean that they
    // stayed. The refused new groups are checked by count instead: family 1 has 4 groups, and a
    // fifth would mean that the save went through.
    const Regra regras[] = {
        {"a new group is coded as its key",
         0,
         {{"DESCRICAO", "NOVO"}},
         {},
         "select concat_ws('|', id_grupo, codigo_grupo, apuracao_rendimento, tipo_grupo, metodo_media_peca, "
         "ativo, base_rendimento_on_line) from orven_pcp.grupo where descricao = 'NOVO'",
         "109|109|P|P|PC|1|0"},
        {"a standard-yield group without its yield",
         0,
         {{"APURACAO_RENDIMENTO", "R"}, {"CODIGO_PRODUTO", "951"}},
         obrigatorio("Rendimento Padrão"),
         "select count(*) from orven_pcp.grupo where id_familia = 1",
         "4"},
        {"a standard-yield group without its product",
         0,
         {{"APURACAO_RENDIMENTO", "R"}, {"RENDIMENTO_PADRAO", 5}},
         obrigatorio("Produto Padrão"),
         "select count(*) from orven_pcp.grupo where id_familia = 1",
         "4"},
        {"a standard-yield group takes its product's key",
         0,
         {{"CODIGO_GRUPO", 15},
          {"APURACAO_RENDIMENTO", "R"},
          {"RENDIMENTO_PADRAO", 5},
          {"CODIGO_PRODUTO", "951"}},
         {},
         "select concat_ws('|', sequencial_produto, rendimento_padrao) from orven_pcp.grupo where "
         "codigo_grupo = 15",
         "951|5"},
        {"a manual group without its movement type",
         0,
         {{"APURACAO_RENDIMENTO", "M"}},
         obrigatorio("Tipo de Movimentação"),
         "select count(*) from orven_pcp.grupo where id_familia = 1",
         "4"},
        {"a standard-yield group made a production one loses its product and yield",
         4,
         {{"APURACAO_RENDIMENTO", "P"}},
         {},
         "select concat_ws('|', apuracao_rendimento, sequencial_produto, rendimento_padrao) from "
         "orven_pcp.grupo "
         "where id_grupo = 4",
         "P"},
        {"a production group without a product keeps its yield",
         6,
         {{"RENDIMENTO_PADRAO", 2.5}, {"DESCRICAO", "APARAS FINAS"}},
         {},
         "select concat_ws('|', codigo_grupo, descricao, rendimento_padrao) from orven_pcp.grupo where "
         "id_grupo = 6",
         "14|APARAS FINAS|2.5"},
        {"the type of a group with products",
         1,
         {{"TIPO_GRUPO", "E"}},
         TipoComProdutos,
         "select tipo_grupo from orven_pcp.grupo where id_grupo = 1",
         "P"},
        {"the type of a group without products",
         6,
         {{"TIPO_GRUPO", "S"}},
         {},
         "select tipo_grupo from orven_pcp.grupo where id_grupo = 6",
         "S"},
        {"the code of a group of another family",
         6,
         {{"CODIGO_GRUPO", 21}},
         CodigoEmUso,
         "select codigo_grupo from orven_pcp.grupo where id_grupo = 6",
         "14"},
        {"a new group whose key is another group's code",
         0,
         {{"CODIGO_GRUPO", 111}},
         CodigoEmUso,
         "select count(*) from orven_pcp.grupo where id_familia = 1",
         "4"},
    };
    for (const Regra& regra : regras) {
        SCOPED_TRACE(regra.caso);
        // The tables are loaded again for each case, because the expected counts and values assume
        // the fixture's rows; group 6, for one, is changed by one case and must be back to code 14
        // for a later one. The list's search runs again after the load, before a window is opened.
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/grupos.sql");
        lista->B_LocalizaClick();
        // Filled inside the group window and checked after both windows are closed, when the
        // ModalAnswers object they come from no longer exists.
        std::vector<testsupport::ModalAnswers::Shown> mostradas;
        bool editando = false;
        abreGrupos(1, regra.grupo, [&] {
            // SpeedButton2 opens the group chosen by abreGrupos for a change and SpeedButton1
            // starts a new one, so a case with group 0 goes through the insert.
            janelaGrupo(regra.grupo ? detalhe().SpeedButton2 : detalhe().SpeedButton1, [&](Grupo& g) {
                for (const auto& [nome, valor] : regra.campos)
                    grupo(nome).setValue(valor);
                testsupport::ModalAnswers mensagens(testsupport::pressButtons());
                g.B_Grava->click();
                mostradas = mensagens.shown;
                // Read right after the save, while the window still exists: a refused save must
                // leave it visible with its record still in editing, so that the user can correct
                // the value.
                editando = g.isVisible() && g.MainTable->editing();
            });
        });
        if (regra.mensagem.isEmpty()) {
            // The text after << is evaluated only when the check fails, so front() is not called
            // on an empty vector.
            EXPECT_TRUE(mostradas.empty()) << mostradas.front().text.toStdString();
        } else {
            // An ASSERT, because front() below needs an element; a failure here ends the whole
            // test, with the remaining cases not run.
            ASSERT_EQ(mostradas.size(), 1u);
            EXPECT_EQ(mostradas.front().text, regra.mensagem);
            EXPECT_TRUE(editando) << "a refused save keeps the group in editing";
        }
        // Checked for refused saves too, since a message alone would not show that the row was
        // left as it was.
        EXPECT_EQ(texto(regra.consulta), regra.esperado);
        EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    }
}

TEST_F(ParametrosRendimentoGrupo, RequiredValuesAreReportedAsWarnings)
{
    abreGrupos(1, 0, [&] {
        janelaGrupo(detalhe().SpeedButton1, [&](Grupo& g) {
            // Button 2 is manual entry, which needs a movement type. None is given, so the save
            // stops at that rule.
            g.rgApuracaoRend->findChildren<QRadioButton*>().at(2)->click();
            testsupport::ModalAnswers mensagem(testsupport::pressButtons());
            g.B_Grava->click();
            // Inside a lambda an ASSERT returns from that lambda only: it guards front() below,
            // but the windows still close and the test runs on.
            ASSERT_EQ(mensagem.shown.size(), 1u);
            EXPECT_EQ(mensagem.shown.front().caption, Advertencia);
            EXPECT_EQ(mensagem.shown.front().icon, QMessageBox::Warning);
            // The refused save puts the focus on the edit that lacks its value. This has to be
            // read here, while the group window is still open.
            EXPECT_EQ(g.focusWidget(), g.dbTpMov);
        });
    });
}

// The yield method decides which of the movement type and the product show, and empties the other; the
// reference yield shows for a primary group of a family that counts by equivalence only.
TEST_F(ParametrosRendimentoGrupo, PanelsFollowTheMethodAndTheType)
{
    struct Metodo {
        const char* item;
        bool movimentacao, produto;     ///< the panels shown
        bool mantemTipo, mantemProduto; ///< the values kept
    };
    // Group 4 opens with standard yield, and each row differs from the one before, so each click
    // really changes the checked button; clicking the button already checked would not test a
    // change. In the last row neither panel shows, yet the movement type is kept and only the
    // product is emptied.
    const Metodo metodos[] = {{"Apontamento Manual", true, false, true, false},
                              {"Rendimento Padrão", false, true, false, true},
                              {"Complementar com Diferença", false, true, false, true},
                              {"Movimento Produção", false, false, true, false}};
    abreGrupos(1, 4, [&] {
        janelaGrupo(detalhe().SpeedButton2, [&](Grupo& g) {
            EXPECT_TRUE(g.pnlProduto->isVisible()) << "as shown: standard yield";
            EXPECT_FALSE(g.pnlRendimentoReferencia->isVisible()) << "a by-product";
            for (const Metodo& metodo : metodos) {
                SCOPED_TRACE(metodo.item);
                // Both values are put back before each click, so an empty field afterwards is the
                // work of this click and not of an earlier round. With manual entry, for example,
                // 7 must stay and "913" must go.
                grupo("CODIGO_TIPO_MOVIMENTACAO").setValue(7);
                grupo("CODIGO_PRODUTO").setValue("913");
                // The list is in the order of the radio buttons, unlike the table above, which is
                // in the order of the clicks: "Apontamento Manual" is the first row but gives
                // index 2.
                const int item = QStringList{"Movimento Produção", "Rendimento Padrão", "Apontamento Manual",
                                             "Complementar com Diferença"}
                                     .indexOf(QString::fromUtf8(metodo.item));
                g.rgApuracaoRend->findChildren<QRadioButton*>().at(item)->click();
                EXPECT_EQ(g.pnlTipoMovimentacao->isVisible(), metodo.movimentacao);
                EXPECT_EQ(g.pnlProduto->isVisible(), metodo.produto);
                EXPECT_EQ(grupo("CODIGO_TIPO_MOVIMENTACAO").isNull(), !metodo.mantemTipo);
                EXPECT_EQ(grupo("CODIGO_PRODUTO").isNull(), !metodo.mantemProduto);
            }
            // Set while the group is still a by-product and the panel is hidden. Button 0 must
            // show the panel and leave the 50 alone; button 1 must hide it and empty the value, so
            // that no unseen yield is stored.
            grupo("RENDIMENTO_REFERENCIA").setValue(50);
            g.cxDBRadioGroup1->findChildren<QRadioButton*>().at(0)->click();
            EXPECT_TRUE(g.pnlRendimentoReferencia->isVisible());
            EXPECT_EQ(grupo("RENDIMENTO_REFERENCIA").asInteger(), 50);
            g.cxDBRadioGroup1->findChildren<QRadioButton*>().at(1)->click();
            EXPECT_FALSE(g.pnlRendimentoReferencia->isVisible());
            EXPECT_TRUE(grupo("RENDIMENTO_REFERENCIA").isNull());
        });
    });
}

// Movement type and product: chosen in their searches (F3) or typed, described on leaving the edit; an
// unknown movement type is reported and kept without a description, an unknown product is reported,
// emptied and keeps the focus.
TEST_F(ParametrosRendimentoGrupo, Lookups)
{
    abreGrupos(1, 6, [&] {
        janelaGrupo(detalhe().SpeedButton2, [&](Grupo& g) {
            g.rgApuracaoRend->findChildren<QRadioButton*>().at(2)->click();
            // Runs while the search opened by F3 is on screen, since keyClick does not return
            // until that dialog is closed. It picks code 7 and confirms.
            testsupport::ModalAnswers pesquisa([&](QWidget*) {
                TF_PesquisaGlobal5& p = *F_PesquisaGlobal5;
                ASSERT_TRUE(p.Query->locate("Código", {7}));
                p.B_OK->click();
            });
            g.dbTpMov->setFocus();
            QTest::keyClick(g.dbTpMov, Qt::Key_F3);
            EXPECT_EQ(pesquisa.names(), QStringList{"F_PesquisaGlobal5"});
            EXPECT_EQ(grupo("DESCRICAO_MOVIMENTACAO").asString(), "ENTRADA OSSOS DESOSSA");

            // Typed text that is no number stores no code and is reported as a type not found.
            struct Digitado {
                const char* texto;
                const char* guardado;
                QString mensagem;
                const char* descricao;
            };
            const QString naoEncontrada = QStringLiteral("Movimentação não encontrada!");
            // The order matters, as each text replaces what the row before left. "7" after "99"
            // must bring the description back, and "-" after "7" must clear both the code and the
            // description. "99" is a valid number and stays stored though no type has it, while
            // "7,5" and the 26 digits, too long for an integer, store nothing. Emptying the edit
            // is no error and gives no message.
            const Digitado digitados[] = {
                {"99", "99", naoEncontrada, ""},
                {"7", "7", {}, "ENTRADA OSSOS DESOSSA"},
                {"-", "", naoEncontrada, ""},
                {"7,5", "", naoEncontrada, ""},
                {"99999999999999999999999999", "", naoEncontrada, ""},
                {"", "", {}, ""},
            };
            for (const Digitado& d : digitados) {
                SCOPED_TRACE(d.texto);
                // Qt delivers focus changes only in an active window, and a message of the
                // previous round may have taken the activation, so the window is made active again
                // before the edit gets the focus.
                ativa(g);
                g.dbTpMov->setFocus();
                g.dbTpMov->selectAll();
                // Deletes the old text by a key press, as a user would. For the last row keyClicks
                // types nothing, so this key alone empties the edit.
                QTest::keyClick(g.dbTpMov, Qt::Key_Delete);
                QTest::keyClicks(g.dbTpMov, QString::fromUtf8(d.texto));
                testsupport::ModalAnswers aviso(testsupport::pressButtons());
                // Moving the focus away is what starts the lookup, so the answers above must
                // already be in place.
                g.DBEdit1->setFocus();
                EXPECT_EQ(aviso.texts(), d.mensagem.isEmpty() ? QStringList{} : QStringList{d.mensagem});
                EXPECT_EQ(grupo("CODIGO_TIPO_MOVIMENTACAO").asString(), QString::fromUtf8(d.guardado));
                EXPECT_EQ(grupo("DESCRICAO_MOVIMENTACAO").asString(), QString::fromUtf8(d.descricao));
                // After an unknown movement type the focus still moves on, unlike the unknown
                // product further down, which pulls it back.
                EXPECT_EQ(g.focusWidget(), g.DBEdit1);
            }

            ativa(g);
            // Standard yield shows the product's panel; under manual entry the edit is hidden and
            // could not take the focus.
            g.rgApuracaoRend->findChildren<QRadioButton*>().at(1)->click();
            g.edtProduto->setFocus();
            QTest::keyClicks(g.edtProduto, "X-1");
            testsupport::ModalAnswers desconhecido(testsupport::pressButtons());
            g.DBEdit1->setFocus();
            EXPECT_EQ(desconhecido.texts(), QStringList{"Produto não Cadastrado no Sistema!"});
            EXPECT_EQ(g.focusWidget(), g.edtProduto);
            EXPECT_TRUE(grupo("CODIGO_PRODUTO").isNull());
            ativa(g);
            // Typed without selecting or deleting first: the refused "X-1" was emptied and the
            // edit kept the focus, so the text is exactly "911".
            QTest::keyClicks(g.edtProduto, "911");
            g.DBEdit1->setFocus();
            EXPECT_EQ(grupo("DESCRICAO_PRODUTO").asString(), "PICANHA") << "any product, in any group";
            EXPECT_EQ(grupo("SEQUENCIAL_PRODUTO").asInteger(), 911);
        });
    });
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

// A movement type or a standard product chosen in its search (F3) that another user deletes meanwhile is told
// as that user's change, and the group is not saved with it: deleted while the search lists it (the code goes
// back to what it was), before the save (which leaves the code and finds it gone), after the code was left
// (the save's own lookup or its write finds it gone), or held deleted until the save's write waits for it.
// The group stays in editing.
TEST_F(ParametrosRendimentoGrupo, AChoiceAnotherUserDeletedIsToldAndTheGroupKeepsWhatItHad)
{
    // The moments at which the other user's delete takes effect, in the order in which the steps
    // of choosing and saving reach them.
    enum Quando { NaPesquisa, AntesDeGravar, ForaDoCampo, NaEscrita };
    struct Escolha {
        const char* nome;
        int metodo; ///< the yield method's radio button: 2 manual entry, 1 standard yield
        // A function, because the edit belongs to a group window that does not exist yet when the
        // table is built.
        std::function<QWidget*(Grupo&)> edit;
        QVariant codigo;
        std::string apaga;
        const char* campo;
    };
    const Escolha escolhas[] = {
        {"movement type", 2, [](Grupo& g) -> QWidget* { return g.dbTpMov; }, 7,
         "DELETE FROM orven_mat.tipo_movimentacao WHERE codigo_tipo_movimentacao = 7",
         "CODIGO_TIPO_MOVIMENTACAO"},
        {"product", 1, [](Grupo& g) -> QWidget* { return g.edtProduto; }, "951",
         "DELETE FROM orven_ven.produto WHERE sequencial_produto = 951", "CODIGO_PRODUTO"},
    };
    for (const Quando quando : {NaPesquisa, AntesDeGravar, ForaDoCampo, NaEscrita}) {
        for (const Escolha& escolha : escolhas) {
            SCOPED_TRACE(testing::Message() << escolha.nome << ", moment " << quando);
            testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
            testsupport::testDatabase().execFile("tests/fixtures/rendimento/grupos.sql");
            lista->B_LocalizaClick();
            // Each round expects exactly one report, so those of the round before must be gone.
            reported.clear();
            abreGrupos(1, 6, [&] {
                janelaGrupo(detalhe().SpeedButton2, [&](Grupo& g) {
                    g.rgApuracaoRend->findChildren<QRadioButton*>().at(escolha.metodo)->click();
                    // Standard yield also requires its yield. Without this 5 the save would stop
                    // at the required-value message and not reach the deleted product.
                    grupo("RENDIMENTO_PADRAO").setValue(5);
                    // Declared out here so that the pending delete lasts through both the search
                    // and the save. It begins before the search, which still lists the row because
                    // the delete is not committed, and reset() ends it after the save.
                    std::optional<outrousuario::AlteracaoPendente> outro;
                    if (quando == NaEscrita)
                        outro.emplace(escolha.apaga);
                    {
                        // Kept in its own block so that it answers the search and nothing later.
                        // The delete is handed to it for the first moment alone; an empty string
                        // stands for no delete.
                        testsupport::ModalAnswers pesquisa(outrousuario::escolhe(
                            "Código", escolha.codigo, quando == NaPesquisa ? escolha.apaga : std::string()));
                        escolha.edit(g)->setFocus();
                        QTest::keyClick(escolha.edit(g), Qt::Key_F3);
                    }
                    ativa(g);
                    // Leaving the code first lets its lookup find the row, so the deletion that
                    // follows can be noticed only by the save.
                    if (quando == ForaDoCampo)
                        g.DBEdit2->setFocus();
                    if (quando == AntesDeGravar || quando == ForaDoCampo)
                        testsupport::testDatabase().exec(escolha.apaga);
                    // When the row was deleted during the search, the choice has already been
                    // refused and reported, so there is nothing to save; saving as well could add
                    // a second message.
                    if (quando != NaPesquisa)
                        g.B_Grava->click();
                    outro.reset();
                    EXPECT_TRUE(g.isVisible());
                    EXPECT_TRUE(grupos().editing()) << "the group stays in editing";
                    if (quando == NaPesquisa) {
                        EXPECT_TRUE(grupo(escolha.campo).isNull()) << "the choice is not kept";
                    }
                    // The user empties the code and leaves, giving the change up.
                    auto* edit = static_cast<QLineEdit*>(escolha.edit(g));
                    edit->setFocus();
                    edit->selectAll();
                    QTest::keyClick(edit, Qt::Key_Delete);
                    // Answers "&Não" to a question raised by leaving, so that the other changes,
                    // the method and the yield of 5, are not saved on the way out.
                    testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Não")}));
                    g.B_Sair->click();
                    EXPECT_FALSE(g.isVisible());
                });
            });
            // The whole list is compared, so a second report of the same change, or an extra
            // database error, fails as well.
            EXPECT_EQ(reported, QStringList{db::RecordChanged::text(1)});
            // "P|2" is group 6 as the fixture has it: production, movement type 2, and neither
            // product nor yield, which concat_ws skips. A saved change would show "M" or "R", or
            // the yield 5.
            EXPECT_EQ(
                committed("select concat_ws('|', apuracao_rendimento, codigo_tipo_movimentacao,"
                          " sequencial_produto, rendimento_padrao) from orven_pcp.grupo where id_grupo = 6"),
                "P|2");
        }
    }
}

// Enter moves on from every control of the group window, a radio group included.
TEST_F(ParametrosRendimentoGrupo, EnterMovesOnFromARadioGroup)
{
    abreGrupos(1, 6, [&] {
        janelaGrupo(detalhe().SpeedButton2, [&](Grupo& g) {
            QRadioButton* tipo = g.cxDBRadioGroup1->findChildren<QRadioButton*>().at(0);
            tipo->setFocus();
            QTest::keyClick(tipo, Qt::Key_Return);
            // The focus lands on a button inside the next radio group, not on the group itself,
            // hence the test for an ancestor.
            EXPECT_TRUE(g.cxDBRadioGroup2->isAncestorOf(g.focusWidget()));
        });
    });
}

// A mirror copy: only its targets, yields and active flag change, "Novo" does nothing, and the family
// window neither adds nor deletes groups or products there.
TEST_F(ParametrosRendimentoGrupo, AMirrorCopyChangesOnlyItsYields)
{
    struct Janela {
        int familia;
        bool propria;
    };
    // Family 7 is a mirror and family 1 is not. Running both through the same checks shows that
    // the controls are disabled because of the mirror and not in general.
    for (const Janela& j : {Janela{7, false}, Janela{1, true}}) {
        SCOPED_TRACE(j.familia);
        abreGrupos(j.familia, 0, [&] {
            Detalhe& d = detalhe();
            EXPECT_EQ(d.GrupoEspelho(), !j.propria);
            // The type is spelled out because the widgets are of different classes, from which the
            // compiler cannot deduce one list type.
            for (QWidget* botao : std::initializer_list<QWidget*>{d.SpeedButton1, d.SpeedButton3,
                                                                  d.b_addProdutoGrupo, d.b_delProdutoGrupo})
                EXPECT_EQ(botao->isEnabled(), j.propria) << botao->objectName().toStdString();
            EXPECT_TRUE(d.SpeedButton2->isEnabled());
            EXPECT_TRUE(d.b_updProdutoGrupo->isEnabled());
            janelaGrupo(d.SpeedButton2, [&](Grupo& g) {
                for (QWidget* controle : std::initializer_list<QWidget*>{
                         g.DBEdit1, g.DBEdit2, g.DBEdit4, g.cxDBRadioGroup1, g.cxDBRadioGroup2,
                         g.rgApuracaoRend, g.edtProduto, g.btnProduto, g.dbTpMov, g.btnTpMov, g.B_Novo})
                    EXPECT_EQ(controle->isEnabled(), j.propria) << controle->objectName().toStdString();
                for (QWidget* controle : std::initializer_list<QWidget*>{g.edtMetaAproveitamento,
                                                                         g.dbRendimentoPadrao, g.ckbAtivo})
                    EXPECT_TRUE(controle->isEnabled()) << controle->objectName().toStdString();
                // The menu's action is triggered as well, since disabling the B_Novo button does
                // not by itself stop an action. The window was opened for a change, so in a mirror
                // the state must stay Edit, while family 1 goes to Insert.
                g.Novo1->trigger();
                EXPECT_EQ(g.MainTable->state(),
                          j.propria ? db::DataSetState::Insert : db::DataSetState::Edit);
            });
        });
    }
    EXPECT_EQ(texto("select count(*) from orven_pcp.grupo"), "14") << "the copy's Novo saved nothing";
}

// A group is deleted, with its copies and what they own, only while nothing else names it or a copy.
TEST_F(ParametrosRendimentoGrupo, DeletingAGroup)
{
    struct Caso {
        const char* caso;
        int grupo;
        const char* antes;
        bool excluido;
    };
    // Apart from the last, each case leaves one kind of reference that must block the deletion.
    // For group 4, product 913 is first taken out of its group, so that the cut structure is what
    // holds it. "select 1" changes nothing and stands where no preparation is needed.
    const Caso casos[] = {
        {"with products", 1, "select 1", false},
        {"with a copy in a mirror family's raw materials", 6,
         "insert into orven_pcp.grupo_materia_prima select 60, id_grupo, 901, 5 from orven_pcp.grupo"
         " where id_grupo_espelho = 6 and id_familia = 7",
         false},
        {"yielded by a cut structure", 4,
         "update orven_ven.produto set id_grupo = null where sequencial_produto = 913", false},
        {"with a copy that a family mirrors in turn", 6,
         "insert into orven_pcp.familia (id_familia, codigo_familia, id_familia_espelho) values (9, 91, 7);"
         "select pkg_grupo.gerar_espelho_grupo_rendimento(9, 7)",
         false},
        {"with nothing but its copies", 6, "select 1", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caso);
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/grupos.sql");
        // The order counts: group 6 gets a cut structure, then family 7 is generated as the mirror
        // of family 1, and last comes the case's own SQL, which looks up the copy of group 6 in
        // family 7 and would find none before that.
        library->exec("insert into orven_pcp.estrutura_corte values (60, 6, 951, 5, 1.5)");
        library->exec("select pkg_grupo.gerar_espelho_grupo_rendimento(7, 1)");
        library->exec(QString::fromUtf8(caso.antes));
        // Taken after the preparation, as "groups/cut structures", so that a refused deletion can
        // be compared with it unchanged.
        const QString antes = texto("select count(*) from orven_pcp.grupo") + "/" +
                              texto("select count(*) from orven_pcp.estrutura_corte");
        lista->B_LocalizaClick();
        QStringList mensagens;
        abreGrupos(1, caso.grupo, [&] {
            testsupport::ModalAnswers perguntas(testsupport::pressButtons({"&Sim"}));
            detalhe().SpeedButton3->click();
            mensagens = perguntas.texts();
            // The group must leave the list on screen when it is deleted, and still be found there
            // when it is refused.
            EXPECT_EQ(detalhe().Q_Grupos.locate("ID_GRUPO", {caso.grupo}), !caso.excluido);
        });
        // The question comes in both cases; the dependents are reported only after the user has
        // confirmed.
        const QStringList esperadas = caso.excluido ? QStringList{"Deseja excluir registro?"}
                                                    : QStringList{"Deseja excluir registro?", ComDependentes};
        EXPECT_EQ(mensagens, esperadas);
        const QString depois = texto("select count(*) from orven_pcp.grupo") + "/" +
                               texto("select count(*) from orven_pcp.estrutura_corte");
        // A deletion must leave 11 groups and 6 cut structures, which shows that the copies and
        // their structures went too. A refused one must leave both counts as they were, with
        // nothing half deleted.
        EXPECT_EQ(depois, caso.excluido ? QString("11/6") : antes);
        EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    }
}

// "Inclui Grupo" on a family typed but not yet saved commits it first.
TEST_F(ParametrosRendimentoGrupo, AddingAGroupToANewFamilySavesTheFamilyFirst)
{
    QString familiaGravada;
    abre(0, [&] {
        campo("CODIGO_FAMILIA").setValue(90);
        campo("DESCRICAO").setValue("NOVA");
        detalhe().PageControl1->setCurrentWidget(detalhe().TabGrupos);
        janelaGrupo(detalhe().SpeedButton1, [&](Grupo& g) {
            // Read while the group window is open and before the group is saved, so a row found
            // here was committed by the button itself and not by the group's save.
            familiaGravada = committed("select descricao from orven_pcp.familia where codigo_familia = 90");
            grupo("CODIGO_GRUPO").setValue(91);
            g.B_Grava->click();
        });
        // Edit and not Insert: the family is now a stored row, and its window goes on changing
        // that row.
        EXPECT_EQ(familia().state(), db::DataSetState::Edit) << "back into editing";
        EXPECT_EQ(grupos().recordCount(), 1);
    });
    EXPECT_EQ(familiaGravada, "NOVA");
    // The join shows that the group received the key of the family just saved, and not an empty or
    // older one.
    EXPECT_EQ(committed("select f.codigo_familia from orven_pcp.grupo g join orven_pcp.familia f"
                        " on f.id_familia = g.id_familia where g.codigo_grupo = 91"),
              "90");
}

// What each right enables among the groups and products; "Altera Grupo" on an empty list and a double
// click on an empty product list start a record only where adding is allowed.
TEST_F(ParametrosRendimentoGrupo, Rights)
{
    struct Direito {
        int noInsert, noUpdate, noDelete;
        bool inclui, exclui, altera;
    };
    // The first three numbers are denials, so 1 takes a right away. Denying insert or delete
    // removes just that action, while denying update removes all three, because adding or deleting
    // a group or product counts as a change to the family.
    const Direito direitos[] = {
        {0, 0, 0, true, true, true},
        {1, 0, 0, false, true, true},
        {0, 0, 1, true, false, true},
        {0, 1, 0, false, false, false},
    };
    for (const Direito& d : direitos) {
        SCOPED_TRACE(testing::Message() << d.noInsert << d.noUpdate << d.noDelete);
        // Set before the list and the windows are shown, so that they open under these rights.
        library->setRights(d.noInsert, d.noUpdate, d.noDelete);
        mostraLista();
        abreGrupos(1, 6, [&] {
            Detalhe& w = detalhe();
            EXPECT_EQ(w.SpeedButton1->isEnabled(), d.inclui);
            EXPECT_EQ(w.b_addProdutoGrupo->isEnabled(), d.inclui);
            EXPECT_EQ(w.SpeedButton3->isEnabled(), d.exclui);
            EXPECT_EQ(w.b_delProdutoGrupo->isEnabled(), d.exclui);
            EXPECT_EQ(w.b_updProdutoGrupo->isEnabled(), d.altera);
            ASSERT_TRUE(produtos().isEmpty());
            w.grdProdGrp->onDblClick();
            EXPECT_EQ(produtos().state(), d.inclui ? db::DataSetState::Insert : db::DataSetState::Browse);
            // Drops the record the double click may have started, so that closing the window has
            // nothing to save or ask.
            produtos().cancel();
        });
        abre(6, [&] {
            Detalhe& w = detalhe();
            w.PageControl1->setCurrentWidget(w.TabGrupos);
            ASSERT_TRUE(grupos().isEmpty());
            // Family 6 has no groups, so the button has nothing to change and starts a new group
            // instead. The insert is cancelled before the window closes, which keeps the row count
            // at 14. Where adding is denied this lambda does not run, and names() stays empty.
            testsupport::ModalAnswers janela([&](QWidget*) {
                EXPECT_EQ(grupos().state(), db::DataSetState::Insert);
                grupos().cancel();
                F_ParametrosRendimentoGrupo->close();
            });
            w.SpeedButton2->click();
            EXPECT_EQ(janela.names(), d.inclui ? QStringList{"F_ParametrosRendimentoGrupo"} : QStringList{});
        });
    }
    EXPECT_EQ(texto("select count(*) from orven_pcp.grupo"), "14");
}

// The grids' menu and its shortcuts act on the products only on the "Grupos" page.
TEST_F(ParametrosRendimentoGrupo, TheProductMenuIsIdleOutsideTheGroupsPage)
{
    abre(1, [&] {
        Detalhe& d = detalhe();
        testsupport::ModalAnswers nenhuma(testsupport::pressButtons({"&Não"}));
        // The groups page is not current yet, so the shortcut, the menu action and the double
        // click are each tried from the batch grid's page and must all leave the products alone.
        d.grdLote->setFocus();
        QTest::keyClick(d.grdLote->view(), Qt::Key_Delete, Qt::ControlModifier);
        d.Exclui1->trigger();
        d.grdLote->onDblClick();
        EXPECT_TRUE(nenhuma.shown.empty());

        d.PageControl1->setCurrentWidget(d.TabGrupos);
        d.grdProdGrp->setFocus();
        // The same key must now ask, which shows that the silence above came from the page and not
        // from a dead shortcut. The answer "&Não" keeps the product, so group 1 still has its 2 at
        // the end.
        testsupport::ModalAnswers pergunta(testsupport::pressButtons({"&Não"}));
        QTest::keyClick(d.grdProdGrp->view(), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(pergunta.texts(), QStringList{"Deseja excluir o Registro?"});
    });
    EXPECT_EQ(texto("select count(*) from orven_ven.produto where id_grupo = 1"), "2");
}

} // namespace
