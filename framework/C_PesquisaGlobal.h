#pragma once

#include <QVariant>
#include <QVariantList>

#include "ui/Form.h"

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

namespace db {
class DataSource;
class Query;
} // namespace db

namespace grid {
class Grid;
}

/// The oldest search dialog: the caller writes the statement into Query itself (with ":WordSearch" in
/// its condition when it wants the word search), sets ResultField and WordSearch, and calls Open. One
/// shared instance per library (F_PesquisaGlobal, made with ui::createForm).
class TF_PesquisaGlobal : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

    /// 1-based column returned by Open.
    int ResultField = 1;
    /// Whether the statement takes the word as the parameter WordSearch.
    bool WordSearch = false;

    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QFrame* Panel1;
    QLineEdit* Word_Search;
    QToolButton* B_Pesquisa;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    grid::Grid* DBGrid1;
    db::Query* Query;
    db::DataSource* DataSource1;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QAction* Pesquisar2;

    /// Shows the rows of Query and returns column ResultField of the row chosen with OK (the whole row is
    /// kept for GetResults); NULL otherwise. The query is closed afterwards.
    QVariant Open();
    /// Column Index (1-based) of the row chosen by the last OK.
    QVariant GetResults(int Index) const;
    /// Orders the query by `columnName`, ascending, or descending when it is already ordered ascending by
    /// it; on failure shows "Erro no filtro!" and puts the previous statement back.
    void OrdenaGrid(const QString& columnName);

    void B_OKClick();
    void B_CancelaClick();
    void B_PesquisaClick();
    void Pesquisar2Click();
    void FormShow();

private:
    void bindWord();
    void keyPress(int& key);

    QVariantList Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
