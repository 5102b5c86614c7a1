/*
 * Sets up and drives a grid of groups for dialogs that edit a product's rows. The rights worked
 * out from the family window are applied once to the buttons, the grid and the data set's events.
 * From then on the add, change and delete actions read their right from the button's enabled
 * state, so AplicaPermissoes has to run before they are used. The remaining functions settle the
 * row being left and check a group code chosen by search.
 */
#include "U_ParametrosRendimentoGruposProduto.h"

#include <QApplication>
#include <QStyle>
#include <QToolButton>

#include "C_DetailGrid5.h"
#include "U_ComandosDiretos.h"
#include "db/DataSet.h"
#include "db/Errors.h"
#include "grid/Grid.h"

namespace U_ParametrosRendimentoGruposProduto {

Permissoes PermissoesDe(const TF_DetailGrid5& Familia, bool estrutura)
{
    if (Familia.SomenteLeitura())
        return {};
    // With `estrutura` false, only the update right can remain: {false, true, false} when the
    // window allows updates.
    return {estrutura && !Familia.NO_Insert, !Familia.NO_Update, estrutura && !Familia.NO_Delete};
}

void AplicaPermissoes(const Permissoes& pode, db::DataSet& linhas, grid::Grid& grade, QToolButton* inclui,
                      QToolButton* altera, QToolButton* exclui)
{
    inclui->setEnabled(pode.inclui);
    altera->setEnabled(pode.altera);
    exclui->setEnabled(pode.exclui);
    grade.setReadOnly(!pode.inclui && !pode.altera);
    // The handlers capture copies of the flags, so they stay valid after `pode` is gone, but a
    // later change of rights needs another call. They also stop inserts and edits that do not come
    // from the buttons, such as typing in the grid.
    linhas.beforeInsert = [inclui = pode.inclui](db::DataSet&) {
        if (!inclui)
            db::abort();
    };
    linhas.beforeEdit = [altera = pode.altera](db::DataSet&) {
        if (!altera)
            db::abort();
    };
}

void ColunasGrade(grid::Grid& grade, db::DataSource& origem, const QString& prefixo,
                  std::initializer_list<std::pair<const char*, const char*>> colunas)
{
    grade.setDataSource(&origem);
    for (const auto& [campo, titulo] : colunas)
        grade.addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo))
            .setName(prefixo + QString::fromLatin1(campo));
    // Columns are addressed by position, so `colunas` needs at least two entries with the code
    // first and the description second. With four entries, columns 2 and 3 get the currency
    // editor.
    grade.column(0).setEditor(grid::EditorKind::Button);
    grade.column(1).setReadOnly(true);
    for (int i = 2; i < grade.columnCount(); ++i)
        grade.column(i).setEditor(grid::EditorKind::Currency);
    grade.setEnterMovesToNextCell(true);
    grade.setEscapeCancelsRow();
    grade.refreshColumns();
    grade.setColumnsFitWidth(true);
}

void IconesBotoes(QToolButton* inclui, QToolButton* altera, QToolButton* exclui)
{
    QStyle* estilo = QApplication::style();
    inclui->setIcon(estilo->standardIcon(QStyle::SP_FileIcon));
    altera->setIcon(estilo->standardIcon(QStyle::SP_FileDialogDetailedView));
    exclui->setIcon(estilo->standardIcon(QStyle::SP_TrashIcon));
}

void IncluiLinha(const QToolButton* inclui, db::DataSet& linhas, grid::Grid& grade)
{
    if (!inclui->isEnabled() || !linhas.active())
        return;
    // Has to come before the append, so the old row is settled while it is still the current one.
    grade.leaveRow();
    linhas.append();
    grade.setFocus();
    grade.setFocusedColumn(0);
}

void AlteraLinha(const QToolButton* altera, const QToolButton* inclui, db::DataSet& linhas, grid::Grid& grade,
                 int coluna)
{
    if (!altera->isEnabled() || !linhas.active())
        return;
    // Editing an empty list would insert: a new row, then, and only where one may be added.
    if (linhas.isEmpty()) {
        // The add button is passed on, so its own right decides: with change enabled and add
        // disabled, an empty list stays empty.
        IncluiLinha(inclui, linhas, grade);
        return;
    }
    grade.storeCell();
    linhas.edit();
    grade.setFocus();
    grade.setFocusedColumn(coluna);
}

void ExcluiLinha(const QToolButton* exclui, db::DataSet& linhas, grid::Grid& grade)
{
    if (!exclui->isEnabled() || !linhas.active() || linhas.isEmpty())
        return;
    // Done before the question, so that the user is not asked about a delete that a refused value
    // would stop anyway.
    grade.storeCell();
    if (U_ComandosDiretos::Confirma(QStringLiteral("Deseja excluir o Registro?")))
        linhas.remove();
}

void SaiDaLinha(db::DataSet& linhas)
{
    // A row not being edited is left alone, so a second call after the row is settled does
    // nothing.
    if (!linhas.active() || !linhas.editing())
        return;
    if (linhas.modified())
        linhas.post();
    else
        linhas.cancel();
}

void VerificaGrupoEscolhido(const QVariant& codigo)
{
    U_ComandosDiretos::VerificaEscolhido(QStringLiteral("ORVEN_PCP.GRUPO"), QStringLiteral("CODIGO_GRUPO"),
                                         codigo);
}

void VerificaGrupoEscolhido(U_ComandosDiretos::Escolha& escolha, const db::Field& codigo)
{
    // Goes through `escolha`, which knows what the search chose, whereas the overload above checks
    // whatever code it is given.
    escolha.verifica(codigo, QStringLiteral("ORVEN_PCP.GRUPO"), QStringLiteral("CODIGO_GRUPO"));
}

} // namespace U_ParametrosRendimentoGruposProduto
