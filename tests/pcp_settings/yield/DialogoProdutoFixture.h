#pragma once

#include <optional>
#include <string>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>

#include "C_PesquisaGlobal5.h"

#include "../OutroUsuario.h"
#include "GrupoFixture.h"
#include "ModalAnswers.h"
#include "grid/Grid.h"

// The dialogs of a product of the family windows (its composition, its cut structure), opened from the
// product grid as a user opens them.
class DialogoProdutoFixture : public GrupoFixture {
protected:
    /// Opens the family `familia` on its group `grupo`, presses the cell button of the column `coluna` of
    /// the product coded `produto` and hands the dialog of class `T` (its instance `instancia`) to `acao`;
    /// the dialog is closed afterwards as the user closes it (a row being edited is posted or dropped), and
    /// the product's cell read again into `celulaDepois`.
    template <class T>
    void dialogo(T*& instancia, int familia, int grupo, const char* produto, int coluna,
                 const std::function<void(T&)>& acao)
    {
        abreGrupos(familia, grupo, [&] {
            TF_ParametrosRendimentoDetalhe& d = detalhe();
            ASSERT_TRUE(produtos().locate(QStringLiteral("CODIGO_PRODUTO"), {QString::fromLatin1(produto)}));
            testsupport::ModalAnswers janela([&](QWidget*) {
                T& dialogo = *instancia;
                acao(dialogo);
                if (dialogo.isVisible())
                    dialogo.B_Sair->click();
            });
            d.grdProdGrp->setFocus();
            d.grdProdGrp->setFocusedColumn(coluna);
            d.grdProdGrp->pressButton();
            ASSERT_EQ(janela.names().value(0), QString::fromLatin1(T::staticMetaObject.className()).mid(1));
            ASSERT_TRUE(produtos().locate(QStringLiteral("CODIGO_PRODUTO"), {QString::fromLatin1(produto)}));
            celulaDepois = d.grdProdGrp->cellText(produtos().currentRow(), coluna);
        });
    }

    /// The product's cell that opened the last dialog, as the product list shows it once the dialog closed.
    QString celulaDepois;

    /// The family window's rights in a dialog of class `T` (instance `instancia`, rows `linhas`, opened from
    /// the column `coluna` of the product grid): adding (the row on show too) needs the insert right,
    /// changing a row the update right (without it the family is a read-only view, where nothing is
    /// written), deleting the delete right; "Altera" and a double click on an empty list add only where
    /// adding is allowed. `comLinhas` is a product with rows, `semLinhas` one without.
    template <class T>
    void verificaDireitos(T*& instancia, db::Query T::*linhas, int coluna, const char* comLinhas,
                          const char* semLinhas)
    {
        struct Caso {
            int noInsert, noUpdate, noDelete;
            bool inclui, altera, exclui;
        };
        const Caso casos[] = {
            {0, 0, 0, true, true, true},
            {1, 0, 0, false, true, true},
            {0, 1, 0, false, false, false},
            {0, 0, 1, true, true, false},
        };
        for (const Caso& caso : casos) {
            SCOPED_TRACE(testing::Message() << caso.noInsert << caso.noUpdate << caso.noDelete);
            library->setRights(caso.noInsert, caso.noUpdate, caso.noDelete);
            mostraLista();
            dialogo<T>(instancia, 1, 1, comLinhas, coluna, [&](T& d) {
                db::Query& q = d.*linhas;
                EXPECT_EQ(d.b_addProdutoGrupo->isEnabled(), caso.inclui);
                EXPECT_EQ(d.b_updProdutoGrupo->isEnabled(), caso.altera);
                EXPECT_EQ(d.b_delProdutoGrupo->isEnabled(), caso.exclui);
                EXPECT_EQ(d.grdComposicao->isReadOnly(), !caso.inclui && !caso.altera);
                ui::guard([&] { q.append(); });
                EXPECT_EQ(q.state() == db::DataSetState::Insert, caso.inclui);
                q.cancel();
                ui::guard([&] { q.edit(); });
                EXPECT_EQ(q.state() == db::DataSetState::Edit, caso.altera);
                q.cancel();
                testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Não")}));
                d.b_delProdutoGrupo->click();
                EXPECT_EQ(pergunta.shown.size(), caso.exclui ? 1u : 0u);
            });
            dialogo<T>(instancia, 1, 1, semLinhas, coluna, [&](T& d) {
                db::Query& q = d.*linhas;
                EXPECT_EQ(q.state() == db::DataSetState::Insert, caso.inclui) << "the row on show";
                q.cancel();
                d.grdComposicao->onDblClick();
                EXPECT_EQ(q.state() == db::DataSetState::Insert, caso.inclui && caso.altera)
                    << "double click";
                q.cancel();
            });
        }
    }

    /// A group chosen in the search of a dialog of class `T` (instance `instancia`, rows `linhas`, opened
    /// from the column `coluna` of product 911, which has no rows), for its new row, that another user
    /// deletes meanwhile: while the search lists it, the row stays without it; before the dialog closes, or
    /// held deleted until the row's write waits for it, the row is not written. Each time the user is told of
    /// another user's change, and nothing is written. `preenche` types what the row needs besides its group;
    /// `linhasDe911` counts the product's rows in the dialog's table.
    template <class T>
    void verificaGrupoApagado(T*& instancia, db::Query T::*linhas, int coluna,
                              const std::function<void(db::Query&)>& preenche, const char* linhasDe911)
    {
        enum Quando { NaPesquisa, AntesDeFechar, NaEscrita };
        const std::string apaga = "DELETE FROM orven_pcp.grupo WHERE id_grupo = 99";
        for (const Quando quando : {NaPesquisa, AntesDeFechar, NaEscrita}) {
            SCOPED_TRACE(testing::Message() << "moment " << quando);
            reported.clear();
            // A primary group of family 3 (deboning, as family 1), which nothing names.
            library->exec(QStringLiteral("insert into orven_pcp.grupo (id_grupo, id_familia, codigo_grupo, "
                                         "descricao, rendimento_padrao,"
                                         " apuracao_rendimento, tipo_grupo, metodo_media_peca, ativo) values"
                                         " (99, 3, 99, 'GRUPO DO OUTRO USUÁRIO', 38, 'P', 'P', 'PC', 1)"));
            std::optional<outrousuario::AlteracaoPendente> outro;
            dialogo<T>(instancia, 1, 1, "911", coluna, [&](T& d) {
                db::Query& q = d.*linhas;
                ASSERT_EQ(q.state(), db::DataSetState::Insert) << "a new row on show";
                if (quando == NaEscrita)
                    outro.emplace(apaga);
                {
                    testsupport::ModalAnswers pesquisa(
                        outrousuario::escolhe("Código", 99, quando == NaPesquisa ? apaga : std::string()));
                    d.grdComposicao->setFocusedColumn(0);
                    d.grdComposicao->pressButton();
                }
                GrupoFixture::ativa(d);
                if (quando == NaPesquisa) {
                    EXPECT_TRUE(q.fieldByName("CODIGO_GRUPO").isNull()) << "the choice is not kept";
                } else {
                    preenche(q);
                }
                if (quando == AntesDeFechar)
                    testsupport::testDatabase().exec(apaga);
                {
                    testsupport::ModalAnswers aviso(testsupport::pressButtons());
                    d.B_Sair->click();
                    outro.reset();
                    EXPECT_TRUE(aviso.shown.empty()) << aviso.texts().join('\n').toStdString();
                }
                if (q.editing()) {
                    // The row refused stays, the dialog open on it: the user deletes it.
                    EXPECT_TRUE(d.isVisible());
                    testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Sim")}));
                    d.b_delProdutoGrupo->click();
                }
            });
            EXPECT_EQ(reported, QStringList{db::RecordChanged::text(1)});
            EXPECT_EQ(committed(linhasDe911), "0");
            EXPECT_EQ(committed("select count(*) from orven_pcp.grupo where id_grupo = 99"), "0");
        }
    }

    /// Types `texto` into the cell of `coluna` of the current row of `grade`, as a user would, and presses
    /// Enter; returns the cell's error text (empty when the value was taken), which a message told.
    static QString digita(grid::Grid& grade, int coluna, const QString& texto)
    {
        grade.setFocus();
        grade.setFocusedColumn(coluna);
        // F2 opens the cell, unless a value it refused holds it open.
        if (!grade.activeEditor())
            QTest::keyClick(grade.view(), Qt::Key_F2);
        QWidget* editor = grade.activeEditor();
        if (!editor)
            return QStringLiteral("<no editor>");
        // A refused value stays in its editor: the next one replaces it.
        if (auto* linha = editor->findChild<QLineEdit*>())
            linha->clear();
        else if (auto* propria = qobject_cast<QLineEdit*>(editor))
            propria->clear();
        QTest::keyClicks(editor, texto);
        testsupport::ModalAnswers recusa(testsupport::pressButtons());
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // Enter stores the value, or the grid refuses it
        if (!grade.refusedValueError().isEmpty()) {
            // The cell opens again, marked, and then tells why, through the event queue.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !recusa.shown.empty(); })) << texto.toStdString();
            ativa(*grade.window()); // back at the dialog, as the user is once the message closes
        }
        const QString erro = grade.editorError();
        EXPECT_EQ(recusa.texts(), erro.isEmpty() ? QStringList() : QStringList{erro}) << texto.toStdString();
        return erro;
    }

    /// The codes a search dialog lists, sorted.
    static QString listados(TF_PesquisaGlobal5& p)
    {
        QStringList codigos;
        for (p.Query->first(); !p.Query->eof(); p.Query->next())
            codigos << p.Query->fields().first()->asString();
        codigos.sort();
        return codigos.join(',');
    }
};
