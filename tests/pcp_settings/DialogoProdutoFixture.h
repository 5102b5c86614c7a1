#pragma once

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>

#include "C_PesquisaGlobal5.h"

#include "GrupoFixture.h"
#include "grid/Grid.h"

// The dialogs of a product of the family windows (its composition, its cut structure), opened from the
// product grid as a user opens them.
class DialogoProdutoFixture : public GrupoFixture {
protected:
    /// Opens the family `familia` on its group `grupo`, presses the cell button of the column `coluna` of
    /// the product coded `produto` and hands the dialog of class `T` (its instance `instancia`) to `acao`;
    /// the dialog is closed afterwards as the user closes it (a row being edited is posted or dropped).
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
        });
    }

    /// Types `texto` into the cell of `coluna` of the current row of `grade`, as a user would, and presses
    /// Enter; returns the cell's error text (empty when the value was taken).
    static QString digita(grid::Grid& grade, int coluna, const QString& texto)
    {
        grade.setFocus();
        grade.setFocusedColumn(coluna);
        QTableView* view = grade.view();
        view->edit(view->currentIndex());
        QWidget* editor = grade.activeEditor();
        if (!editor)
            return QStringLiteral("<no editor>");
        // A refused value stays in its editor: the next one replaces it.
        if (auto* linha = editor->findChild<QLineEdit*>())
            linha->clear();
        else if (auto* propria = qobject_cast<QLineEdit*>(editor))
            propria->clear();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // a refused value comes back marked through the event queue
        return grade.editorError();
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
