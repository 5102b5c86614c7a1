/*
 * Builds and drives a list window: toolbar, popup menu, a cached main query and a set of
 * remembered filter criteria. The constructor wires everything, and showing the window then opens
 * the criteria store, reads the rights and opens the list, in that order. Opening, posting to or
 * deleting from the list recomputes which buttons are enabled. Menu items act by clicking their
 * toolbar button, so both share one path. Filter criteria travel to the filter window and back as
 * row copies; they are dropped on close, while the list itself stays open until the window is
 * destroyed.
 */
#include "C_EntryGrid5.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>

#include "C_DetailGrid5.h"
#include "C_FiltroGlobal2.h"
#include "U_Datamodule_Library.h"
#include "U_Listagem5.h"
#include "U_ORVEN.h"
#include "db/Errors.h"
#include "i18n/Translator.h"
#include "ui/Focus.h"
#include "ui/Keys.h"
#include "ui/ToolBar.h"

// The concrete window is named only here; B_FiltroClick works through the FiltroCriterios
// interface, so a replacement has to supply just those three methods.
std::function<std::unique_ptr<FiltroCriterios>(QWidget* owner)> CriaFiltroGlobal2 = [](QWidget* owner) {
    return std::unique_ptr<FiltroCriterios>(ui::create<TF_FiltroGlobal2>(owner));
};

std::function<void(grid::Grid& Grade, const QString& Titulo)> ImprimeListagem5 = ImprimeListagem;

// Fields are paired by index, not by name, so both datasets need the same column order and Destino
// at least as many columns as Origem. Two criteria rows of five columns give two appends and ten
// setValue calls. The two must be different datasets, because Destino is closed before Origem is
// read. Origem has to be open and is left past its last row.
void CopiaCriterios(db::DataSet& Destino, db::DataSet& Origem)
{
    Destino.close();
    Destino.open();
    for (Origem.first(); !Origem.eof(); Origem.next()) {
        Destino.append();
        for (int i = 0; i < Origem.fieldCount(); ++i)
            Destino.fields().at(i)->setValue(Origem.fields().at(i)->value());
        Destino.post();
    }
}

TF_EntryGrid5::TF_EntryGrid5(QWidget* owner)
    : ui::Form(owner)
{
    setupUi(this);
    ToolBar1->layout()->setAlignment(Qt::AlignLeft);
    // Entries with only a name are separators. This call fills in the button members, so it has to
    // precede addTexts and the connects, which use those pointers.
    ui::addToolButtons(
        ToolBar1, toolButtonSize,
        {
            {"Template_Separator1"},
            {B_Novo, "B_Novo", "&Novo", "Cria um novo registro", QStyle::SP_FileIcon},
            {B_Altera, "B_Altera", "&Altera", "Altera o registro corrente",
             QStyle::SP_FileDialogDetailedView},
            {B_Exclui, "B_Exclui", "&Exclui", "Exclui o registro corrente", QStyle::SP_TrashIcon},
            {"Template_Separator2"},
            {B_Localiza, "B_Localiza", "&Localiza", "Localiza um registro",
             QStyle::SP_FileDialogContentsView},
            {B_Pesquisa_Principal, "B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro",
             QStyle::SP_FileDialogContentsView},
            {B_Filtro, "B_Filtro", "&Filtro", "Filtra os dados", QStyle::SP_FileDialogListView},
            {B_Print, "B_Print", "&Imprime", "Imprime relatório de conferência", QStyle::SP_DialogSaveButton},
            {"Template_Separator3"},
            {B_Sair, "B_Sair", "&Sair", "Fechar a janela", QStyle::SP_DialogCloseButton},
        });
    // No click handler or translated caption is set up for this button in the base, so a
    // descendant that shows it has to supply both.
    B_Pesquisa_Principal->hide();
    PopupMenu1 = ui::popupMenu(this, "PopupMenu1",
                               {
                                   {Novo1, "Novo1", "&Novo", Qt::Key_Insert},
                                   {Altera1, "Altera1", "&Altera", Qt::ALT | Qt::Key_Return},
                                   {Exclui1, "Exclui1", "&Exclui", Qt::CTRL | Qt::Key_Delete},
                                   {"N1"},
                                   {Filtro1, "Filtro1", "&Filtro", Qt::CTRL | Qt::Key_F},
                                   {Imprime1, "Imprime1", "&Imprime", Qt::CTRL | Qt::Key_P},
                                   {"N2"},
                                   {Sair1, "Sair1", "&Sair", Qt::ALT | Qt::Key_F4},
                               });
    setPopupMenu(PopupMenu1);

    MainTable.setObjectName(QStringLiteral("MainTable"));
    useDataBase(MainTable);
    // Posted changes stay in the cache until they are applied through UPD_MainTable, whose
    // statements are still empty here and come from the descendant.
    MainTable.setCachedUpdates(true);
    MainTable.setUpdateObject(&UPD_MainTable);
    DS_MainTable.setDataSet(&MainTable);
    Q_Criterio_Filtro2.setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    // The condition is never true, so opening gives no rows, only the column layout. The rpad
    // lengths set the text widths: 2 for conector, 30 for campo, 15 for operador and 40 for each
    // value.
    useDataBase(Q_Criterio_Filtro2,
                {QStringLiteral("select  rpad(' ',2) conector,"), QStringLiteral("rpad(' ',30) campo,"),
                 QStringLiteral("rpad(' ',15) operador,"), QStringLiteral("rpad(' ',40) valor1,"),
                 QStringLiteral("rpad(' ',40) valor2"), QStringLiteral("from dual"),
                 QStringLiteral("where 1 = 0")});
    Q_Criterio_Filtro2.setCachedUpdates(true);
    Q_Criterio_Filtro2.setUpdateObject(&Upd_Criterio);
    // The three statements hold nothing but an SQL comment, so there is no table behind the
    // criteria; their rows exist only in the cache and vanish when the query closes.
    Upd_Criterio.modifySql() << QStringLiteral("/* inserido para permitir alterar */");
    Upd_Criterio.insertSql() << QStringLiteral("/* inserido para permitir inserir */");
    Upd_Criterio.deleteSql() << QStringLiteral("/* inserido para permitir excluir */");

    setKeyPreview(true);
    addTexts();

    // These are plain assignments: a descendant that sets its own onShow replaces this one and
    // must call FormShow itself, or the rights are not read and the list is not opened.
    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction& Action) { FormClose(Action); };
    onDestroy = [this] { FormDestroy(); };
    onKeyPress = [this](int& key) { FormKeyPress(key); };
    MainTable.afterOpen = [this](db::DataSet& DataSet) { MainTableAfterOpen(DataSet); };
    MainTable.afterPost = [this](db::DataSet& DataSet) { MainTableAfterPost(DataSet); };
    MainTable.afterDelete = [this](db::DataSet& DataSet) { MainTableAfterDelete(DataSet); };
    ui::connect(B_Localiza, &QToolButton::clicked, this, &TF_EntryGrid5::B_LocalizaClick);
    ui::connect(B_Filtro, &QToolButton::clicked, this, &TF_EntryGrid5::B_FiltroClick);
    ui::connect(B_Print, &QToolButton::clicked, this, &TF_EntryGrid5::B_PrintClick);
    ui::connect(B_Sair, &QToolButton::clicked, this, &TF_EntryGrid5::B_SairClick);
    ui::connect(Novo1, &QAction::triggered, this, &TF_EntryGrid5::Novo1Click);
    ui::connect(Altera1, &QAction::triggered, this, &TF_EntryGrid5::Altera1Click);
    ui::connect(Exclui1, &QAction::triggered, this, &TF_EntryGrid5::Exclui1Click);
    ui::connect(Filtro1, &QAction::triggered, this, &TF_EntryGrid5::Filtro1Click);
    ui::connect(Imprime1, &QAction::triggered, this, &TF_EntryGrid5::Imprime1Click);
    ui::connect(Sair1, &QAction::triggered, this, &TF_EntryGrid5::Sair1Click);
}

void TF_EntryGrid5::addTexts()
{
    // The dispatcher is dereferenced here, so DataModule_Library must exist before any list window
    // is constructed.
    siLang_F_EntryGrid5 = new i18n::Translator(*DataModule_Library->siLangDispatcher_Main, this);
    siLang_F_EntryGrid5->setObjectName(QStringLiteral("siLang_F_EntryGrid5"));
    i18n::Translator& t = *siLang_F_EntryGrid5;
    t.addString(QStringLiteral("IDS_0"), {"Listagem ", "Listado", "Report"});
    // Registers one set of texts for a button and its menu item; B_Localiza passes null because it
    // has no item.
    const auto both = [&t](QToolButton* button, QAction* item, const i18n::Texts& texts) {
        t.addProperty(button, "text", texts);
        if (item)
            t.addProperty(item, "text", texts);
    };
    both(B_Novo, Novo1, {"&Novo", "&Nuevo", "&New"});
    both(B_Altera, Altera1, {"&Altera", "&Edita", "&Edit"});
    both(B_Exclui, Exclui1, {"&Exclui", "&Borra", "&Delete"});
    both(B_Localiza, nullptr, {"&Localiza", "En&contra", "&Find"});
    both(B_Filtro, Filtro1, {"&Filtro", "&Filtro", "&Filter"});
    both(B_Print, Imprime1, {"&Imprime", "&Imprime", "&Print"});
    both(B_Sair, Sair1, {"&Sair", "&Salir", "E&xit"});
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    // The open check comes first, so a closed list counts as having no rows and isEmpty is not
    // asked of it.
    const bool hasRows = MainTable.active() && !MainTable.isEmpty();
    const auto set = [this](QToolButton* button, bool enabled) {
        // isVisibleTo tells whether the button would show once the window does, so this also works
        // before the window is on screen, where isVisible would be false. With five rows and no
        // delete right, B_Altera and B_Print are enabled and B_Exclui is disabled.
        if (button->isVisibleTo(this))
            button->setEnabled(enabled);
    };
    set(B_Altera, hasRows);
    set(B_Print, hasRows);
    set(B_Exclui, hasRows && !NO_Delete);
    // The items copy the buttons' actual state, so they come last; for a hidden button the item
    // takes whatever state that button was left in.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::CliqueTitulo(grid::Grid& Grade, const grid::Column& Column)
{
    OrdenaPorTitulo(Grade, Column);
}

// --- handlers ----------------------------------------------------------------------------------------

void TF_EntryGrid5::FormCreate() {}

void TF_EntryGrid5::FormShow()
{
    // Denied until read: when the rights cannot be read, what they govern stays disabled; so does what
    // needs a row while the list is not open, also for clicks handled while pending events are.
    NO_Insert = NO_Update = NO_Delete = true;
    Ativa_Desativa_Botoes();
    // Opened before pending events are processed, because a B_Filtro click handled there copies
    // from this query.
    Q_Criterio_Filtro2.open();
    QApplication::processEvents();
    // A close handled just now ("&Sair", the window's close) ends the show, descendants' steps included:
    // nothing more is read for a window that has gone, and its modal run returns at once.
    if (!isVisible())
        db::abort();
    // Read into a local first: if this throws, the three flags are still denied and MainTable is
    // not opened.
    const Direitos direitos = LeDireitos();
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    MainTable.open();
    // Repeats what the afterOpen handler does, so that the new rights take effect even where a
    // descendant has replaced that handler.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(ui::CloseAction&)
{
    // Closing discards the cached rows, so the next show starts with no remembered criteria.
    Q_Criterio_Filtro2.close();
}

void TF_EntryGrid5::FormDestroy()
{
    MainTable.close();
}

void TF_EntryGrid5::FormKeyPress(int& key)
{
    ui::enterMovesOn(this, key, ui::MemoEnter::NextControl);
}

void TF_EntryGrid5::MainTableAfterOpen(db::DataSet&)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost(db::DataSet&)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete(db::DataSet&)
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::B_AlteraClick() {}

void TF_EntryGrid5::B_ExcluiClick() {}

void TF_EntryGrid5::B_LocalizaClick()
{
    ui::takeFocusAway(this);
}

void TF_EntryGrid5::B_FiltroClick()
{
    if (!CriaFiltroGlobal2)
        return;
    F_FiltroGlobal2 = CriaFiltroGlobal2(this);
    // Frees the filter window on every way out, including an exception from the copy or from the
    // filter run.
    const auto release = qScopeGuard([this] { F_FiltroGlobal2.reset(); });
    // The filter edits its own copy. Only an accepted run is copied back below, so a cancelled one
    // leaves the remembered criteria as they were.
    CopiaCriterios(F_FiltroGlobal2->Q_Criterio(), Q_Criterio_Filtro2);
    F_FiltroGlobal2->Filtro(MainTable);
    if (F_FiltroGlobal2->OK())
        CopiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio());
}

void TF_EntryGrid5::B_PrintClick()
{
    // Grid is a QPointer, so this covers a grid that was never set as well as one already
    // destroyed.
    if (!Grid || !ImprimeListagem5)
        return;
    ImprimeListagem5(*Grid, siLang_F_EntryGrid5->string(QStringLiteral("IDS_0")) + windowTitle());
}

void TF_EntryGrid5::B_SairClick()
{
    close();
}

void TF_EntryGrid5::Novo1Click()
{
    // Clicking the button rather than calling a handler reaches whatever the descendant connected
    // to it, and does nothing while the button is disabled. The other menu handlers below work the
    // same way.
    B_Novo->click();
}

void TF_EntryGrid5::Altera1Click()
{
    B_Altera->click();
}

void TF_EntryGrid5::Exclui1Click()
{
    B_Exclui->click();
}

void TF_EntryGrid5::Filtro1Click()
{
    B_Filtro->click();
}

void TF_EntryGrid5::Imprime1Click()
{
    B_Print->click();
}

void TF_EntryGrid5::Sair1Click()
{
    B_Sair->click();
}
