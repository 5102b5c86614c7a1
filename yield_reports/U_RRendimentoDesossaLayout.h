#pragma once

#include <memory>

#include <QString>

#include "report/Report.h"

namespace db {
class Query;
}

/// The printed "Rendimento Desossa" report (ppRelatorio): the raw material of Q_Relatorio block by block,
/// and under each block the cuts of its family and operation.
namespace U_RRendimentoDesossaLayout {

/// The window's filters as the page header prints them. Company, period, mother order and user come from
/// the rows of Q_Relatorio.
struct Cabecalho {
    /// DESCRICAO of the chosen line ("<Todas>" for none).
    QString linha = QStringLiteral("<Todas>");
    /// Family code (0 for all) and the text of the family label.
    qlonglong codigoFamilia = 0;
    QString descricaoFamilia = QStringLiteral("<Todas>");
    /// Lot number (0 for all) and the text of the lot label.
    qlonglong numeroLote = 0;
    QString descricaoLote = QStringLiteral("<Todos>");
    /// Whether the reception panel is shown; the reception code and the text of its label.
    bool recepcaoVisivel = false;
    qlonglong codigoRecepcao = 0;
    QString descricaoRecepcao;
    /// The order memo as typed (one identifier a line) and the text of the order label ("<Todas>").
    QString ordens;
    QString rotuloOrdens = QStringLiteral("<Todas>");
    /// "Quebrar por Classificação Abate": prints the slaughter-line group bands and checks the box.
    bool quebrarLinhaAbate = false;
    /// "Quebrar por Contrato de Venda de Exportação": the cuts by contract instead of the plain cuts.
    bool quebrarContrato = false;
};

/// The queries the report prints, owned and opened by the window (the report never opens them, except
/// that each raw-material block re-opens the cuts query in use for its own family and operation).
struct Dados {
    db::Query& relatorio;            ///< Q_Relatorio, open
    db::Query& subRelatorio;         ///< Q_SubRelatorio, prepared with the run's parameters
    db::Query& subRelatorioContrato; ///< Q_SubRelatorioContrato, prepared with the run's parameters
    db::Query& parametros;           ///< Q_Cabecalho, open: the run's parameters that the page header prints
    Cabecalho cabecalho;
    /// Q_RetornoMP, open, for the report with raw-material return: the raw material shows its returned
    /// and net weights, and every block lists the returned products above its cuts. Null for the plain
    /// report.
    db::Query* retornoMP = nullptr;
};

/// ppRelatorio with its pipelines and the running totals of its handlers. It must not outlive the queries.
class Relatorio {
public:
    explicit Relatorio(const Dados& dados);
    ~Relatorio();
    Relatorio(const Relatorio&) = delete;
    Relatorio& operator=(const Relatorio&) = delete;

    /// The report to generate, preview or print.
    report::Report& ppRelatorio();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Builds ppRelatorio over the queries of dados.
std::unique_ptr<Relatorio> criaRelatorio(const Dados& dados);

} // namespace U_RRendimentoDesossaLayout
