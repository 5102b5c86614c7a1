/*
 * Runs the detail window of a yield family: its header, lots, groups, raw materials and the groups
 * of the current raw material. The family record belongs to MainTable and is edited through the
 * base class, while the child lists are queries keyed by its ID_FAMILIA and opened by FormShow.
 * Adding or deleting a child first stores the family with SalvaFamilia, then runs a direct
 * statement and reopens the list. Scrolling Q_Material or changing tab reloads Q_MpGrp, whose
 * posts are written by gravaGrupoMateriaPrima. A failed insert or delete there sets reabreMpGrp,
 * which makes the handler after the post reload the list.
 */
#include "U_ParametrosRendimentoDetalhe.h"

#include <QStyle>
#include <QToolButton>

#include "C_PesquisaGlobal5.h"
#include "U_ORVEN.h"
#include "U_ParametrosRendimentoSQL.h"
#include "db/Errors.h"
#include "ui/Colors.h"
#include "ui/Focus.h"
#include "ui/Messages.h"

TF_ParametrosRendimentoDetalhe* F_ParametrosRendimentoDetalhe = nullptr;

namespace SQL = U_ParametrosRendimentoSQL;

namespace {

bool emEdicao(const db::DataSet& DataSet)
{
    return DataSet.state() == db::DataSetState::Edit || DataSet.state() == db::DataSetState::Insert;
}

/// Sets `campo` to `valor` unless it holds it already, so that showing a family does not change it.
void altera(db::Field& campo, const QVariant& valor)
{
    // A null and a value differ, two nulls do not, and two values are compared as text; a field
    // already holding A is therefore not written again.
    if (campo.isNull() != valor.isNull() || (!valor.isNull() && campo.asString() != valor.toString()))
        campo.setValue(valor);
}

// Reopens a child list for one family. The query is closed before the parameter changes, so that
// open() runs it afresh, and the id travels as decimal text to keep its exact digits.
void reabre(db::Query& Query, const QString& idFamilia)
{
    Query.close();
    Query.paramByName(QStringLiteral("id_familia")).setAsDecimalText(idFamilia);
    Query.open();
}

bool confirmaExclusao()
{
    return ui::messageDlg(QStringLiteral("Deseja excluir o Registro?"), ui::MsgDlgType::Confirmation,
                          ui::MsgButtons::YesNo) == ui::mrYes;
}

void falha(const QString& texto, const db::DatabaseError& erro)
{
    ui::messageDlg(texto + QLatin1Char('\n') + erro.message(), ui::MsgDlgType::Warning, ui::MsgButtons::Ok);
}

} // namespace

// Builds the controls and gives each query its SQL, but opens none: the id of the family is read
// only in FormShow, when the window is shown for a current record.
TF_ParametrosRendimentoDetalhe::TF_ParametrosRendimentoDetalhe(QWidget* owner, db::DataSource& DS_Familia)
    : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_ParametrosRendimentoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Parametros Rendimento"));
    Ui::TF_ParametrosRendimentoDetalhe::setupUi(ClientArea);
    resize(820, 600);
    ui::bindDataControls(pnlCabecalho, &DS_Familia);
    FirstTabField = DBEdit1;
    for (QToolButton* inclui : {SpeedButton18, SpeedButton5})
        inclui->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    for (QToolButton* exclui : {SpeedButton20, SpeedButton7})
        exclui->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    btnFamiliaEspelho->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    useDataBase(Q_Lotes, SQL::Q_Lotes());
    DS_Lotes.setDataSet(&Q_Lotes);
    useDataBase(Q_Grupos, SQL::Q_Grupos());
    DS_Grupos.setDataSet(&Q_Grupos);
    useDataBase(Q_Material, SQL::Q_Material());
    DS_Material.setDataSet(&Q_Material);
    useDataBase(Q_MpGrp, SQL::Q_MpGrp());
    // Posting a row leaves it in the dataset's cache; what reaches the database are the statements
    // that gravaGrupoMateriaPrima runs before the post.
    Q_MpGrp.setCachedUpdates(true);
    Q_MpGrp.setUpdateObject(&Upd_MpGrp);
    DS_MpGrp.setDataSet(&Q_MpGrp);
    useDataBase(Q_Parametros, SQL::Q_Parametros());
    addColumns();
    connectHandlers();
}

void TF_ParametrosRendimentoDetalhe::addColumns()
{
    // Titles are decoded as UTF-8 because they hold accented letters; the field names are plain
    // ASCII.
    const auto colunas = [](grid::Grid* grade, db::DataSource& origem,
                            std::initializer_list<std::pair<const char*, const char*>> lista) {
        grade->setDataSource(&origem);
        for (const auto& [campo, titulo] : lista)
            grade->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    };
    colunas(grdLote, DS_Lotes,
            {{"NUMERO_LOTE", "Número Lote"},
             {"DESCRICAO_LOTE", "Descrição Lote"},
             {"CODIGO_EMPRESA", "Empresa"}});
    colunas(grdGrupo, DS_Grupos,
            {{"CODIGO_GRUPO", "Código Grupo"},
             {"DESCRICAO", "Descrição Grupo"},
             {"DESCRICAO_TIPO_GRUPO", "Tipo Grupo"},
             {"RENDIMENTO_PADRAO", "Rendimento"}});
    colunas(grdMp, DS_Material,
            {{"CODIGO_PRODUTO", "Código Produto"}, {"DESC_PRODUTO", "Descrição Produto"}});
    colunas(grdMpGrp, DS_MpGrp,
            {{"EXISTE_REGISTRO", "..."},
             {"CODIGO_GRUPO", "Código Grupo"},
             {"DESCRICAO_GRUPO", "Descrição Grupo"},
             {"RENDIMENTO", "Rendimento"}});
    for (grid::Grid* grade : {grdLote, grdGrupo, grdMp})
        grade->setReadOnly(true);
    // The tick is the row's EXISTE_REGISTRO, 1 or 0. gravaGrupoMateriaPrima takes 0 as an order to
    // delete the record and anything else as one to insert or update it.
    grdMpGrp->column(0).setEditor(grid::EditorKind::CheckBox);
    grdMpGrp->column(0).setCheckValues(1, 0);
    grdMpGrp->column(1).setReadOnly(true);
    grdMpGrp->column(2).setReadOnly(true);
    // FormShow finds the column by this name to show or hide it, so the two texts must stay the
    // same.
    grdMpGrp->column(3).setName(QStringLiteral("DTVMpGrpRendimento"));
    grdMpGrp->column(3).setEditor(grid::EditorKind::Currency);
    for (grid::Grid* grade : {grdLote, grdGrupo, grdMp, grdMpGrp}) {
        grade->refreshColumns();
        grade->setColumnsFitWidth(true);
    }
}

void TF_ParametrosRendimentoDetalhe::connectHandlers()
{
    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction& Action) { FormClose(Action); };
    // Drops the clicked connections these buttons already have to this window. The handlers
    // connected below call the TF_DetailGrid5 versions themselves, so a connection left over from
    // the base would run the action twice.
    for (QToolButton* botao : {B_Novo, B_Grava, B_Sair})
        QObject::disconnect(botao, &QToolButton::clicked, this, nullptr);
    ui::connect(B_Novo, &QToolButton::clicked, this, &TF_ParametrosRendimentoDetalhe::B_NovoClick);
    ui::connect(B_Grava, &QToolButton::clicked, this, &TF_ParametrosRendimentoDetalhe::B_GravaClick);
    ui::connect(B_Sair, &QToolButton::clicked, this, &TF_ParametrosRendimentoDetalhe::B_SairClick);
    ui::connect(PageControl1, &QTabWidget::currentChanged, this,
                &TF_ParametrosRendimentoDetalhe::PageControl1Change);
    ui::connect(cbTipoProcesso, &ui::DbComboBox::itemChosen, this,
                &TF_ParametrosRendimentoDetalhe::cbTipoProcessoClick);
    ui::connect(DBComboBox1, &ui::DbComboBox::itemChosen, this,
                &TF_ParametrosRendimentoDetalhe::DBComboBox1Change);
    ui::connect(ckbFamiliaEspelho, &QCheckBox::clicked, this,
                &TF_ParametrosRendimentoDetalhe::ckbFamiliaEspelhoClick);
    ui::connect(rgAtivoInativo, &ui::DbRadioGroup::itemClicked, this,
                &TF_ParametrosRendimentoDetalhe::rgAtivoInativoClick);
    ui::connect(SpeedButton18, &QToolButton::clicked, this,
                &TF_ParametrosRendimentoDetalhe::SpeedButton18Click);
    ui::connect(SpeedButton20, &QToolButton::clicked, this,
                &TF_ParametrosRendimentoDetalhe::SpeedButton20Click);
    ui::connect(SpeedButton5, &QToolButton::clicked, this,
                &TF_ParametrosRendimentoDetalhe::SpeedButton5Click);
    ui::connect(SpeedButton7, &QToolButton::clicked, this,
                &TF_ParametrosRendimentoDetalhe::SpeedButton7Click);
    // Dataset handlers are in place before the first open, which happens in FormShow; Q_Material's
    // first scroll and the display formats depend on that.
    Q_Grupos.afterOpen = [this](db::DataSet& DataSet) { Q_GruposAfterOpen(DataSet); };
    Q_Material.afterScroll = [this](db::DataSet& DataSet) { Q_MaterialAfterScroll(DataSet); };
    Q_MpGrp.afterOpen = [this](db::DataSet& DataSet) { Q_MpGrpAfterOpen(DataSet); };
    Q_MpGrp.beforeInsert = [this](db::DataSet& DataSet) { Q_MpGrpBeforeInsert(DataSet); };
    Q_MpGrp.beforePost = [this](db::DataSet& DataSet) { Q_MpGrpBeforePost(DataSet); };
    Q_MpGrp.afterPost = [this](db::DataSet& DataSet) { Q_MpGrpAfterPost(DataSet); };
    ui::setOnExit(grdMpGrp, [this] { grdMpGrpExit(); });
}

// --- the family --------------------------------------------------------------------------------------

bool TF_ParametrosRendimentoDetalhe::editando() const
{
    return emEdicao(*MainTable);
}

QString TF_ParametrosRendimentoDetalhe::idFamilia() const
{
    return MainTable->fieldByName(QStringLiteral("ID_FAMILIA")).asDecimalText();
}

void TF_ParametrosRendimentoDetalhe::FormShow()
{
    // The base class runs first; the reads of MainTable and the NO_ flags below come after it.
    TF_DetailGrid5::FormShow();
    // With TabGeral current, the scroll that follows opening Q_Material leaves Q_MpGrp closed; its
    // groups are loaded when the raw material tab is chosen.
    PageControl1->setCurrentWidget(TabGeral);
    reabre(Q_Lotes, idFamilia());
    AbreGrupos();
    reabre(Q_Material, idFamilia());
    // A mirror family code above 0 ticks the box and unlocks the edit. Otherwise the controls are
    // locked and, if the record is being edited, its mirror fields are emptied through altera,
    // which leaves fields that are already null untouched.
    HabilitaFamiliaEspelho(MainTable->fieldByName(QStringLiteral("CODIGO_FAMILIA_ESPELHO")).asFloat() > 0);
    // Called directly to bring the dependent controls in line with the process type of the record
    // shown, since no item has been chosen by hand yet.
    cbTipoProcessoClick();
    // Read again at each showing, for the current company: the yield column appears only where
    // UTILIZAR_META_REND_GRUPO_MP is 1.
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("codigo_empresa")).setValue(EmpresaAtual());
    Q_Parametros.open();
    grdMpGrp->columnByName(QStringLiteral("DTVMpGrpRendimento"))
        ->setVisible(Q_Parametros.fieldByName(QStringLiteral("UTILIZAR_META_REND_GRUPO_MP")).asInteger() ==
                     1);
    grdMpGrp->refreshColumns();
    // The insert and delete handlers test isEnabled() again, so these flags also hold when a
    // handler is called without a click.
    SpeedButton18->setEnabled(!NO_Insert);
    SpeedButton5->setEnabled(!NO_Insert);
    SpeedButton20->setEnabled(!NO_Delete);
    SpeedButton7->setEnabled(!NO_Delete);
    grdMpGrp->setReadOnly(NO_Update);
}

void TF_ParametrosRendimentoDetalhe::FormClose(ui::CloseAction& Action)
{
    TF_DetailGrid5::FormClose(Action);
    // A group row still in edit is posted here, which runs gravaGrupoMateriaPrima through the
    // handler before the post; without it a tick or yield just typed would be lost with the
    // window.
    if (emEdicao(Q_MpGrp))
        Q_MpGrp.post();
}

void TF_ParametrosRendimentoDetalhe::B_NovoClick()
{
    // Moving the focus makes the control being left finish first: leaving grdMpGrp, for example,
    // posts its row through grdMpGrpExit before the base class acts. B_GravaClick and B_SairClick
    // rely on the same step.
    ui::focusIfPossible(DBEdit1);
    TF_DetailGrid5::B_NovoClick();
    // A new family starts with no mirror: the box is unticked and its controls are locked.
    HabilitaFamiliaEspelho(false);
}

void TF_ParametrosRendimentoDetalhe::B_GravaClick()
{
    ui::focusIfPossible(DBEdit1);
    TF_DetailGrid5::B_GravaClick();
}

void TF_ParametrosRendimentoDetalhe::B_SairClick()
{
    ui::focusIfPossible(DBEdit1);
    TF_DetailGrid5::B_SairClick();
}

void TF_ParametrosRendimentoDetalhe::cbTipoProcessoClick()
{
    // Item 3 unlocks the choice of raw material entry, and the other types force
    // PESO_MATERIA_PRIMA to A while the record is edited. Item 0 unlocks DBComboBox1. With item 1,
    // for instance, both controls are disabled and the field becomes A.
    const int tipo = cbTipoProcesso->currentIndex();
    const bool miudos = tipo == 3;
    cbEntradaMateriaPrima->setEnabled(miudos);
    if (!miudos && editando())
        altera(MainTable->fieldByName(QStringLiteral("PESO_MATERIA_PRIMA")), QStringLiteral("A"));
    DBComboBox1->setEnabled(tipo == 0);
}

void TF_ParametrosRendimentoDetalhe::DBComboBox1Change()
{
    // The index itself is stored: item 2 writes 2, while item 0 or no selection (-1) writes null.
    const int item = DBComboBox1->currentIndex();
    MainTable->fieldByName(QStringLiteral("REFERENCIA_RASTREABILIDADE"))
        .setValue(item > 0 ? QVariant(item) : QVariant());
}

void TF_ParametrosRendimentoDetalhe::ckbFamiliaEspelhoClick()
{
    HabilitaFamiliaEspelho(ckbFamiliaEspelho->isChecked());
}

void TF_ParametrosRendimentoDetalhe::HabilitaFamiliaEspelho(bool Habilita)
{
    // setChecked does not emit clicked, so this does not call ckbFamiliaEspelhoClick again.
    ckbFamiliaEspelho->setChecked(Habilita);
    edtFamiliaEspelho->setReadOnly(!Habilita);
    ui::setControlColor(edtFamiliaEspelho,
                        Habilita ? ui::ControlColor::Window : ui::ControlColor::ButtonFace);
    btnFamiliaEspelho->setEnabled(Habilita);
    // Merely showing a record must not change it, so the mirror's fields are emptied only while it
    // is being edited. The three go together, so that no id is left without its code or
    // description.
    if (Habilita || !editando())
        return;
    for (const char* campo : {"DESCRICAO_FAMILIA_ESPELHO", "ID_FAMILIA_ESPELHO", "CODIGO_FAMILIA_ESPELHO"})
        altera(MainTable->fieldByName(QString::fromLatin1(campo)), QVariant());
}

void TF_ParametrosRendimentoDetalhe::InativaGrupo()
{
    // No extra parameter is given: executa fills id_familia by itself if the statement has one.
    executa(SQL::InativaGrupo(), {}, {});
}

void TF_ParametrosRendimentoDetalhe::SalvaFamilia()
{
    // Outside Edit and Insert the family has nothing pending, so the child statement can run
    // straight away.
    if (!editando())
        return;
    // The family is stored before its children because their statements go directly to the
    // database and carry its id. Callers read idFamilia() after this, once the record has been
    // stored.
    Grava();
    Altera();
}

void TF_ParametrosRendimentoDetalhe::executa(const QStringList& sql, const QString& nome,
                                             const QVariant& valor)
{
    db::Query comando;
    useDataBase(comando, sql);
    // id_familia is optional in the statement, hence findParam with a test for null; a name passed
    // in nome is looked up with paramByName and is expected to be there.
    if (db::Param* familia = comando.findParam(QStringLiteral("id_familia")))
        familia->setAsDecimalText(idFamilia());
    if (!nome.isEmpty())
        comando.paramByName(nome).setValue(valor);
    comando.execSQL();
}

// --- lots and raw materials --------------------------------------------------------------------------

void TF_ParametrosRendimentoDetalhe::SpeedButton18Click()
{
    if (!SpeedButton18->isEnabled())
        return;
    // Must precede the search, which already takes the family's id, and the insert that follows
    // it. The family therefore stays stored even when the search is cancelled.
    SalvaFamilia();
    const QVariant escolhido = F_PesquisaGlobal5->Open(SQL::PesquisaLote(idFamilia()), 1, 2, 1, pgWordSearch);
    // A null choice means that nothing was picked, and no lot is inserted.
    if (escolhido.isNull())
        return;
    executa(SQL::InsereLote(), QStringLiteral("id_parametro_lote"),
            BuscaCampo(QStringLiteral("ORVEN_PCP.PARAMETRO_LOTE"), QStringLiteral("ID_PARAMETRO_LOTE"),
                       QStringLiteral("ID_PARAMETRO_LOTE"), {}, escolhido));
    // The insert bypassed Q_Lotes, so the list has to be read again to show the new row.
    reabre(Q_Lotes, idFamilia());
}

void TF_ParametrosRendimentoDetalhe::SpeedButton20Click()
{
    excluiFilho(SpeedButton20, SQL::ExcluiLote(), QStringLiteral("id_familia_lote"), Q_Lotes);
}

void TF_ParametrosRendimentoDetalhe::SpeedButton5Click()
{
    if (!SpeedButton5->isEnabled())
        return;
    SalvaFamilia();
    // The search also takes the family's id, so it runs after SalvaFamilia, as for lots.
    const QVariant material =
        F_PesquisaGlobal5->Open(SQL::PesquisaMateriaPrima(idFamilia()), 3, 2, 1, pgWordSearch);
    if (material.isNull())
        return;
    executa(SQL::InsereMateriaPrima(), QStringLiteral("codigo_material"), material);
    reabre(Q_Material, idFamilia());
}

void TF_ParametrosRendimentoDetalhe::SpeedButton7Click()
{
    excluiFilho(SpeedButton7, SQL::ExcluiMateriaPrima(), QStringLiteral("id_familia_materia_prima"),
                Q_Material);
}

// Deletes the current row of a child list. chave serves twice, as the field read from the list and
// as the parameter of the statement, so both must bear the same name.
void TF_ParametrosRendimentoDetalhe::excluiFilho(const QToolButton* botao, const QStringList& sql,
                                                 const QString& chave, db::Query& lista)
{
    if (!botao->isEnabled())
        return;
    // The family is stored before the question is asked, so answering No keeps the child but does
    // not undo that save.
    SalvaFamilia();
    if (!confirmaExclusao())
        return;
    executa(sql, chave, lista.fieldByName(chave).value());
    reabre(lista, idFamilia());
}

// --- groups ------------------------------------------------------------------------------------------

void TF_ParametrosRendimentoDetalhe::rgAtivoInativoClick()
{
    AbreGrupos();
}

void TF_ParametrosRendimentoDetalhe::AbreGrupos()
{
    Q_Grupos.close();
    Q_Grupos.paramByName(QStringLiteral("id_familia")).setAsDecimalText(idFamilia());
    // The first item of the radio group lists the active groups (1); any other index, no selection
    // included, lists the inactive ones (0).
    Q_Grupos.paramByName(QStringLiteral("ativo")).setAsInteger(rgAtivoInativo->itemIndex() == 0 ? 1 : 0);
    Q_Grupos.open();
}

void TF_ParametrosRendimentoDetalhe::Q_GruposAfterOpen(db::DataSet& DataSet)
{
    // Applied in the handler after opening, so it takes effect again each time AbreGrupos reopens
    // the query.
    for (const char* campo : {"RENDIMENTO_PADRAO", "META_APROVEITAMENTO", "RENDIMENTO_REFERENCIA"})
        DataSet.fieldByName(QString::fromLatin1(campo)).setDisplayFormat(QStringLiteral(",0.00%"));
}

void TF_ParametrosRendimentoDetalhe::PageControl1Change()
{
    // Entering the raw material tab loads the groups of its current material, and moving to
    // another tab closes them.
    AbreGruposMateriaPrima();
}

// --- the groups of a raw material --------------------------------------------------------------------

void TF_ParametrosRendimentoDetalhe::Q_MaterialAfterScroll(db::DataSet&)
{
    AbreGruposMateriaPrima();
}

void TF_ParametrosRendimentoDetalhe::AbreGruposMateriaPrima()
{
    // Closing comes before the tests, so an early return leaves the grid empty instead of showing
    // the groups of the previous material.
    Q_MpGrp.close();
    // The groups are read only while their tab is visible and a material is current; with
    // Q_Material closed or empty there is no SEQUENCIAL_PRODUTO to bind.
    if (PageControl1->currentWidget() != TabMateriaPrima || !Q_Material.active() || Q_Material.isEmpty())
        return;
    Q_MpGrp.paramByName(QStringLiteral("sequencial_produto"))
        .setValue(Q_Material.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value());
    Q_MpGrp.paramByName(QStringLiteral("id_familia")).setAsDecimalText(idFamilia());
    Q_MpGrp.open();
}

void TF_ParametrosRendimentoDetalhe::Q_MpGrpAfterOpen(db::DataSet& DataSet)
{
    DataSet.fieldByName(QStringLiteral("RENDIMENTO")).setDisplayFormat(QStringLiteral(",0.00%"));
}

void TF_ParametrosRendimentoDetalhe::Q_MpGrpBeforeInsert(db::DataSet&)
{
    // Rows come from the query alone, one for each group it lists; a record is added by ticking a
    // row, so the grid's attempt to append one is aborted before it exists.
    db::abort();
}

void TF_ParametrosRendimentoDetalhe::Q_MpGrpBeforePost(db::DataSet& DataSet)
{
    gravaGrupoMateriaPrima(DataSet);
}

// Writes one group row as its post begins: unticked deletes, ticked without a stored record
// inserts, ticked with one updates the yield if it changed. Failed deletes and inserts are shown
// and flagged in reabreMpGrp rather than thrown, so the post completes and Q_MpGrpAfterPost can
// reload the list.
void TF_ParametrosRendimentoDetalhe::gravaGrupoMateriaPrima(db::DataSet& Grupo)
{
    db::Field& chave = Grupo.fieldByName(QStringLiteral("ID_GRUPO_MATERIA_PRIMA"));
    db::Query comando;
    if (Grupo.fieldByName(QStringLiteral("EXISTE_REGISTRO")).asInteger() == 0) {
        useDataBase(comando, SQL::ExcluiGrupoMateriaPrima());
        comando.paramByName(QStringLiteral("ID_GRUPO_MATERIA_PRIMA")).setAsDecimalText(chave.asDecimalText());
        try {
            comando.execSQL();
        } catch (const db::DatabaseError& erro) {
            falha(QStringLiteral("Problemas ao eliminar o grupo!"), erro);
            reabreMpGrp = true;
        }
        return;
    }
    const db::Field& rendimento = Grupo.fieldByName(QStringLiteral("RENDIMENTO"));
    // The database, not the tick, decides between insert and update: a ticked row may be new or
    // may already have its record.
    const QVariant gravado =
        BuscaCampo(QStringLiteral("ORVEN_PCP.GRUPO_MATERIA_PRIMA"), QStringLiteral("ID_GRUPO_MATERIA_PRIMA"),
                   QStringLiteral("ID_GRUPO_MATERIA_PRIMA"), {}, chave.value());
    if (gravado.isNull()) {
        // The new key is put in the row as well as in the statement. A later edit of the same row
        // then finds its record by that key and updates it instead of inserting a second one.
        chave.setValue(ProximoSequencial(QStringLiteral("ORVEN_PCP.SQ_GRUPO_MATERIA_PRIMA")));
        useDataBase(comando, SQL::InsereGrupoMateriaPrima());
        comando.paramByName(QStringLiteral("ID_GRUPO_MATERIA_PRIMA")).setAsDecimalText(chave.asDecimalText());
        comando.paramByName(QStringLiteral("ID_GRUPO"))
            .setValue(Grupo.fieldByName(QStringLiteral("ID_GRUPO")).value());
        comando.paramByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
            .setValue(Q_Material.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value());
        // The yield is bound as decimal text, so it is stored with the digits the field holds and
        // without passing through a floating-point number.
        comando.paramByName(QStringLiteral("RENDIMENTO")).setAsDecimalText(rendimento.asDecimalText());
        try {
            comando.execSQL();
        } catch (const db::DatabaseError& erro) {
            falha(QStringLiteral("Problemas ao inserir o grupo! "), erro);
            reabreMpGrp = true;
        }
    } else if (Grupo.state() == db::DataSetState::Edit && rendimento.value() != rendimento.oldValue()) {
        // Reached only for an existing record in Edit whose yield changed: going from 80 to 85
        // writes, while posting an unchanged 80 sends no statement.
        useDataBase(comando, SQL::AtualizaGrupoMateriaPrima());
        comando.paramByName(QStringLiteral("rendimento")).setAsDecimalText(rendimento.asDecimalText());
        comando.paramByName(QStringLiteral("id_grupo_materia_prima")).setValue(gravado);
        comando.execSQL();
    }
}

void TF_ParametrosRendimentoDetalhe::Q_MpGrpAfterPost(db::DataSet& DataSet)
{
    // The flag is read and cleared in one step, before the reload, so one failure causes one
    // reload and later successful posts leave the list alone.
    if (!std::exchange(reabreMpGrp, false))
        return;
    // A write that failed: the list shows what the database holds, on the same group.
    const QVariant grupo = DataSet.fieldByName(QStringLiteral("ID_GRUPO")).value();
    // This closes Q_MpGrp, which is why the group was read beforehand. ID_GRUPO is used rather
    // than ID_GRUPO_MATERIA_PRIMA because after a failed insert the row's new key names no record
    // in the database.
    AbreGruposMateriaPrima();
    if (Q_MpGrp.active())
        Q_MpGrp.locate(QStringLiteral("ID_GRUPO"), {grupo});
}

void TF_ParametrosRendimentoDetalhe::grdMpGrpExit()
{
    // Leaving the grid stores the row being edited. The state is tested because a row that was
    // only looked at has nothing to post.
    if (emEdicao(Q_MpGrp))
        Q_MpGrp.post();
}
