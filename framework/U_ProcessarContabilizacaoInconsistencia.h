#pragma once

#include <QString>

#include "C_Form5.h"
#include "DataSetPipeline.h"
#include "report/Report.h"
#include "ui_U_ProcessarContabilizacaoInconsistencia.h"

class QToolButton;

namespace db {
class DataSource;
class Query;
} // namespace db
namespace report {
class Label;
}

/// The accounting inconsistencies of the session (orven_fis.inconsistencia_contabilizacao), listed after
/// a failed online posting: a grid with the row count in its footer, and the printed list Relatorio.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5,
                                                 public Ui::TF_ProcessarContabilizacaoInconsistencia {
    Q_OBJECT
public:
    /// Opens Q_Inconsistencia; a failure to open it leaves the constructor.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);

    db::Query* Q_Inconsistencia;
    db::DataSource* DS_Inconsistencia;
    QToolButton* B_Imprime;

    /// A4 portrait over Q_Relatorio: title, company and period in the page header, one stretching row
    /// per inconsistency, the system's footer with print date and page number.
    report::Report Relatorio;
    DataSetPipeline Q_Relatorio;
    report::Label* pplbEmpresa;
    report::Label* pplbPeriodo;

    /// The company's name and the period ("dd/mm/yyyy a dd/mm/yyyy", the day the list is made) printed
    /// in the report's header; set by the create handler.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate();
    void B_ImprimeClick();
    void RelatorioBeforePrint();

private:
    void MontaRelatorio();
};
