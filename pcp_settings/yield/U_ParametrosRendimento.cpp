/*
 * Lists the yield families by their active flag and hands creating, changing and deleting to the
 * detail window, which works on MainTable's current row and not on a copy. B_LocalizaClick is the
 * one place that runs the list query here; showing the window, changing the filter and finishing
 * an edit all go through it. A post is checked by VerificaFamilia beforehand and completed by
 * GravaFamilia afterwards. The detail window lives from FormCreate to FormDestroy, so the handlers
 * that use it need FormCreate to have run.
 */
#include "U_ParametrosRendimento.h"

#include <utility>

#include <QToolButton>

#include "U_ORVEN.h"
#include "U_ParametrosRendimentoDetalhe.h"
#include "U_ParametrosRendimentoRegras.h"
#include "U_ParametrosRendimentoSQL.h"

TF_ParametrosRendimento* F_ParametrosRendimento = nullptr;

TF_ParametrosRendimento::TF_ParametrosRendimento(QWidget* owner)
    : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_ParametrosRendimento"));
    setWindowTitle(QStringLiteral("Parâmetros Rendimento"));
    Ui::TF_ParametrosRendimento::setupUi(ClientArea);
    resize(720, 460);

    MainTable.setSql(U_ParametrosRendimentoSQL::MainTable());
    // Gives the parameter a value from the start, so that an open before the first search lists
    // the active families.
    MainTable.paramByName(QStringLiteral("ATIVO")).setAsInteger(1);
    UPD_MainTable.setStatements(U_ParametrosRendimentoSQL::Familia());

    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->setReadOnly(true);
    // The titles hold accented letters and are decoded as UTF-8; the field names are plain ASCII,
    // for which fromLatin1 is enough.
    for (const auto& [campo, titulo] :
         {std::pair{"CODIGO_FAMILIA", "Família"}, std::pair{"DESCRICAO", "Descrição"},
          std::pair{"RENDIMENTO_TOTAL", "Rendimento (%)"}, std::pair{"PESO_MEDIO", "Peso Médio"},
          std::pair{"DESC_TIPO_PROCESSO", "Tipo Processo"}})
        DBGrid1->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    DBGrid1->setColumnsFitWidth(true);
    Grid = DBGrid1;

    onCreate = [this] { FormCreate(); };
    onDestroy = [this] { FormDestroy(); };
    onShow = [this] { FormShow(); };
    MainTable.afterInsert = [this](db::DataSet& DataSet) { MainTableAfterInsert(DataSet); };
    MainTable.afterOpen = [this](db::DataSet& DataSet) { MainTableAfterOpen(DataSet); };
    MainTable.beforePost = [this](db::DataSet& DataSet) { MainTableBeforePost(DataSet); };
    MainTable.afterPost = [this](db::DataSet& DataSet) { MainTableAfterPost(DataSet); };
    DBGrid1->onTitleClick = [this](grid::Column& Column) { CliqueTitulo(*DBGrid1, Column); };
    DBGrid1->onDblClick = [this] { B_AlteraClick(); };
    for (QToolButton* botao : {B_Localiza, B_Print})
        QObject::disconnect(botao, &QToolButton::clicked, this, nullptr);
    ui::connect(B_Novo, &QToolButton::clicked, this, &TF_ParametrosRendimento::B_NovoClick);
    ui::connect(B_Altera, &QToolButton::clicked, this, &TF_ParametrosRendimento::B_AlteraClick);
    ui::connect(B_Exclui, &QToolButton::clicked, this, &TF_ParametrosRendimento::B_ExcluiClick);
    ui::connect(B_Localiza, &QToolButton::clicked, this, &TF_ParametrosRendimento::B_LocalizaClick);
    ui::connect(B_Print, &QToolButton::clicked, this, &TF_ParametrosRendimento::B_PrintClick);
    ui::connect(rgAtivoInativo, &ui::DbRadioGroup::itemClicked, this,
                &TF_ParametrosRendimento::rgAtivoInativoClick);
}

void TF_ParametrosRendimento::FormCreate()
{
    TF_EntryGrid5::FormCreate();
    // Passing DS_MainTable makes both windows share one current row and one edit state.
    detalhe_ = ui::create<TF_ParametrosRendimentoDetalhe>(this, DS_MainTable);
    ui::setInstance(F_ParametrosRendimentoDetalhe, detalhe_);
}

void TF_ParametrosRendimento::FormDestroy()
{
    TF_EntryGrid5::FormDestroy();
    // The member is already null when the destructor runs, so nothing called during it can reach
    // the window through detalhe_, and a second call would delete a null pointer, which does
    // nothing.
    delete std::exchange(detalhe_, nullptr);
}

void TF_ParametrosRendimento::FormShow()
{
    TF_EntryGrid5::FormShow();
    // Searching at each show brings in families changed elsewhere since the last one.
    B_LocalizaClick();
}

void TF_ParametrosRendimento::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    MainTable.close();
    // Item 0 gives 1 and any other index gives 0. The value is set while the query is closed and
    // takes effect when it opens.
    MainTable.paramByName(QStringLiteral("ATIVO")).setAsInteger(rgAtivoInativo->itemIndex() == 0 ? 1 : 0);
    MainTable.open();
}

void TF_ParametrosRendimento::rgAtivoInativoClick()
{
    B_LocalizaClick();
}

void TF_ParametrosRendimento::B_NovoClick()
{
    detalhe_->NovoRegistro(MainTable);
}

void TF_ParametrosRendimento::B_AlteraClick()
{
    TF_EntryGrid5::B_AlteraClick();
    // Editing an empty list would insert: a new family, then, and only for whoever may add one here.
    if (MainTable.isEmpty()) {
        if (B_Novo->isEnabled())
            B_NovoClick();
        return;
    }
    detalhe_->AlteraRegistro(MainTable);
    // Reading again shows the row as stored and drops a family that no longer meets the ATIVO
    // filter.
    B_LocalizaClick();
}

void TF_ParametrosRendimento::B_ExcluiClick()
{
    TF_EntryGrid5::B_ExcluiClick();
    detalhe_->ExcluiRegistro(MainTable, true, 0);
}

void TF_ParametrosRendimento::B_PrintClick()
{
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick();
}

void TF_ParametrosRendimento::MainTableAfterInsert(db::DataSet& DataSet)
{
    // The key is drawn when the row is created, before it is saved, so that related records can
    // already refer to it. A row given up leaves a gap in the numbering.
    DataSet.fieldByName(QStringLiteral("ID_FAMILIA"))
        .setValue(ProximoSequencial(QStringLiteral("ORVEN_PCP.SQ_FAMILIA")));
    // The defaults come from the same table description that supplies UPD_MainTable's statements,
    // so the two stay in step.
    U_ParametrosRendimentoSQL::Familia().setDefaults(DataSet);
    DataSet.fieldByName(QStringLiteral("DESC_REFERENCIA_RASTR")).setValue(QStringLiteral("Nenhum"));
}

void TF_ParametrosRendimento::MainTableAfterOpen(db::DataSet& DataSet)
{
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // The formats are set again at each open. With the first one, 1234.5 is shown with a thousands
    // separator and three decimals.
    DataSet.fieldByName(QStringLiteral("PESO_MEDIO")).setDisplayFormat(QStringLiteral(",0.000"));
    DataSet.fieldByName(QStringLiteral("RENDIMENTO_TOTAL")).setDisplayFormat(QStringLiteral(",0.00"));
}

void TF_ParametrosRendimento::MainTableBeforePost(db::DataSet& DataSet)
{
    // This handler returns nothing, so a failed rule can stop the post only by throwing.
    U_ParametrosRendimentoRegras::VerificaFamilia(DataSet, *detalhe_);
}

void TF_ParametrosRendimento::MainTableAfterPost(db::DataSet& DataSet)
{
    TF_EntryGrid5::MainTableAfterPost(DataSet);
    // Runs only for a row that MainTableBeforePost let through, so the family's rules already hold
    // here.
    U_ParametrosRendimentoRegras::GravaFamilia(DataSet, *detalhe_);
}
