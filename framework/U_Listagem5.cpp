/*
 * Turns a grid into a printable report whose columns are created at run time. ImprimeListagem
 * creates the listing, CriaRelatorio wraps the grid's dataset in a pipeline and passes the grid
 * columns one by one to AdicionaColuna, and Preview shows the result. Each new column is placed by
 * measuring what already stands on the column header band, so columns must be added from left to
 * right, and the header and detail bands share the same left positions. Sizes are given in layout
 * units and pass through mm() where a geometry is set directly.
 */
#include "U_Listagem5.h"

#include <algorithm>

#include <QHeaderView>
#include <QScopeGuard>
#include <QTableView>

#include "DataSetPipeline.h"
#include "grid/Grid.h"

namespace {

constexpr double alturaCabecalho = 80;
constexpr double alturaTitulos = 20;
constexpr double alturaDetalhe = 17;
/// How far the footer's right-hand items move when the page turns to landscape.
constexpr double deslocamentoRodape = 328;

bool alinhaADireita(db::DataType tipo, TipoGrade grade)
{
    switch (tipo) {
    case db::DataType::Integer:
    case db::DataType::LargeInt:
    case db::DataType::Float:
    case db::DataType::Numeric:
        return true;
    case db::DataType::String:
    case db::DataType::DateTime:
        return grade != TipoGrade::DBGrid;
    default:
        return false;
    }
}

/// The column's width as the grid shows it; the header's default for a column it does not show.
int larguraDe(const grid::Grid& grade, int coluna)
{
    // A width set on the column wins over the size on screen. A hidden header section has size 0,
    // which would print as a column without width, so the default section size stands in for it.
    const grid::Column& column = grade.column(coluna);
    if (column.width() > 0)
        return column.width();
    const QHeaderView* header = grade.view()->horizontalHeader();
    const int shown = header->sectionSize(coluna);
    return shown > 0 ? shown : header->defaultSectionSize();
}

} // namespace

TF_Listagem5::TF_Listagem5()
    : ColumnHeaderBand1(F_Relatorio_Default5.columnHeader())
    , DetailBand1(F_Relatorio_Default5.detail())
    , fundoCabecalho_(ColumnHeaderBand1.add<report::Shape>(QStringLiteral("ColumnHeaderBand1Color")))
{
    QRBand2.setHeight(mm(alturaCabecalho));
    posiciona(QRImage1, 0, 0, 150, 61);
    // Only the top moves; moveTop keeps the width and height that the base report gave the title.
    QRectF titulo = QRLabel1.geometry();
    titulo.moveTop(mm(40));
    QRLabel1.setGeometry(titulo);
    QRShape2.setVisible(false);
    ShapeRodape.setVisible(false);

    ColumnHeaderBand1.setHeight(mm(alturaTitulos));
    posiciona(fundoCabecalho_, 0, 0, LarguraBanda(), alturaTitulos);
    fundoCabecalho_.setWeight(0);
    fundoCabecalho_.setBrush(QColor(0xc0, 0xc0, 0xc0));
    DetailBand1.setHeight(mm(alturaDetalhe));
}

// Defined here because the header only forward-declares DataSetPipeline, and unique_ptr needs the
// complete type to delete it.
TF_Listagem5::~TF_Listagem5() = default;

void TF_Listagem5::CriaRelatorio(grid::Grid& Grade, TipoGrade Tipo)
{
    db::DataSet* dataSet = Grade.dataSet();
    if (!dataSet)
        return;
    // The pipeline must exist before the first AdicionaColuna, which looks up each field's type
    // and display format through it. The report receives a plain pointer; this object keeps the
    // ownership.
    pipeline_ = std::make_unique<DataSetPipeline>(*dataSet);
    F_Relatorio_Default5.setPipeline(pipeline_.get());
    for (int i = 0; i < Grade.columnCount(); ++i) {
        const grid::Column& coluna = Grade.column(i);
        if (Tipo != TipoGrade::BandedTableView || coluna.isVisible())
            AdicionaColuna(coluna, larguraDe(Grade, i), Tipo);
    }
}

// Right edge of the last caption, in the report's geometry, or 0 without captions. The background
// shape is left out because it spans the whole band and would push the first column past the edge.
double TF_Listagem5::direitaCabecalho() const
{
    double direita = 0;
    for (const auto& item : ColumnHeaderBand1.components())
        if (item.get() != &fundoCabecalho_)
            direita = std::max(direita, item->geometry().right());
    return direita;
}

void TF_Listagem5::AdicionaColuna(const grid::Column& Coluna, int Largura, TipoGrade Tipo)
{
    const db::Field* field = pipeline_ ? pipeline_->dataSet().findField(Coluna.fieldName()) : nullptr;
    const Qt::Alignment alinhamento =
        field && alinhaADireita(field->dataType(), Tipo) ? Qt::AlignRight : Qt::AlignLeft;
    // With widths of 100, the first column runs from 1 to 101 and the second starts at 111.
    const double direita = direitaCabecalho();
    const int left = direita > 0 ? unidades(direita) + 10 : 1;

    auto& titulo = ColumnHeaderBand1.add<report::Label>(QString(), Coluna.caption());
    posiciona(titulo, left, 2, Largura, 16);
    report::Font negrito;
    negrito.bold = true;
    titulo.setFont(negrito);
    titulo.setAlignment(alinhamento);

    auto& dado = DetailBand1.add<report::DBText>(QString(), Coluna.fieldName());
    posiciona(dado, left, 1, Largura, 15);
    dado.setAlignment(alinhamento);
    if (field)
        dado.setDisplayFormat(field->displayFormat());

    if (left + Largura > LarguraBanda() && Retrato()) {
        Paisagem();
        QRectF fundo = fundoCabecalho_.geometry();
        fundo.setRight(mm(LarguraBanda()));
        fundoCabecalho_.setGeometry(fundo);
        for (report::Component* item :
             std::initializer_list<report::Component*>{&QRLabel5, &QRSysData1, &QRLabel6, &QRSysData2})
            item->setGeometry(item->geometry().translated(mm(deslocamentoRodape), 0));
    }
    // The band width is read again here because the page may just have turned. Removing both parts
    // keeps the bands in step, and as the next column is measured from those that remain, a
    // narrower one can still fit.
    if (left + Largura > LarguraBanda()) {
        ColumnHeaderBand1.remove(titulo);
        DetailBand1.remove(dado);
    }
}

void ImprimeListagem(grid::Grid& Grade, const QString& Titulo)
{
    // The listing walks the list's own rows; the user's row comes back afterwards.
    db::DataSet* lista = Grade.dataSet();
    const db::Bookmark linha = lista ? lista->bookmark() : -1;
    // Declared before the listing, so it runs after the listing is destroyed, and also when
    // building or previewing throws. The bookmark is checked first because the row may no longer
    // be there.
    const auto volta = qScopeGuard([&] {
        if (lista && lista->bookmarkValid(linha))
            lista->gotoBookmark(linha);
    });
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(Grade, Grade.bands().isEmpty() ? TipoGrade::DBGrid : TipoGrade::BandedTableView);
    listagem.QRLabel1.setText(Titulo);
    listagem.Preview();
}
