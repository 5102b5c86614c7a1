#pragma once

#include "C_Form5.h"

class QToolButton;

namespace grid {
class Column;
class Grid;
} // namespace grid

/// Base of the consultation windows: the single-window base (B_Sair, Esc, the Enter rule) with minimize
/// and maximize, and the tool buttons B_Localiza, b_detalhe, b_imprime and b_grafico (hidden). Only
/// B_Localiza acts in the base; descendants that give it more to do override B_LocalizaClick and call
/// this one first.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* owner = nullptr);

    QToolButton* B_Localiza;
    QToolButton* b_detalhe;
    QToolButton* b_imprime;
    QToolButton* b_grafico;

    /// Takes the focus away from the edited control, so that its exit handler runs (and may refuse by
    /// throwing).
    virtual void B_LocalizaClick();
    /// Orders the query of `grid` by the field of the clicked Column: the lines from the ORDER BY marker
    /// on (when the statement has none, after an added WHERE marker) become the marker and "ORDER BY" with
    /// the quoted field name; then the query opens again. Bound by descendants to their grid's title click.
    void CliqueTitulo(grid::Grid& grid, const grid::Column& Column);
};
