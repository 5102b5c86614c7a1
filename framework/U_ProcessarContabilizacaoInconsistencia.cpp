/*
 * Shows the recorded accounting inconsistencies in a grid and prints the same rows as a report.
 * One query feeds both, and the table colunas gives both their columns, so a change there affects
 * screen and paper together. The constructor sets up the query, the grid and the report, and opens
 * the query last. FormCreate, run later through onCreate, fetches the company and period texts,
 * which RelatorioBeforePrint copies into the page header; it must therefore have run before
 * anything is printed.
 */
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include <QIcon>
#include <QStyle>
#include <QToolButton>

#include "Rotinas.h"
#include "U_ORVEN.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/Grid.h"
#include "report/Graphics.h"
#include "report/PrinterDevice.h"
#include "report/TextComponents.h"
#include "ui/ToolBar.h"

namespace {

// Report geometry in millimetres: A4 portrait between margins of 6.35 mm (19.05 mm at the bottom).
constexpr double largura = 210 - 2 * 6.35;
// The grid's columns keep the report's proportions.
constexpr double pixelsPorMm = 4;

// One column for grid and report. Position and width are millimetres on the report band, and each
// column must start after the previous one ends: the first ends at 15 and the second starts at 18.
// Field names are read as Latin-1 and titles as UTF-8, so accents belong in the titles only.
struct Coluna {
    const char* campo;
    const char* titulo;
    double x;
    double largura;
    Qt::Alignment alinhamento;
};

// Grid and report columns, left to right; the description prints whole in the report.
const Coluna colunas[] = {
    {"CODIGO_EMPRESA", "Empresa", 0, 15, Qt::AlignRight},
    {"DATA", "Data", 18, 20, Qt::AlignLeft},
    {"CHAVE", "Chave", 40, 20, Qt::AlignRight},
    {"ESPECIE", "Espécie", 63, 22, Qt::AlignLeft},
    {"DOCUMENTO", "Documento", 87, 30, Qt::AlignLeft},
    {"DESCRICAO", "Descrição", 119, largura - 119, Qt::AlignLeft},
};

report::Font fonte(double pontos, bool negrito = false)
{
    report::Font font;
    font.pointSize = pontos;
    font.bold = negrito;
    return font;
}

// Works for any component with these three setters and returns the same one, so that a caller can
// keep a reference to what it has just added.
template <class T>
T& texto(T& component, const QRectF& mm, const report::Font& font, Qt::Alignment alignment = Qt::AlignLeft)
{
    component.setGeometry(mm);
    component.setFont(font);
    component.setAlignment(alignment);
    return component;
}

report::Label& rotulo(report::Band& band, const QString& name, const QString& text, const QRectF& mm,
                      const report::Font& font, Qt::Alignment alignment = Qt::AlignLeft)
{
    return texto(band.add<report::Label>(name, text), mm, font, alignment);
}

// Draws a rule across the full width. The line sits at the top of its box, so y is where it
// appears and the box height of 1 does not move it.
void regua(report::Band& band, double y)
{
    band.add<report::Line>(QString(), report::Line::Position::Top).setGeometry(QRectF(0, y, largura, 1));
}

} // namespace

// The query and the data source have the form as parent and are freed with it. Q_Relatorio is
// built from the query object, so the query must be declared before it in the class: members are
// initialised in declaration order.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner)
    , Q_Inconsistencia(new db::Query(this))
    , DS_Inconsistencia(new db::DataSource(this))
    , Q_Relatorio(*Q_Inconsistencia)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(760, 420);
    Ui::TF_ProcessarContabilizacaoInconsistencia::setupUi(ClientArea);
    ui::addToolButtons(ToolBar1, toolButtonSize,
                       {{B_Imprime, "B_Imprime", "&Imprime", "Imprimir o relatório", QStyle::SP_FileIcon}});
    // The theme's printer icon is used where the desktop has one; otherwise the standard icon set
    // just above stays.
    B_Imprime->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), B_Imprime->icon()));

    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // The select gives the description twice: shortened as descricao for the grid, and whole as
    // descricao_erro, through i.*, for the report's memo. Dropping either one leaves its reader
    // without a field.
    useDataBase(*Q_Inconsistencia,
                {QStringLiteral("select i.*,"), QStringLiteral("substr(i.descricao_erro, 1, 250) descricao"),
                 QStringLiteral("from orven_fis.inconsistencia_contabilizacao i"),
                 QStringLiteral("order by i.data,"), QStringLiteral("i.especie")});
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->setDataSet(Q_Inconsistencia);

    cxGrid1->setReadOnly(true);
    cxGrid1->setFooterVisible(true);
    for (const Coluna& coluna : colunas) {
        grid::Column& column =
            cxGrid1->addColumn(QString::fromLatin1(coluna.campo), QString::fromUtf8(coluna.titulo));
        column.setHeaderAlignment(Qt::AlignCenter);
        column.setAlignment(coluna.alinhamento | Qt::AlignVCenter);
        // At 4 pixels per millimetre the 15 mm company column gets 60 pixels. The description,
        // 197.3 - 119 = 78.3 mm wide, gives 313.2, cut to 313.
        column.setWidth(int(coluna.largura * pixelsPorMm));
    }
    // The row count stands under the first column, so that column must stay in the grid for the
    // total to show.
    cxGrid1->column(0).setSummary(grid::SummaryKind::Count, QStringLiteral("Total:,0"));
    cxGrid1->setDataSource(DS_Inconsistencia);

    MontaRelatorio();
    // Registered here and not called, because the texts it fetches are not needed to build the
    // form or the report.
    onCreate = [this] { FormCreate(); };
    ui::connect(B_Imprime, &QToolButton::clicked, this,
                &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);

    // Opened after the grid and the report are attached. An error from the database leaves the
    // constructor, and the form is then not created.
    Q_Inconsistencia->open();
}

// Builds the fixed layout once, from the constructor. Positions are millimetres within each band,
// and the two labels whose text is known only later are kept as pointers to components that the
// band holds.
void TF_ProcessarContabilizacaoInconsistencia::MontaRelatorio()
{
    Relatorio.setTitle(QStringLiteral("Relação Inconsistências Contabilização"));
    Relatorio.setPipeline(&Q_Relatorio);
    Relatorio.pageSetup().margins = QMarginsF(6.35, 6.35, 6.35, 19.05);
    Relatorio.setBeforePrint([this] { RelatorioBeforePrint(); });

    const report::Font normal = fonte(8);
    const report::Font negrito = fonte(8, true);

    report::Band& cabecalho = Relatorio.pageHeader();
    cabecalho.setHeight(28);
    rotulo(cabecalho, QStringLiteral("ppLabelTitulo"), Relatorio.title(), QRectF(0, 0, largura, 7),
           fonte(14, true), Qt::AlignRight);
    rotulo(cabecalho, {}, QStringLiteral("Empresa:"), QRectF(0, 9, 18, 4.5), negrito);
    pplbEmpresa = &rotulo(cabecalho, QStringLiteral("pplbEmpresa"), {}, QRectF(19, 9, 150, 4.5), normal);
    rotulo(cabecalho, {}, QStringLiteral("Período:"), QRectF(0, 14, 18, 4.5), negrito);
    pplbPeriodo = &rotulo(cabecalho, QStringLiteral("pplbPeriodo"), {}, QRectF(19, 14, 150, 4.5), normal);
    regua(cabecalho, 20);
    // The captions run from 21.5 to 26, between the rules at 20 and 27. They take position, width
    // and alignment from the same table as the detail fields, which keeps them above their data.
    for (const Coluna& coluna : colunas)
        rotulo(cabecalho, {}, QString::fromUtf8(coluna.titulo), QRectF(coluna.x, 21.5, coluna.largura, 4.5),
               negrito, coluna.alinhamento);
    regua(cabecalho, 27);

    report::Band& detalhe = Relatorio.detail();
    detalhe.setHeight(5);
    // The band grows with its contents, so a long description lengthens its own row and does not
    // run into the next.
    detalhe.setStretch(true);
    const auto caixa = [](const Coluna& coluna) { return QRectF(coluna.x, 0.5, coluna.largura, 4); };
    // The description must remain the last entry of colunas. The loop recognises it by address, so
    // it has to go through references: a copy would never match, and the short text would print
    // under the memo.
    const Coluna& descricao = colunas[std::size(colunas) - 1];
    for (const Coluna& coluna : colunas)
        if (&coluna != &descricao)
            texto(detalhe.add<report::DBText>(QString(), QString::fromLatin1(coluna.campo)), caixa(coluna),
                  normal, coluna.alinhamento);
    // The whole description, not the 250 characters the grid shows.
    texto(detalhe.add<report::Memo>(QStringLiteral("ppMemoDescricao"), QStringLiteral("DESCRICAO_ERRO")),
          caixa(descricao), normal);

    report::Band& rodape = Relatorio.pageFooter();
    rodape.setHeight(10);
    rotulo(rodape, {}, QStringLiteral("Orven - Sistemas Corporativos - RB"), QRectF(0, 0, 80, 4),
           fonte(7, true));
    regua(rodape, 4.5);
    rotulo(rodape, {}, QStringLiteral("Emissão:"), QRectF(0, 5.5, 14, 4), normal);
    texto(rodape.add<report::SystemVariable>(QString(), report::SystemVariable::Kind::PrintDate),
          QRectF(14, 5.5, 30, 4), normal);
    // Counted back from the right edge of 197.3: the label starts at 167.3, and the number fills
    // 177.3 to 197.3, right-aligned to end at the margin.
    rotulo(rodape, {}, QStringLiteral("Pag.:"), QRectF(largura - 30, 5.5, 10, 4), normal);
    texto(rodape.add<report::SystemVariable>(QString(), report::SystemVariable::Kind::PageNumber),
          QRectF(largura - 20, 5.5, 20, 4), normal, Qt::AlignRight);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // With no company set, EmpresaAtual gives 0 and NomeEmpresa answers "<Todas>" without a query.
    // Otherwise a failing read leaves this method as an exception.
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    sPeriodoContabil = DataServidor().date().toString(ShortDateFormat) + QStringLiteral(" a ") +
                       DataServidor().date().toString(ShortDateFormat);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // The report is generated anew on each click, from the query opened with the form; nothing
    // here reads the table again.
    report::PrinterDevice::print(Relatorio.generate(), this);
}

// The labels were created empty because the constructor runs before FormCreate has the texts. This
// fills them at print time, from the stored copies and without a query.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    pplbEmpresa->setText(sEmpresaContabil);
    pplbPeriodo->setText(sPeriodoContabil);
}
