#pragma once

#include <memory>

#include <QString>

#include "C_Form5.h"
#include "DataSetPipeline.h"
#include "report/Report.h"

class QToolButton;

namespace db {
class DataSource;
class Query;
} // namespace db
namespace grid {
class Grid;
}
namespace report {
class Label;
}
namespace Ui {
class TF_ProcessarContabilizacaoInconsistencia;
}

/// The accounting inconsistencies of the session (orven_fis.inconsistencia_contabilizacao), listed after
/// a failed online posting: a grid with the row count in its footer, and the printed list Relatorio.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    /// Opens Q_Inconsistencia; a failure to open it leaves the constructor.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    db::Query* Q_Inconsistencia;
    db::DataSource* DS_Inconsistencia;
    grid::Grid* cxGrid1;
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

    std::unique_ptr<Ui::TF_ProcessarContabilizacaoInconsistencia> ui_;
};
