#pragma once

#include <memory>

#include <QString>

#include "U_Relatorio_Default5.h"

class DataSetPipeline;

namespace grid {
class Column;
class Grid;
} // namespace grid

/// The kinds of grid a listing is built from: they differ in which columns print and how they align.
enum class TipoGrade {
    DBGrid,          ///< every column, visible or not; numbers right-aligned
    TableView,       ///< every column, visible or not; numbers, texts and date-times right-aligned
    BandedTableView, ///< only the visible columns; aligned as TableView
};

/// The listing of a grid: the page frame with a taller header (the logo 61 high, the title lower, no
/// header or footer line), a silver column header band (ColumnHeaderBand1, 20 high) and a white detail
/// band (DetailBand1, 17 high) with one column per grid column, built at run time.
class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();
    ~TF_Listagem5();

    report::Band& ColumnHeaderBand1;
    report::Band& DetailBand1;

    /// Binds the listing to the grid's dataset and adds its columns in the grid's order (see TipoGrade).
    /// A grid without a dataset gives a listing of its header and footer only.
    void CriaRelatorio(grid::Grid& Grade, TipoGrade Tipo);

    /// Adds one column: its bold caption on the column header band 10 units after the rightmost one
    /// there (at 1 on an empty band), the field below it with the same left and width. A column that
    /// passes the portrait band turns the page to landscape (once), moving "Emissão:", the print date,
    /// "Página:" and the page number 328 units to the right; a column that still does not fit is
    /// dropped.
    void AdicionaColuna(const grid::Column& Coluna, int Largura, TipoGrade Tipo);

private:
    double direitaCabecalho() const;

    std::unique_ptr<DataSetPipeline> pipeline_;
    report::Shape& fundoCabecalho_;
};

/// Prints `Grade` as a listing titled `Titulo`: builds it (a grid with bands as a banded table view,
/// any other as a data grid), shows its preview and frees it. The list window's print button runs it.
void ImprimeListagem(grid::Grid& Grade, const QString& Titulo);
