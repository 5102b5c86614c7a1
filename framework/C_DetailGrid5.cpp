/*
 * Runs a modal window that edits one record of a query lent by the caller. NovoRegistro,
 * AlteraRegistro and ConsultaRegistro set MainTable, prepare the controls, show the window and
 * cancel an edit left open; ExcluiRegistro deletes without showing it. Grava and ExcluiRegistro
 * write through emTransacao, which keeps the cached updates, the OnCommit hook and the commit in
 * one transaction. Without the update right, AlteraRegistro has the controls locked, and their
 * former states wait in SavedObjects and LockedControls until the next readRights. Novo, Altera,
 * Grava and Cancela use MainTable unchecked, so it must be set first.
 */
#include "C_DetailGrid5.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QLayout>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include "PesquisaSql.h"
#include "U_Datamodule_Library.h"
#include "U_ORVEN.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "grid/Grid.h"
#include "i18n/Translator.h"
#include "ui/Cursor.h"
#include "ui/DbLineEdit.h"
#include "ui/FieldLink.h"
#include "ui/Focus.h"
#include "ui/Keys.h"
#include "ui/ToolBar.h"

// The flags are denials: true means that the user may not do it. A null from the server counts as
// 0, so it allows; the values null, 1, 0 give false, true, false, which denies only the update.
// The order of the result must match the order of the fields in Direitos.
Direitos LeDireitos()
{
    db::Query query;
    useDataBase(query, {QStringLiteral("SELECT COALESCE(pkg_orven.get_NO_INSERT(),0) NO_INSERT, "
                                       "COALESCE(pkg_orven.get_NO_UPDATE(),0) NO_UPDATE, "
                                       "COALESCE(pkg_orven.get_NO_DELETE(),0) NO_DELETE from DUAL")});
    query.open();
    const auto denied = [&query](const char* name) {
        return query.fieldByName(QString::fromLatin1(name)).asInteger() == 1;
    };
    return {denied("NO_INSERT"), denied("NO_UPDATE"), denied("NO_DELETE")};
}

// Sorts by running the query again with a changed ORDER BY, not by moving the loaded rows. The
// field name is read while the query is open, and the statement is changed only after it is
// closed.
void OrdenaPorTitulo(grid::Grid& Grade, const grid::Column& Coluna)
{
    // A list still opening (or closed) has nothing to sort.
    auto* query = qobject_cast<db::Query*>(Grade.dataSet());
    if (!query || !query->active())
        return;
    ui::HourglassCursor hourglass;
    // The field's name as the server spells it: a quoted name must match its case.
    const QString name = query->fieldByName(Coluna.fieldName()).name();
    query->close();
    PesquisaSql::orderByTitle(query->sql(), name);
    query->open();
}

namespace {

// Buttons that belong to another control (tab scrollers, a grid's cell editor) are that control's business.
bool isPartOfControl(const QWidget* widget)
{
    // The walk starts at the parent, so a grid or tab bar does not count as part of itself, and it
    // stops at the window, so views outside it play no role.
    for (const QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w))
            return true;
    }
    return false;
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* owner)
    : ui::Form(owner)
{
    setupUi(this);
    ToolBar1->layout()->setAlignment(Qt::AlignLeft);
    ui::addToolButtons(
        ToolBar1, toolButtonSize,
        {
            {"Template_Separator1"},
            {B_Novo, "B_Novo", "&Novo", "Gravar e inserir um registro", QStyle::SP_FileIcon},
            {B_Grava, "B_Grava", "&Grava", "Gravar e fechar a tela", QStyle::SP_DialogSaveButton},
            {"Template_Separator2"},
            {B_Sair, "B_Sair", "&Sair", "Fechar a janela", QStyle::SP_DialogCloseButton},
        });
    PopupMenu1 = ui::popupMenu(this, "PopupMenu1",
                               {
                                   {Novo1, "Novo1", "&Novo", Qt::Key_Insert},
                                   {Grava1, "Grava1", "&Grava", Qt::CTRL | Qt::Key_S},
                                   {"N1"},
                                   {Sair1, "Sair1", "&Sair", Qt::Key_Escape},
                               });
    setPopupMenu(PopupMenu1);
    PopupMenu2 = ui::popupMenu(this, "PopupMenu2",
                               {
                                   {Adiciona1, "Adiciona1", "&Adiciona", Qt::Key_Insert},
                                   {Modifica1, "Modifica1", "&Modifica", Qt::Key_Return},
                                   {Exclui1, "Exclui1", "&Exclui", Qt::CTRL | Qt::Key_Delete},
                               });
    // Insert is also the key of Novo1 in the window's own menu. The narrower context limits these
    // keys to the widget that carries the action and its children, instead of the whole window.
    for (QAction* item : PopupMenu2->actions())
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    setSizeable(false);
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setKeyPreview(true);
    // Comes after the buttons and menus are made, because it registers texts on those objects.
    addTexts();

    // The handlers are replaceable members: the read-only view takes onShow away in FormActivate,
    // and restoreParked gives it back.
    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    onActivate = [this] { FormActivate(); };
    onClose = [this](ui::CloseAction& Action) { FormClose(Action); };
    onKeyPress = [this](int& key) { FormKeyPress(key); };
    ui::connect(B_Novo, &QToolButton::clicked, this, &TF_DetailGrid5::B_NovoClick);
    ui::connect(B_Grava, &QToolButton::clicked, this, &TF_DetailGrid5::B_GravaClick);
    ui::connect(B_Sair, &QToolButton::clicked, this, &TF_DetailGrid5::B_SairClick);
    ui::connect(Novo1, &QAction::triggered, this, &TF_DetailGrid5::Novo1Click);
    ui::connect(Grava1, &QAction::triggered, this, &TF_DetailGrid5::Grava1Click);
    ui::connect(Sair1, &QAction::triggered, this, &TF_DetailGrid5::Sair1Click);
}

// Each entry lists its texts in the order Portuguese, Spanish, English. The keys Confirm, Yes, No
// and Cancel are the ones that ask looks up, so the two must change together.
void TF_DetailGrid5::addTexts()
{
    siLang_F_DetailGrid5 = new i18n::Translator(*DataModule_Library->siLangDispatcher_Main, this);
    siLang_F_DetailGrid5->setObjectName(QStringLiteral("siLang_F_DetailGrid5"));
    i18n::Translator& t = *siLang_F_DetailGrid5;
    t.addString(QStringLiteral("IDS_0"),
                {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    t.addString(QStringLiteral("IDS_1"), {"Dados alterados. Deseja gravar o registro?",
                                          "Desea gravar el registro?", "Do you save record?"});
    for (QObject* item : {static_cast<QObject*>(B_Novo), static_cast<QObject*>(Novo1)})
        t.addProperty(item, "text", {"&Novo", "&Nuevo", "&New"});
    for (QObject* item : {static_cast<QObject*>(B_Sair), static_cast<QObject*>(Sair1)})
        t.addProperty(item, "text", {"&Sair", "&Salir", "E&xit"});
    t.addProperty(Adiciona1, "text", {"&Adiciona", "&Añade", "&Adds"});
    t.addProperty(Exclui1, "text", {"&Exclui", "&Borra", "&Delete"});
    // The question dialogs: Portuguese as the message dialogs show it everywhere.
    const ui::MessageTexts portuguese;
    t.addString(QStringLiteral("Confirm"), {portuguese.confirmation, "Confirmación", "Confirmation"});
    t.addString(QStringLiteral("Yes"), {portuguese.yes, "&Sí", "&Yes"});
    t.addString(QStringLiteral("No"), {portuguese.no, "&No", "&No"});
    t.addString(QStringLiteral("Cancel"), {portuguese.cancel, "Cancelar", "Cancel"});
}

// The dialog texts are shared by the whole program, so they are swapped only for this question;
// the scope guard puts them back even when the dialog throws. Starting from a copy keeps the texts
// that are not replaced here.
int TF_DetailGrid5::ask(const QString& text, ui::MsgButtons buttons)
{
    const ui::MessageTexts saved = ui::messageTexts();
    ui::MessageTexts texts = saved;
    const i18n::Translator& t = *siLang_F_DetailGrid5;
    texts.confirmation = t.string(QStringLiteral("Confirm"));
    texts.yes = t.string(QStringLiteral("Yes"));
    texts.no = t.string(QStringLiteral("No"));
    texts.cancel = t.string(QStringLiteral("Cancel"));
    ui::setMessageTexts(texts);
    const auto restore = qScopeGuard([&saved] { ui::setMessageTexts(saved); });
    return ui::messageDlg(text, ui::MsgDlgType::Confirmation, buttons);
}

// --- rights and the read-only view -------------------------------------------------------------------

void TF_DetailGrid5::readRights()
{
    const Direitos direitos = LeDireitos();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    // What the last run parked goes back first, so that a view never parks states it locked itself.
    restoreParked();
    // Only the insert right is applied here. The update right is applied by AlteraRegistro,
    // through SaveObjectsNow.
    if (NO_Insert) {
        park(B_Novo);
        park(Novo1);
    }
}

bool TF_DetailGrid5::isParked(const QObject* object) const
{
    return std::any_of(SavedObjects.begin(), SavedObjects.end(),
                       [object](const TSavedObject& saved) { return saved.SavedObject == object; });
}

// Records an object's state once and then locks it. A second record would hold the locked state
// and, being restored last, would win: B_Novo, parked by readRights and met again by
// parkWriteActions, would stay disabled for good.
void TF_DetailGrid5::park(QObject* object)
{
    if (isParked(object))
        return;
    TSavedObject saved;
    saved.SavedObject = object;
    // A grid is also a widget, so it has to be tested first; as a plain widget it would be
    // disabled whole instead of made read-only. restoreParked tests in the same order, so that
    // each object gets back the fields saved for it.
    if (auto* grade = qobject_cast<grid::Grid*>(object)) {
        saved.ReadOnly = grade->isReadOnly();
        saved.AutoAppend = grade->autoAppend();
        grade->setReadOnly(true);
        grade->setAutoAppend(false);
    } else if (auto* link = qobject_cast<ui::FieldLink*>(object)) {
        saved.ReadOnly = link->isReadOnly();
        link->setReadOnly(true);
    } else if (auto* widget = qobject_cast<QWidget*>(object)) {
        saved.Enabled = widget->isEnabled();
        widget->setEnabled(false);
    } else if (auto* item = qobject_cast<QAction*>(object)) {
        saved.Enabled = item->isEnabled();
        item->setEnabled(false);
    }
    SavedObjects.push_back(saved);
}

void TF_DetailGrid5::parkWriteActions()
{
    // The window's own controls only: a window it owns (an editor of its child records) has its own view.
    const auto own = [this](const QWidget* widget) { return widget && widget->window() == this; };
    // The exit button and the buttons listed in BotoesConsulta stay usable. Check boxes and radio
    // buttons hold values, so they are left to the last loop.
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        if (own(button) && button != B_Sair && !BotoesConsulta.contains(button) &&
            !qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button) &&
            !isPartOfControl(button))
            park(button);
    }
    // A popup menu is a window of its own, so the test for belonging to this window is made on the
    // menu's parent.
    for (const QMenu* menu : findChildren<QMenu*>()) {
        for (QAction* item : menu->actions()) {
            if (own(menu->parentWidget()) && item != Sair1 && !item->isSeparator())
                park(item);
        }
    }
    for (grid::Grid* grade : findChildren<grid::Grid*>()) {
        if (own(grade))
            park(grade);
    }
    // Data-aware controls take nothing the view would drop.
    for (ui::FieldLink* link : findChildren<ui::FieldLink*>()) {
        // A link whose parent is not a widget gives null here, which own turns down, so it is
        // skipped.
        auto* control = qobject_cast<QWidget*>(link->parent());
        if (own(control) && !ui::isFilter(control))
            park(link);
    }
    // Every control that changes a value, bound to a field or not, is locked and looks it; a filter, which
    // only chooses what is shown, stays usable.
    for (QWidget* control : findChildren<QWidget*>()) {
        // The locks last as long as they are in this list, which restoreParked empties.
        if (own(control) && ui::changesValue(control) && !isPartOfControl(control))
            LockedControls.push_back(std::make_unique<ui::ControlLock>(control));
    }
}

// Undoes readRights, FormActivate and parkWriteActions. With nothing parked it changes no control,
// so readRights can call it each time.
void TF_DetailGrid5::restoreParked()
{
    // Filled only while the read-only view holds the handler. The exchange empties it, so that a
    // second call does not overwrite onShow with an old handler.
    if (SavedOnShow)
        onShow = std::exchange(SavedOnShow, {});
    for (const TSavedObject& saved : SavedObjects) {
        QObject* object = saved.SavedObject;
        if (auto* grade = qobject_cast<grid::Grid*>(object)) {
            grade->setReadOnly(saved.ReadOnly);
            grade->setAutoAppend(saved.AutoAppend);
        } else if (auto* link = qobject_cast<ui::FieldLink*>(object)) {
            link->setReadOnly(saved.ReadOnly);
        } else if (auto* widget = qobject_cast<QWidget*>(object)) {
            widget->setEnabled(saved.Enabled);
        } else if (auto* item = qobject_cast<QAction*>(object)) {
            item->setEnabled(saved.Enabled);
        }
    }
    SavedObjects.clear();
    LockedControls.clear();
    SaveObjectsNow = false;
}

// Locks the window once per opening. Both the activation and the timer of AlteraRegistro lead
// here; the first to arrive clears SaveObjectsNow and the other returns at once.
void TF_DetailGrid5::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    SavedOnShow = std::exchange(onShow, {});
    parkWriteActions();
    SaveObjectsNow = false;
}

// --- operations --------------------------------------------------------------------------------------

void TF_DetailGrid5::cancelLeftOverEdit()
{
    // The window can close with the record still in edit, for instance when FormClose finds no
    // change to ask about. The caller's query must not stay in that state.
    if (MainTable->editing())
        MainTable->cancel();
}

// The query stays the caller's and must live until the window closes. MainTable still points to it
// afterwards, until the next operation sets another.
void TF_DetailGrid5::NovoRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    readRights();
    Novo();
    showModal();
    cancelLeftOverEdit();
}

void TF_DetailGrid5::AlteraRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    readRights();
    // Set after readRights, because the restoreParked inside it clears this flag.
    SaveObjectsNow = NO_Update;
    Altera();
    // Also locked when the window manager never activates the window.
    if (SaveObjectsNow)
        QTimer::singleShot(0, this, [this] { ui::guard([this] { FormActivate(); }); });
    showModal();
    cancelLeftOverEdit();
}

// With Pergunta the answer replaces Retorno; without it the caller's Retorno decides. False with
// mrYes deletes without a question, and false with any other value does nothing.
void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno)
{
    if (Pergunta)
        Retorno = ask(siLang_F_DetailGrid5->string(QStringLiteral("IDS_0")), ui::MsgButtons::YesNo);
    if (Retorno != ui::mrYes)
        return;
    MainTable = &MTable;
    emTransacao(
        true,
        [this] {
            MainTable->remove();
            MainTable->applyUpdates();
        },
        [this] { Cancela(); });
}

void TF_DetailGrid5::ConsultaRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    // The states are remembered rather than assumed enabled, since readRights may have parked
    // B_Novo and Novo1 in an earlier opening. The guard copies them and puts them back even if the
    // window throws.
    const bool grava = B_Grava->isEnabled();
    const bool novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled();
    const bool novo1 = Novo1->isEnabled();
    const auto restore = qScopeGuard([=, this] {
        B_Grava->setEnabled(grava);
        B_Novo->setEnabled(novo);
        Grava1->setEnabled(grava1);
        Novo1->setEnabled(novo1);
    });
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    showModal();
    cancelLeftOverEdit();
}

// Refused grid values are dealt with before a transaction is opened. The post comes before
// applyUpdates because the record has to leave the edit to be among the updates sent. If a step
// fails, Altera puts the record back in edit, so that the user can correct it and save again.
void TF_DetailGrid5::Grava()
{
    grid::checkRefusedValues(this);
    emTransacao(
        false,
        [this] {
            MainTable->post();
            MainTable->applyUpdates();
        },
        [this] { Altera(); });
}

// Runs passos, the hook and the commit as one unit; excluindo only tells the hook whether it is a
// deletion. The cached updates are marked as stored after the commit, so a failure before it
// leaves them for desfaz to handle. The rollback comes before desfaz, and the error always goes on
// to the caller.
void TF_DetailGrid5::emTransacao(bool excluindo, const std::function<void()>& passos,
                                 const std::function<void()>& desfaz)
{
    db::Transaction transacao(*MainTable->database());
    try {
        passos();
        if (OnCommit)
            OnCommit(excluindo);
        transacao.commit();
    } catch (const db::CommitInDoubt&) {
        // Whether the rows were stored is unknown: none stays pending, so none is ever sent twice.
        MainTable->commitUpdates();
        throw;
    } catch (...) {
        transacao.rollback();
        desfaz();
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid5::Cancela()
{
    MainTable->cancelUpdates();
}

void TF_DetailGrid5::Novo()
{
    MainTable->insert();
}

void TF_DetailGrid5::Altera()
{
    MainTable->edit();
}

// Makes the focused control hand over what was typed before a save or a close. Clicking a tool
// button or using a shortcut does not move the focus, so without this the last value typed could
// be missing from the record.
void TF_DetailGrid5::ExecutaOnExit()
{
    // Said here, once: a grid holding a refused value would refuse the exit without a word.
    grid::checkRefusedValues(this);
    QWidget* control = focusWidget();
    if (!control)
        return;
    // For other controls, leaving is enough: the focus goes away, their own exit handling runs,
    // and the focus returns.
    if (!dynamic_cast<ui::DbLineEdit*>(control)) {
        ui::takeFocusAway(this);
        ui::focusIfPossible(control);
        return;
    }
    // Taken off so that leaving the edit only writes its value; it then runs exactly once, here.
    const ui::Handler onExit = ui::takeOnExit(control);
    // Runs even when the exit handler throws, so the edit keeps its handler and gets the focus
    // back.
    const auto giveBack = qScopeGuard([control, onExit] {
        ui::setOnExit(control, onExit);
        ui::focusIfPossible(control);
    });
    ui::takeFocusAway(this);
    if (onExit)
        onExit();
}

// True from the moment AlteraRegistro asks for the lock, and after it through the parked save
// button, so there is no gap between the two.
bool TF_DetailGrid5::SomenteLeitura() const
{
    return SaveObjectsNow || isParked(B_Grava);
}

void TF_DetailGrid5::CliqueTitulo(grid::Grid& Grade, const grid::Column& Column)
{
    OrdenaPorTitulo(Grade, Column);
}

// --- handlers ----------------------------------------------------------------------------------------

void TF_DetailGrid5::FormCreate()
{
    OnCommit = [](bool) {};
    // A field chosen before this point is kept; otherwise the window opens on the control that has
    // the focus now.
    if (!FirstTabField)
        FirstTabField = focusWidget();
}

void TF_DetailGrid5::FormShow()
{
    ui::focusIfPossible(FirstTabField);
}

// Keeps the record's values as first shown, taken after the form's own show handling. Only a
// record in edit is kept; for a new one the list stays empty, which changedSinceShown reads as
// changed.
void TF_DetailGrid5::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    if (event->spontaneous())
        return; // the window coming back from the task bar shows the record as the user left it
    ShownRecord.clear();
    if (MainTable && MainTable->state() == db::DataSetState::Edit) {
        for (const db::Field* field : MainTable->fields())
            ShownRecord << field->value();
    }
}

// Compares values instead of trusting the modified state: a quantity changed from 5 to 7 and back
// to 5 is no change. A blob marked as modified counts even if its value compares equal.
bool TF_DetailGrid5::changedSinceShown() const
{
    if (ShownRecord.isEmpty() || MainTable->state() != db::DataSetState::Edit)
        return true;
    const QList<db::Field*> fields = MainTable->fields();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i]->value() != ShownRecord.value(i) || (fields[i]->isBlob() && fields[i]->isModified()))
            return true;
    }
    return false;
}

void TF_DetailGrid5::FormClose(ui::CloseAction& Action)
{
    // Only the read-only view keeps quiet: a new record typed without the update right is still the user's.
    if (!MainTable || SomenteLeitura())
        return;
    // A value a grid refused is a change not saved: asked about before anything leaves its cell.
    grid::Grid* recusada = grid::gridWithRefusedValue(this);
    // The focused control hands over its value first, so that the test below sees it. This is
    // skipped for a refused value, which has to stay in its cell until the user answers.
    if (!recusada && MainTable->editing())
        ExecutaOnExit();
    // With nothing refused, the window closes without a question if the query does not cache
    // updates, or if no update is pending and the record is unaltered or again equal to what was
    // shown.
    if (!recusada && (!MainTable->cachedUpdates() ||
                      !(MainTable->updatesPending() || (RegistroAlterado(MainTable) && changedSinceShown()))))
        return;
    switch (ask(siLang_F_DetailGrid5->string(QStringLiteral("IDS_1")), ui::MsgButtons::YesNoCancel)) {
    case ui::mrYes:
        Grava();
        break;
    case ui::mrNo:
        // The refused value is dropped from the grid as well, since Cancela acts only on the
        // query.
        if (recusada)
            recusada->discardRefusedValue();
        Cancela();
        break;
    default:
        Action = ui::CloseAction::None;
        break;
    }
}

void TF_DetailGrid5::FormKeyPress(int& key)
{
    ui::enterMovesOn(this, key, ui::MemoEnter::NewLine);
}

// An error in Grava leaves before Novo, so the record being typed is not replaced by an empty one.
void TF_DetailGrid5::B_NovoClick()
{
    ExecutaOnExit();
    Grava();
    Novo();
    // The window stays open, so no show event comes; the handler is called by hand to start the
    // new record like a fresh opening. It is empty while the read-only view holds it.
    if (onShow)
        onShow();
}

// The close goes through FormClose, which finds the updates already stored and so does not ask
// again. If Grava throws, the window stays open.
void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}

// The menu items click the buttons instead of calling the handlers, so a disabled button also
// stops its menu item and shortcut.
void TF_DetailGrid5::Novo1Click()
{
    B_Novo->click();
}

void TF_DetailGrid5::Grava1Click()
{
    B_Grava->click();
}

void TF_DetailGrid5::Sair1Click()
{
    B_Sair->click();
}
