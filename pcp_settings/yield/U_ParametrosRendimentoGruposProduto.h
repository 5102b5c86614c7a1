#pragma once

#include <initializer_list>
#include <utility>

#include <QString>
#include <QVariant>

class QToolButton;
class TF_DetailGrid5;
namespace db {
class DataSet;
class DataSource;
class Field;
} // namespace db
namespace U_ComandosDiretos {
class Escolha;
}
namespace grid {
class Grid;
}

/// The grid of groups that the dialogs of a product (its composition, its cut structure) share: a group
/// code with its search, the group's description and percentages, three buttons beside it, and what the
/// family window that opens them lets them write.
namespace U_ParametrosRendimentoGruposProduto {

/// What a dialog may do with its rows.
struct Permissoes {
    bool inclui = false;
    bool altera = false;
    bool exclui = false;
};

/// The rights of the family window `Familia` (none in its read-only view); rows are added and deleted
/// only when `estrutura` (not in a mirror copy).
Permissoes PermissoesDe(const TF_DetailGrid5& Familia, bool estrutura);

/// Enables the buttons as `pode` allows and makes `linhas` refuse, silently, a new row without the insert
/// right and an edit without the update right; the grid is read-only when it may do neither.
void AplicaPermissoes(const Permissoes& pode, db::DataSet& linhas, grid::Grid& grade, QToolButton* inclui,
                      QToolButton* altera, QToolButton* exclui);

/// Shows `origem` in `grade` with the columns (field, caption) named `prefixo` + field: the first a group
/// code with a search button, the second a read-only description, the others percentages. Enter moves to
/// the next cell; Esc on a row being edited or added gives it up.
void ColunasGrade(grid::Grid& grade, db::DataSource& origem, const QString& prefixo,
                  std::initializer_list<std::pair<const char*, const char*>> colunas);

/// The icons of the add, change and delete buttons.
void IconesBotoes(QToolButton* inclui, QToolButton* altera, QToolButton* exclui);

/// Appends a row to `linhas` and takes the user to its group code in `grade`, while `inclui` is enabled. The
/// row being edited is left first (SaiDaLinha, through the grid's exit); when it cannot be, nothing is added.
void IncluiLinha(const QToolButton* inclui, db::DataSet& linhas, grid::Grid& grade);
/// Puts the current row into editing and takes the user to the column `coluna`, while `altera` is enabled;
/// on an empty list it adds a row as IncluiLinha does (with `inclui`). What the cell being edited holds is
/// stored first, and a value it refused stops here.
void AlteraLinha(const QToolButton* altera, const QToolButton* inclui, db::DataSet& linhas, grid::Grid& grade,
                 int coluna);
/// Deletes the current row once the user confirms, while `exclui` is enabled; a new row is dropped. What the
/// cell being edited in `grade` holds is stored first, and a value it refused stops the delete.
void ExcluiLinha(const QToolButton* exclui, db::DataSet& linhas, grid::Grid& grade);

/// Leaving the row of `linhas` being edited (the grid or the dialog): a row left unchanged is cancelled; a
/// changed one is posted, so that a row without its group code is told by the save rules rather than lost.
void SaiDaLinha(db::DataSet& linhas);

/// A group code that the search chose for a row (`codigo`) and that the dialog's lookup did not find: when no
/// group has it any more, another user deleted it since the search listed it (db::RecordChanged).
void VerificaGrupoEscolhido(const QVariant& codigo);
/// At the save of a row whose group code (`codigo`) the dialog's lookup did not find: as above when it is the
/// code the search chose for the row (`escolha`).
void VerificaGrupoEscolhido(U_ComandosDiretos::Escolha& escolha, const db::Field& codigo);

} // namespace U_ParametrosRendimentoGruposProduto
