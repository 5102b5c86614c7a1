#pragma once

#include <functional>
#include <memory>

#include <QPointer>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "grid/Grid.h"
#include "ui/Form.h"
#include "ui_C_EntryGrid5.h"

class QAction;
class QMenu;
class QToolButton;

namespace i18n {
class Translator;
}

/// The criteria filter window as the list window drives it; the criteria filter's unit makes it through
/// CriaFiltroGlobal2.
class FiltroCriterios {
public:
    virtual ~FiltroCriterios() = default;
    /// The criteria rows the filter starts from and that it accepted (connector, field, operator, two
    /// values), kept in memory only.
    virtual db::DataSet& Q_Criterio() = 0;
    /// Runs the filter on `MainTable`; accepted criteria replace its condition.
    virtual void Filtro(db::Query& MainTable) = 0;
    /// Whether the last run was accepted.
    virtual bool OK() const = 0;
};

/// Hook of the criteria filter: makes its window owned by `owner`; TF_FiltroGlobal2 unless replaced.
/// Unset, B_Filtro does nothing.
extern std::function<std::unique_ptr<FiltroCriterios>(QWidget* owner)> CriaFiltroGlobal2;

/// Hook of the grid listing: builds a listing of `Grade`'s columns titled `Titulo`, previews it and frees
/// it; TF_Listagem5 unless replaced. Unset, B_Print does nothing.
extern std::function<void(grid::Grid& Grade, const QString& Titulo)> ImprimeListagem5;

/// Copies the rows of `Origem` from its first into `Destino` (closed and reopened first, so its cached
/// rows are gone), field by field in column order, one append and post per row.
void CopiaCriterios(db::DataSet& Destino, db::DataSet& Origem);

/// Base of the list windows. The descendant writes MainTable's SQL (on Data_Base) and UPD_MainTable's
/// statements, sets up its form with its grid on ClientArea (setting Grid to the grid that B_Print lists, and
/// binding its title click to CliqueTitulo) and connects its own handlers to B_Novo, B_Altera and B_Exclui,
/// which open the edit window (TF_DetailGrid5) on MainTable; handlers replacing B_LocalizaClick,
/// B_FiltroClick or B_PrintClick disconnect the button from this window first and call the base's.
///
/// On show the window reads the user's rights and opens MainTable. B_Novo and Novo1 follow the insert
/// right; B_Altera, B_Exclui (also by the delete right) and B_Print need a row, each touched only when
/// not hidden; the menu items follow their buttons. A user without the update right keeps B_Altera: the
/// edit window opens read-only. Until the rights are read (and when they cannot be) everything they
/// govern stays disabled. Criteria accepted in the filter are remembered until the window closes.
class TF_EntryGrid5 : public ui::Form, public Ui::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* owner = nullptr);

    static constexpr QSize toolButtonSize{70, 26};

    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* B_Exclui;
    QToolButton* B_Localiza;
    QToolButton* B_Pesquisa_Principal; ///< hidden
    QToolButton* B_Filtro;
    QToolButton* B_Print;
    QToolButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* Sair1;
    i18n::Translator* siLang_F_EntryGrid5;

    /// The list, with cached updates through UPD_MainTable.
    db::Query MainTable;
    db::UpdateSql UPD_MainTable;
    db::DataSource DS_MainTable;
    /// The remembered criteria of the filter: rows in the cache only (its update object writes nothing).
    db::Query Q_Criterio_Filtro2;
    db::UpdateSql Upd_Criterio;
    /// The grid that B_Print lists.
    QPointer<grid::Grid> Grid;

    /// Enables the buttons and their menu items by the rights and by whether MainTable has rows.
    void Ativa_Desativa_Botoes();
    /// Title click of the list's grid (see OrdenaPorTitulo); the buttons follow the reopened list.
    void CliqueTitulo(grid::Grid& Grade, const grid::Column& Column);

    void FormCreate();
    void FormShow();
    void FormClose(ui::CloseAction& Action);
    void FormDestroy();
    void FormKeyPress(int& key);
    void MainTableAfterOpen(db::DataSet& DataSet);
    void MainTableAfterPost(db::DataSet& DataSet);
    void MainTableAfterDelete(db::DataSet& DataSet);
    /// Empty: the descendant acts after calling them.
    void B_AlteraClick();
    void B_ExcluiClick();
    /// Takes the focus away from the edited control (its exit handler runs); the descendant searches after.
    void B_LocalizaClick();
    void B_FiltroClick();
    void B_PrintClick();
    void B_SairClick();
    void Novo1Click();
    void Altera1Click();
    void Exclui1Click();
    void Filtro1Click();
    void Imprime1Click();
    void Sair1Click();

private:
    void addTexts();

    std::unique_ptr<FiltroCriterios> F_FiltroGlobal2;
    bool NO_Insert = true;
    bool NO_Update = true;
    bool NO_Delete = true;
};
