#pragma once

#include "C_PesquisaGlobalBase.h"

/// The search dialog almost every window uses to fill a code: a list of the rows of the caller's
/// statement, searched by word, from which the user picks one row. One shared instance per library
/// (F_PesquisaGlobal5, made with ui::createForm), so that the word and the case mode carry over from one
/// call to the next.
class TF_PesquisaGlobal5 : public TF_PesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);

    QToolButton* B_Localiza;

    /// Lists the rows of `SQL` (an inline view with its values written in) and returns the value of
    /// column `ResultField` (1-based, typed) of the row chosen with OK; NULL on Cancel and on OK over an
    /// empty list. `DefaultField` (1-based, over the statement's columns, a ROWID counted) and
    /// `DefaultOperator` (1-based in the operator list) are offered first; `OrderField` names a column
    /// that orders the list from the start. The first list is not filtered; a search that leaves one row
    /// closes the dialog with it. A statement that fails to open raises the database's error.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = {});

    void B_LocalizaClick();
    void Word_SearchChange();
    void QueryAfterOpen();
    void FormShow();

protected:
    void search() override;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
