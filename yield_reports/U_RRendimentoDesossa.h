#pragma once

#include <QStringList>

#include "C_Print_Form5.h"
#include "ui_U_RRendimentoDesossa.h"

namespace db {
class Query;
}

namespace U_RRendimentoDesossaLayout {
struct Dados;
}

namespace U_RRendimentoDesossaSQL {
struct Variante;
}

/// "Rendimento Desossa": the filters of the deboning yield report (company, line, programming period,
/// family, lot, reception, mother order, production orders and the report options), the production orders
/// written into clause key 1, and the report on the screen or the printer.
///
/// The run uses the company and the line chosen in the two lists (Q_Empresa and Q_Linha stand on the
/// chosen rows). Numbers and dates written into search statements come from the window's integer edits
/// and date edits; the lookups and the run bind their values.
///
/// A variant of the report derives from it with its own query pieces and the hooks below.
class TF_RRendimentoDesossa : public TF_Print_Form5, public Ui::TF_RRendimentoDesossa {
    Q_OBJECT
public:
    explicit TF_RRendimentoDesossa(QWidget* owner = nullptr);

    /// Companies with production parameters that the reports may show (CODIGO_EMPRESA, RAZAO_SOCIAL,
    /// METODO_RENDIMENTO_PONDERADO).
    db::Query* Q_Empresa;
    /// "<Todas>" (0) and the deboning lines of the company `empresa` (0: of every company).
    db::Query* Q_Linha;
    /// The run's raw material, kept for the session (U_RRendimentoDesossaSQL::CalculaMateriaPrima).
    db::Query* Q_MateriaPrimaExecucao;
    db::Query* Q_Relatorio;
    /// The run's parameters as the page header prints them, one row also for a run without raw material.
    db::Query* Q_Cabecalho;
    /// The cuts of every block of a run, kept for the session (U_RRendimentoDesossaSQL::CalculaCortes).
    db::Query* Q_CortesExecucao;
    db::Query* Q_CortesExecucaoContrato;
    /// A block's cuts, of what the run kept.
    db::Query* Q_SubRelatorio;
    db::Query* Q_SubRelatorioContrato;

    void FormShow();
    /// Both toolbar buttons: the report to the printer for B_Imprime, else to the screen.
    void B_VisualizaClick(QObject* Sender);
    void DBLookupComboBox1CloseUp();
    void dblLinhaProducaoCloseUp();
    void btnFamiliaClick();
    void btnLoteClick();
    void btnRecepcaoClick();
    void btnOpMaeClick();
    void btnOrdemProducaoClick();
    void nedtFamiliaExit();
    void nedtLoteExit();
    void nedtRecepcaoProdutoExit();
    void edtOpMaeExit();
    void edtOrdemProducaoExit();

    /// The lot search: the lots linked to a family (of the chosen family, of the chosen line's company),
    /// then (0, "<Todos>").
    QString SqlPesquisaLote() const;
    /// The run: LeDados, then the report built over what it read, shown or printed.
    void GeraRelatorio(QObject* Sender);
    /// Every statement of the run in one snapshot of the database (db::Snapshot): PreencheListaOrdens and
    /// AbreConsultas. The snapshot ends here, before the preview waits for the user: the clause rows and
    /// the work tables are committed for the report's pages, which read nothing else. A failure rolls back
    /// all of it; a snapshot refused or broken is told to the user, who runs the report again.
    void LeDados();
    /// Clause key 1 filled with the memo's orders, or with every order of the filters when it is blank.
    void PreencheListaOrdens();
    /// Every statement of the run up to the report: the run's raw material, Q_Relatorio, Q_Cabecalho, the
    /// run's cuts and the first block's cuts.
    void AbreConsultas();
    /// The queries and filter texts that the report prints.
    virtual U_RRendimentoDesossaLayout::Dados DadosRelatorio() const;
    /// Clause key 1 emptied and filled with the memo's orders in line order (blank lines skipped). A line
    /// that is not a whole number stops it with a message naming the line, key 1 left empty.
    void PreencheClausulaOrdens();
    /// The memo replaced by the production orders of the chosen reception.
    void CarregaOrdensRecepcao();
    /// Clause key 1 filled in one statement with every production order of the filters (the run's list
    /// when the memo is blank): origin 'P', programmed in the period, of the company, line and family.
    void PreencheClausulaFiltros();

protected:
    /// The window of a report variant, its queries built from the variant's pieces.
    TF_RRendimentoDesossa(QWidget* owner, const U_RRendimentoDesossaSQL::Variante& variante);
    /// Runs in GeraRelatorio right after Q_Relatorio opens, before the cuts.
    virtual void RelatorioAberto() {}

private:
    qlonglong empresa() const;
    qlonglong linha() const;
    /// The memo's lines that are not blank, trimmed.
    QStringList ordensMemo() const;
    /// "BETWEEN <first date> AND <last date>" of the period, as literals.
    QString periodoSql() const;
    void carregaLista(QComboBox* lista, db::Query& query);
    /// Prepares query (a statement of the run) and gives the parameters it has the run's values.
    void setParametrosExecucao(db::Query& query) const;
    void fechaConsultas();
    /// Hands the open queries to the report layout and previews or prints it.
    void mostraRelatorio(bool imprime);
};

extern TF_RRendimentoDesossa* F_RRendimentoDesossa;
