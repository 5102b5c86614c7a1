#pragma once

#include "C_PesquisaGlobalBase.h"

/// A variant of the word-search dialog: its operators start with "Contendo", its search never closes the
/// dialog, and it knows no ROWID column nor initial ordering. One shared instance per library
/// (F_PesquisaGlobal2, made with ui::createForm).
class TF_PesquisaGlobal2 : public TF_PesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);

    QToolButton* B_Pesquisa;

    /// As TF_PesquisaGlobal5::Open, without the ordering column; DefaultOperator 1 is "Contendo".
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void B_PesquisaClick();
    void FormShow();

protected:
    void search() override;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
