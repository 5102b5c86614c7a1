#pragma once

#include "C_EntryGrid5.h"
#include "db/Query.h"
#include "ui_U_Parametro.h"

/// "Parâmetros Módulo Produção": one row of ORVEN_PCP.PARAMETROS per company, listed by company, created,
/// changed and deleted through the detail window TF_ParametroDetalhe, which edits MainTable's current row
/// in place. A row is saved only when its rules pass (MainTableBeforePost), and its save keeps the
/// inactive-product blocking job in step (gerenciaJobBloqueio).
class TF_Parametro : public TF_EntryGrid5, public Ui::TF_Parametro {
    Q_OBJECT
public:
    explicit TF_Parametro(QWidget* owner = nullptr);

    /// The blocking job's queries (U_ParametroConsultas).
    db::Query Q_ValidaJob;
    db::Query Q_AtualizaParametrosBloqueio;

    void FormShow();
    void MainTableAfterOpen(db::DataSet& DataSet);
    /// New (B_Novo), change (B_Altera and a double click on the list) and delete (B_Exclui) through a
    /// detail window made for the action and released after it. A double click on an empty list starts a
    /// row, with the insert right only.
    void B_NovoClick(QObject* Sender);
    void MainTableAfterInsert(db::DataSet& DataSet);
    void MainTableBeforePost(db::DataSet& DataSet);
    void gerenciaJobBloqueio(db::DataSet& DataSet);
};

extern TF_Parametro* F_Parametro;
