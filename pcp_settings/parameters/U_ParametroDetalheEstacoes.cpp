/*
 * Keeps the list of weighing stations inside the parameter window: it binds the query to the grid,
 * opens it for the company of the current row, and adds, changes, deletes and copies stations.
 * Connections are made once by ligaEstacoes, before the first open. The editor must exist before a
 * station is added, changed, deleted or posted, because those steps use it without a test. Adding,
 * changing, deleting and a successful copy all finish by reading the list again, and the query's
 * own events fill in new rows, remove dependent items and check printer ports.
 */
#include "U_ParametroDetalheEstacoes.h"

#include <memory>
#include <utility>

#include <QAction>
#include <QMenu>

#include "U_ComandosDiretos.h"
#include "U_ORVEN.h"
#include "U_ParametroDetalhe.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "grid/Grid.h"
#include "ui/Messages.h"
#include "workstations/U_Parametro_Balanca.h"
#include "workstations/U_Parametro_BalancaSQL.h"
#include "workstations/U_Parametro_Balanca_Copia.h"

namespace SQL = U_Parametro_BalancaSQL;

namespace {

// Serves as column name, as parameter name of the item deletion and as key for finding a row
// again, so the statements must keep this spelling.
const QString Chave = QStringLiteral("ID_PARAMETRO_BALANCA");

// Never returns: the abort leaves by exception, so a caller needs no return after it and a post in
// progress stops.
[[noreturn]] void recusa(const QString& texto)
{
    ui::messageDlg(texto, ui::MsgDlgType::Error, ui::MsgButtons::Ok);
    db::abort();
}

} // namespace

TF_ParametroDetalhe& TEstacoesParametroDetalhe::janela()
{
    // Valid only because this object is always the station part of a TF_ParametroDetalhe; the cast
    // itself checks nothing.
    return static_cast<TF_ParametroDetalhe&>(*this);
}

void TEstacoesParametroDetalhe::ligaEstacoes()
{
    TF_ParametroDetalhe& j = janela();
    useDataBase(Q_Parametro_Balanca, SQL::Q_Parametro_Balanca());
    Q_Parametro_Balanca.setCachedUpdates(true);
    // The write statements come from the same definition that supplies the defaults of a new row
    // in the insert event.
    Upd_Parametro_Balanca.setStatements(SQL::Estacao());
    Q_Parametro_Balanca.setUpdateObject(&Upd_Parametro_Balanca);
    DS_Parametro_Balanca.setDataSet(&Q_Parametro_Balanca);
    Q_Parametro_Balanca.afterInsert = [this](db::DataSet& DataSet) {
        Q_Parametro_BalancaAfterInsert(DataSet);
    };
    // Must be set before AbreEstacoes opens the query, or the first list would miss its display
    // format.
    Q_Parametro_Balanca.afterOpen = [this](db::DataSet& DataSet) { Q_Parametro_BalancaAfterOpen(DataSet); };
    Q_Parametro_Balanca.beforePost = [this](db::DataSet& DataSet) { Q_Parametro_BalancaBeforePost(DataSet); };
    Q_Parametro_Balanca.beforeDelete = [this](db::DataSet& DataSet) {
        Q_Parametro_BalancaBeforeDelete(DataSet);
    };

    grid::Grid* grade = j.DBGrid1;
    grade->setDataSource(&DS_Parametro_Balanca);
    // The order here is the order of the columns. Titles hold accented letters and are read as
    // UTF-8; field names are plain ASCII.
    for (const auto& [campo, titulo] :
         std::initializer_list<std::pair<const char*, const char*>>{{"ID_PARAMETRO_BALANCA", "Código"},
                                                                    {"NOME_ALIAS", "Estação Trabalho"},
                                                                    {"ESTACAO", "Nome Computador"},
                                                                    {"BALANCA", "Balança"},
                                                                    {"PORTA", "Porta"},
                                                                    {"CARACTER_ESTAB", "Estab."},
                                                                    {"CARACTER_ZERADA", "Zerada"}})
        grade->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    grade->setReadOnly(true);
    grade->refreshColumns();
    grade->setColumnsFitWidth(true);
    grade->onTitleClick = [&j, grade](grid::Column& coluna) { j.CliqueTitulo(*grade, coluna); };
    // Takes the same path as the modify button, so a double click on an empty list can add a
    // station.
    grade->onDblClick = [this] { ui::guard([this] { b_modificaClick(); }); };
    // The base's second menu is the list's: "&Adiciona" (Ins) adds a station where the list has the focus.
    // Its other items have no action here, and say so.
    grade->addActions(j.PopupMenu2->actions());
    // With this policy Qt builds the right-click menu from the grid's own actions, which are the
    // ones added just above.
    grade->setContextMenuPolicy(Qt::ActionsContextMenu);
    j.Modifica1->setEnabled(false);
    j.Exclui1->setEnabled(false);

    ui::connect(j.b_adiciona, &QPushButton::clicked, &j, &TEstacoesParametroDetalhe::b_adicionaClick);
    ui::connect(j.b_modifica, &QPushButton::clicked, &j, &TEstacoesParametroDetalhe::b_modificaClick);
    // A read-only view of the row still shows its stations, read-only in their editor.
    j.BotoesConsulta.append(j.b_modifica);
    ui::connect(j.b_exclui, &QPushButton::clicked, &j, &TEstacoesParametroDetalhe::b_excluiClick);
    ui::connect(j.b_copiaEstacao, &QPushButton::clicked, &j, &TEstacoesParametroDetalhe::b_copiaEstacaoClick);
    ui::connect(j.Adiciona1, &QAction::triggered, &j, &TEstacoesParametroDetalhe::Adiciona1Click);
}

// Call before any station is edited; it also publishes the editor through the global
// F_Parametro_Balanca.
void TEstacoesParametroDetalhe::CriaEditorEstacao()
{
    editor_ = ui::create<TF_Parametro_Balanca>(&janela(), DS_Parametro_Balanca);
    ui::setInstance(F_Parametro_Balanca, editor_);
}

void TEstacoesParametroDetalhe::LiberaEditorEstacao()
{
    // The pointer is nulled before the editor is destroyed, so a second call deletes nothing and
    // no code reached during destruction finds the old address.
    delete std::exchange(editor_, nullptr);
}

void TEstacoesParametroDetalhe::AbreEstacoes()
{
    TF_ParametroDetalhe& j = janela();
    // Closed first so that the next open runs with the new company. The main table must already
    // stand on the row whose stations are wanted.
    Q_Parametro_Balanca.close();
    Q_Parametro_Balanca.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setAsInteger(j.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger());
    Q_Parametro_Balanca.open();
    // These states are more than looks: the handlers test the buttons, so they also decide for the
    // menu item and the double click.
    j.b_adiciona->setEnabled(!j.NO_Insert);
    j.Adiciona1->setEnabled(!j.NO_Insert);
    j.b_exclui->setEnabled(!j.NO_Delete);
    j.b_copiaEstacao->setEnabled(!j.NO_Insert);
}

void TEstacoesParametroDetalhe::reabre(const QVariant& estacao)
{
    // The company parameter keeps its value, so the same list is read again. The outcome of locate
    // is not tested; a station that has gone leaves the cursor where the open put it.
    Q_Parametro_Balanca.close();
    Q_Parametro_Balanca.open();
    if (!estacao.isNull())
        Q_Parametro_Balanca.locate(Chave, {estacao});
}

// Takes the editor action as a member pointer, so adding and changing share the same reading and
// repositioning.
void TEstacoesParametroDetalhe::editaEstacao(void (TF_DetailGrid5::*acao)(db::Query&))
{
    // Taken before the editor runs, since the cursor may move. Adding station 9 while on station 5
    // therefore returns to 5, and an empty list gives a null key and no repositioning.
    const QVariant atual =
        Q_Parametro_Balanca.isEmpty() ? QVariant() : Q_Parametro_Balanca.fieldByName(Chave).value();
    try {
        (editor_->*acao)(Q_Parametro_Balanca);
    } catch (...) {
        // A failed edit also reads the list again, dropping half-made changes from view, and then
        // passes the original exception on.
        reabre(atual);
        throw;
    }
    reabre(atual);
}

void TEstacoesParametroDetalhe::b_adicionaClick()
{
    // Tested here because the menu item and b_modificaClick call this directly, without a click
    // that a disabled button would block.
    if (!janela().b_adiciona->isEnabled())
        return;
    editaEstacao(&TF_DetailGrid5::NovoRegistro);
}

void TEstacoesParametroDetalhe::Adiciona1Click()
{
    b_adicionaClick();
}

void TEstacoesParametroDetalhe::b_modificaClick()
{
    if (!janela().b_modifica->isEnabled())
        return;
    // Editing an empty list would insert: a new station, then, and only where one may be added.
    if (Q_Parametro_Balanca.isEmpty()) {
        b_adicionaClick();
        return;
    }
    editaEstacao(&TF_DetailGrid5::AlteraRegistro);
}

void TEstacoesParametroDetalhe::b_excluiClick()
{
    if (!janela().b_exclui->isEnabled() || Q_Parametro_Balanca.isEmpty())
        return;
    // Kept for the failure path, which returns to this station. After a deletion there is no such
    // row, so the list is reopened without a key.
    const QVariant excluida = Q_Parametro_Balanca.fieldByName(Chave).value();
    try {
        editor_->ExcluiRegistro(Q_Parametro_Balanca, true, 0);
    } catch (...) {
        reabre(excluida);
        throw;
    }
    reabre({});
}

void TEstacoesParametroDetalhe::b_copiaEstacaoClick()
{
    if (!janela().b_copiaEstacao->isEnabled())
        return;
    // Created without a parent and owned here, so the dialog lives until this method ends; its
    // choices are still read after it has closed.
    const std::unique_ptr<TF_Parametro_Balanca_Copia> copia(ui::create<TF_Parametro_Balanca_Copia>(nullptr));
    ui::setInstance(F_Parametro_Balanca_Copia, copia.get());
    if (!Q_Parametro_Balanca.isEmpty())
        copia->Preseleciona(Q_Parametro_Balanca.fieldByName(Chave).value());
    copia->showModal();
    // Closing the dialog without asking for the copy leaves the list untouched.
    if (!copia->GerarCopia)
        return;
    if (!executaCopiaEstacao(*copia)) {
        ui::messageBox(
            QStringLiteral("Problemas na Geração da Cópia do Parâmetros Balança, a Cópia não foi gerada."),
            QStringLiteral(".:: Erro ::."), ui::MsgIcon::Error);
        return;
    }
    // Stays on the station that was current; the copy appears in the list but is not selected.
    reabre(Q_Parametro_Balanca.isEmpty() ? QVariant() : Q_Parametro_Balanca.fieldByName(Chave).value());
}

bool TEstacoesParametroDetalhe::executaCopiaEstacao(const TF_Parametro_Balanca_Copia& Copia)
{
    db::Query copia;
    useDataBase(copia, SQL::CopiaEstacao());
    copia.paramByName(QStringLiteral("ID_PARAMETRO_BALANCA_ORIGEM")).setValue(Copia.Origem());
    copia.paramByName(QStringLiteral("ESTACAO_DESTINO")).setValue(Copia.Destino());
    // The copy always goes to the company of the window's row, whichever station was chosen as
    // source.
    copia.paramByName(QStringLiteral("CODIGO_EMPRESA_DESTINO"))
        .setValue(janela().MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    try {
        copia.execSQL();
    } catch (const db::DatabaseError& erro) {
        // Runs before the message, so if this check raises, its exception replaces both the
        // message and the false result.
        U_ComandosDiretos::VerificaEscolhido(QStringLiteral("ORVEN_PCP.PARAMETRO_BALANCA"), Chave,
                                             Copia.Origem());
        ui::messageBox(QStringLiteral("Erro ao copiar os Parâmetros Balança.\r\n\r\n") + erro.message(),
                       QStringLiteral(".:: Erro ::."), ui::MsgIcon::Error);
        // The caller then adds its own general message, so a failed copy shows two: the database
        // text first, then that one.
        return false;
    }
    return true;
}

void TEstacoesParametroDetalhe::Q_Parametro_BalancaAfterInsert(db::DataSet& DataSet)
{
    DataSet.fieldByName(Chave).setValue(ProximoSequencial(QStringLiteral("ORVEN_PCP.SQ_PARAMETRO_BALANCA")));
    DataSet.fieldByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(janela().MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    // Defaults come before ROTINA, so the value set below stands whatever default that column has.
    SQL::Estacao().setDefaults(DataSet);
    DataSet.fieldByName(QStringLiteral("ROTINA")).setValue(QStringLiteral("G"));
}

// Works with its own query, so the items are deleted at once and not held in the list's cache. It
// has to run while the row still exists, because the key is read from it.
void TEstacoesParametroDetalhe::Q_Parametro_BalancaBeforeDelete(db::DataSet& DataSet)
{
    db::Query itens;
    useDataBase(itens, SQL::ExcluiItensEstacao());
    itens.paramByName(Chave).setValue(DataSet.fieldByName(Chave).value());
    itens.execSQL();
}

void TEstacoesParametroDetalhe::Q_Parametro_BalancaAfterOpen(db::DataSet& DataSet)
{
    DataSet.fieldByName(QStringLiteral("VARIACAO_VERIFICACAO_PESO"))
        .setDisplayFormat(QStringLiteral("##,###,##0.000"));
}

void TEstacoesParametroDetalhe::Q_Parametro_BalancaBeforePost(db::DataSet& DataSet)
{
    // These controls are not read by the row itself, so their values are copied here just before
    // the post, and the editor must still exist.
    const TF_Parametro_Balanca& e = *editor_;
    DataSet.fieldByName(QStringLiteral("TERMINAL_SEM_PORTA_SERIAL"))
        .setValue(e.ckbTerminaSemPortaSeria->isChecked() ? 1 : 0);
    db::Field& quantidade = DataSet.fieldByName(QStringLiteral("QTDE_IMPRESSORAS_ESTACAO"));
    db::Field& porta1 = DataSet.fieldByName(QStringLiteral("PORTA_IMPRESSORA_1"));
    db::Field& porta2 = DataSet.fieldByName(QStringLiteral("PORTA_IMPRESSORA_2"));
    // The first port comes from a different combo box for one printer than for two. With neither
    // option checked, the row keeps its quantity and first port.
    if (e.rdbImpressora1->isChecked()) {
        quantidade.setValue(1);
        porta1.setValue(TF_Parametro_Balanca::porta(e.cmbPortaImpressora1));
    } else if (e.rdbImpressora2->isChecked()) {
        quantidade.setValue(2);
        porta1.setValue(TF_Parametro_Balanca::porta(e.cmbPortaImpressora21));
    }
    // Written even for a single printer; only the check below makes it depend on the quantity.
    porta2.setValue(TF_Parametro_Balanca::porta(e.cmbPortaImpressora22));
    // Tests the row and not the controls, so values that were already there are checked too. With
    // two printers, a filled first port and an empty second one, this test passes and the next one
    // refuses.
    if (porta1.asString().isEmpty())
        recusa(QStringLiteral("É necessário informar a porta da impressora #1"));
    if (quantidade.asInteger() == 2 && porta2.asString().isEmpty())
        recusa(QStringLiteral("É necessário informar a porta da impressora #2"));
}
