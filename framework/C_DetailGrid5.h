#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QPointer>

#include "ui/ControlLock.h"
#include "ui/Form.h"
#include "ui/Messages.h"
#include "ui_C_DetailGrid5.h"

class QAction;
class QMenu;
class QToolButton;

namespace db {
class Query;
}
namespace grid {
class Column;
class Grid;
} // namespace grid
namespace i18n {
class Translator;
}

/// The session user's rights, true meaning denied.
struct Direitos {
    bool NO_Insert = true;
    bool NO_Update = true;
    bool NO_Delete = true;
};

/// The rights query of the edit and list windows, on Data_Base: a flag is denied when the session
/// package returns 1 for it. Throws the database's error.
Direitos LeDireitos();

/// Title click of a grid of the edit and list windows: with the hourglass cursor, re-sorts the query behind
/// `Grade` by the field of `Coluna` through its ORDER BY marker (PesquisaSql::orderByTitle) and reopens it;
/// its parameters keep their values. A grid over anything but an open query is left alone. When the reopening
/// fails the query stays closed with the new text and the failure is raised.
void OrdenaPorTitulo(grid::Grid& Grade, const grid::Column& Coluna);

/// Base of the record-edit windows. A caller hands it its own query (a list window's MainTable or a child
/// grid's query), which becomes MainTable, and asks it to insert, edit, show or delete a record; the
/// descendant's data controls (on ClientArea) edit that query directly. A save posts, applies the cached
/// updates, runs OnCommit and commits in one transaction of the query's database; on a failure it rolls
/// back, leaves the record in editing and raises the failure again. When the connection goes during the
/// commit (db::CommitInDoubt) nothing is left pending, so that no row is sent twice.
///
/// Rights: NovoRegistro and AlteraRegistro read them first (a failure stops them before the window is
/// shown). Without the insert right B_Novo and Novo1 are disabled. Without the update right the record is
/// shown read-only: when the window is activated, every button of the window (check boxes, radio buttons
/// and BotoesConsulta aside) and every menu item but B_Sair and Sair1 is disabled, every grid and every
/// data-aware control made read-only, those of the windows it owns left to their own views; the next
/// NovoRegistro or AlteraRegistro puts back exactly the states they had, and the edit made meanwhile is
/// cancelled.
///
/// A save (Grava, and ExecutaOnExit before it) stops at a value one of the window's grids refused: its
/// message shows, the focus goes to its cell, nothing is written. Closing with unsaved changes, a refused
/// value included, asks IDS_1 (Yes saves, No discards, Cancel keeps the window open), never in a read-only
/// view. Descendants that bind their own create, show, activate, close or key handler call
/// these as inherited; they set FirstTabField to the control to focus on show, and give PopupMenu2 to
/// their child grids (its shortcuts work where the grid has the focus).
class TF_DetailGrid5 : public ui::Form, public Ui::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* owner = nullptr);

    static constexpr QSize toolButtonSize{70, 26};

    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QToolButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* Sair1;
    QMenu* PopupMenu2;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;
    i18n::Translator* siLang_F_DetailGrid5;

    /// The dataset being edited: the caller's, never a copy.
    db::Query* MainTable = nullptr;
    /// The control focused when the window is shown.
    QPointer<QWidget> FirstTabField;
    /// Save hook: runs inside the transaction after the cached updates were applied and before the commit;
    /// true after a delete, false after a save.
    std::function<void(bool)> OnCommit;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    /// Buttons that open a child record only to be seen where the rights say so: a read-only view leaves
    /// them usable.
    QList<QPointer<QAbstractButton>> BotoesConsulta;

    /// Inserts a record into `MTable` and shows the window modally; a record left unsaved is discarded.
    void NovoRegistro(db::Query& MTable);
    /// Edits the current record of `MTable` in the window, modally (read-only without the update right); an
    /// edit left unsaved is cancelled.
    void AlteraRegistro(db::Query& MTable);
    /// Deletes the current record of `MTable` without showing the window, after asking IDS_0 when `Pergunta`
    /// (else only when `Retorno` is already Yes, 6). Delete, apply, OnCommit(true) and commit in one
    /// transaction; on a failure it rolls back, discards every cached change of `MTable` and raises.
    void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);
    /// Shows the current record of `MTable` with B_Grava, B_Novo, Grava1 and Novo1 disabled.
    void ConsultaRegistro(db::Query& MTable);
    /// Saves MainTable in one transaction (also one that was open already is committed).
    void Grava();
    /// Discards the cached changes of MainTable.
    void Cancela();
    /// Puts MainTable into insert state.
    void Novo();
    /// Puts MainTable into edit state.
    void Altera();
    /// Writes the focused control's value and runs its exit handler once, then gives it the focus back;
    /// throws what the exit throws.
    void ExecutaOnExit();
    /// True while the record is shown read-only (edited without the update right): nothing may enable
    /// what that view disabled.
    bool SomenteLeitura() const;
    /// Title click of a child grid (see OrdenaPorTitulo).
    void CliqueTitulo(grid::Grid& Grade, const grid::Column& Column);

    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose(ui::CloseAction& Action);
    void FormKeyPress(int& key);
    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick();
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();

protected:
    /// Asks `text` with the dialog's captions and buttons in the window's language.
    int ask(const QString& text, ui::MsgButtons buttons);
    /// Runs the show handler, then remembers the record edited as the window shows it.
    void showEvent(QShowEvent* event) override;

private:
    /// A state put aside by a read-only view or by the missing insert right.
    struct TSavedObject {
        QPointer<QObject> SavedObject;
        bool Enabled = true;
        bool ReadOnly = false;
        bool AutoAppend = false;
    };

    void addTexts();
    void readRights();
    void cancelLeftOverEdit();
    /// Whether the record edited differs from the record as the window showed it: what the show's own
    /// rules made of it (a column cleared because its option is off) is not a change of the user's. Always
    /// true for a new record, whose defaults count.
    bool changedSinceShown() const;
    /// Runs `passos` and OnCommit(`excluindo`) in one transaction and commits; on a failure rolls back the
    /// open transaction, runs `desfaz` and raises again. A commit whose outcome is unknown leaves nothing
    /// pending and is raised as it is.
    void emTransacao(bool excluindo, const std::function<void()>& passos,
                     const std::function<void()>& desfaz);

    void park(QObject* object);
    bool isParked(const QObject* object) const;
    /// Disables every write action of the window and locks every control that changes a value (a
    /// read-only view).
    void parkWriteActions();
    /// Puts back every parked state, the show handler included.
    void restoreParked();

    /// The values of the record edited as the window showed it; empty for a new record.
    QVariantList ShownRecord;
    std::vector<TSavedObject> SavedObjects;
    std::vector<std::unique_ptr<ui::ControlLock>> LockedControls;
    Handler SavedOnShow;
    bool SaveObjectsNow = false;
};
