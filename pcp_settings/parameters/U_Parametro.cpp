/*
 * Sets up the company parameter list and carries a row from creation to saving. The constructor
 * loads the statements, binds the grid and connects the handlers; the three buttons and a double
 * click all lead to B_NovoClick, which opens a detail window on MainTable. A new row is filled in
 * MainTableAfterInsert, and a posted one passes its rules and then the job step in
 * MainTableBeforePost. The column list behind UPD_MainTable supplies both the save statements and
 * the defaults.
 */
#include "U_Parametro.h"

#include <memory>

#include <QAction>
#include <QToolButton>

#include "U_ORVEN.h"
#include "U_ParametroColunas.h"
#include "U_ParametroConsultas.h"
#include "U_ParametroDetalhe.h"
#include "U_ParametroJobBloqueio.h"
#include "U_ParametroRegras.h"

TF_Parametro* F_Parametro = nullptr;

TF_Parametro::TF_Parametro(QWidget* owner)
    : TF_EntryGrid5(owner)
{
    // Must come before DBGrid1 is used below, because setupUi creates the form's widgets.
    Ui::TF_Parametro::setupUi(ClientArea);
    setObjectName(QStringLiteral("F_Parametro"));
    setWindowTitle(QStringLiteral("Parâmetros Módulo Produção"));
    resize(640, 420);
    B_Localiza->hide();
    B_Print->hide();
    Imprime1->setVisible(false);

    MainTable.setSql(U_ParametroConsultas::MainTable());
    UPD_MainTable.setStatements(U_ParametroColunas::UPD_MainTable());
    useDataBase(Q_ValidaJob, U_ParametroConsultas::Q_ValidaJob());
    useDataBase(Q_AtualizaParametrosBloqueio, U_ParametroConsultas::Q_AtualizaParametrosBloqueio());

    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->setReadOnly(true);
    // Titles are decoded as UTF-8 because of their accents: read as Latin-1, "Código" would show
    // as "CÃ³digo". The field names are plain ASCII, for which both decodings agree.
    for (const auto& [campo, titulo] :
         {std::pair{"CODIGO_EMPRESA", "Código Empresa"}, std::pair{"RAZAO_SOCIAL", "Razão Social "}})
        DBGrid1->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo))
            .setHeaderAlignment(Qt::AlignCenter);
    DBGrid1->setColumnsFitWidth(true);
    Grid = DBGrid1;

    onShow = [this] { FormShow(); };
    MainTable.afterOpen = [this](db::DataSet& DataSet) { MainTableAfterOpen(DataSet); };
    MainTable.afterInsert = [this](db::DataSet& DataSet) { MainTableAfterInsert(DataSet); };
    MainTable.beforePost = [this](db::DataSet& DataSet) { MainTableBeforePost(DataSet); };
    DBGrid1->onTitleClick = [this](grid::Column& Column) { CliqueTitulo(*DBGrid1, Column); };
    DBGrid1->onDblClick = [this] { B_NovoClick(DBGrid1); };
    for (QToolButton* botao : {B_Novo, B_Altera, B_Exclui})
        QObject::connect(botao, &QToolButton::clicked, this,
                         [this, botao] { ui::guard([&] { B_NovoClick(botao); }); });
}

void TF_Parametro::FormShow()
{
    TF_EntryGrid5::FormShow();
    // The search button is hidden by the constructor, so its handler is called from here.
    B_LocalizaClick();
}

void TF_Parametro::MainTableAfterOpen(db::DataSet& DataSet)
{
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // The format affects the display only. The final 0.00 keeps a leading zero and two decimals,
    // so 0.5 shows two decimal places; the two tares below use three and one.
    for (const char* campo :
         {"PERCENTUAL_VARIACAO_PESO", "PESO_MEDIO_PALLET", "LIMITE_PESO_MINIMO", "LIMITE_PESO_MAXIMO"})
        DataSet.fieldByName(QString::fromLatin1(campo)).setDisplayFormat(QStringLiteral("##,###,##0.00"));
    DataSet.fieldByName(QStringLiteral("TARA_CARRETILHA")).setDisplayFormat(QStringLiteral("##,###,##0.000"));
    DataSet.fieldByName(QStringLiteral("TARA_GANCHEIRA")).setDisplayFormat(QStringLiteral("##,###,##0.0"));
}

void TF_Parametro::B_NovoClick(QObject* Sender)
{
    // Moving to a row of an empty list starts one: only for a user who may insert.
    const bool inicia = MainTable.isEmpty() && Sender != B_Exclui;
    // Changing or double-clicking on an empty list counts as starting a row, so it needs B_Novo
    // enabled; deleting is let through to ExcluiRegistro.
    if (inicia && !B_Novo->isEnabled())
        return;
    // The pointer destroys the window when this method returns, rather than leaving it to its
    // owner, the list.
    const std::unique_ptr<TF_ParametroDetalhe> detalhe(ui::create<TF_ParametroDetalhe>(this));
    ui::setInstance(F_ParametroDetalhe, detalhe.get());
    if (Sender == B_Novo)
        detalhe->NovoRegistro(MainTable);
    else if (Sender == B_Exclui)
        detalhe->ExcluiRegistro(MainTable, true, 0);
    else
        detalhe->AlteraRegistro(MainTable);
}

// The key, company and company name are set by hand because the column list holds no default for
// them.
void TF_Parametro::MainTableAfterInsert(db::DataSet& DataSet)
{
    const QVariant empresa = EmpresaAtual();
    DataSet.fieldByName(QStringLiteral("ID_PARAMETROS"))
        .setValue(ProximoSequencial(QStringLiteral("Orven_Pcp.SQ_Parametros")));
    DataSet.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    DataSet.fieldByName(QStringLiteral("RAZAO_SOCIAL"))
        .setValue(BuscaCampo(QStringLiteral("ORVEN_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                             QStringLiteral("CODIGO_EMPRESA"), {}, empresa));
    U_ParametroColunas::UPD_MainTable().setDefaults(DataSet);
}

void TF_Parametro::MainTableBeforePost(db::DataSet& DataSet)
{
    // The rules run first, so that a row they refuse does not reach the job step.
    U_ParametroRegras::VerificaParametro(DataSet);
    gerenciaJobBloqueio(DataSet);
}

void TF_Parametro::gerenciaJobBloqueio(db::DataSet& DataSet)
{
    U_ParametroJobBloqueio::gerenciaJobBloqueio(DataSet, Q_ValidaJob, Q_AtualizaParametrosBloqueio);
}
