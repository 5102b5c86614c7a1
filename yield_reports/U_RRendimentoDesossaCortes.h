#pragma once

#include <vector>

#include <QString>

#include "U_RRendimentoDesossaCalculo.h"
#include "U_RRendimentoDesossaComponentes.h"

namespace db {
class Query;
}
namespace report {
class SubReport;
}

/// The cuts sub-reports of the "Rendimento Desossa" report: the plain cuts and the cuts by contract,
/// grouped on type, parent group and group, and what their band handlers show.
namespace U_RRendimentoDesossaCortes {

/// What sets the two cuts sub-reports apart.
struct VarianteCortes {
    /// Appended to the names of the components ("" or "Contrato").
    QString sufixo;
    std::vector<U_RRendimentoDesossaComponentes::Coluna> colunas;
    QString rotuloTotalCorte;
    QString formatoRendimentoTipoTotal;
    /// Names of the type footer's "Quebra:" labels, the cut-loss label and the loss text.
    QString nomeQuebraLinha2, nomeQuebraCorte, nomeQuebraLinha3, nomeQuebraTipoTotal;
};

VarianteCortes cortesSimples();
VarianteCortes cortesContrato();

/// The components of one cuts sub-report that its handlers change.
struct Cortes {
    db::Query* query = nullptr;
    report::SubReport* subReport = nullptr;
    report::Component* ppdbGrupoPai = nullptr;
    report::Label* pesoGrupoPadrao = nullptr;
    report::Label* pesoMedioPcEntGrupoPadrao = nullptr;
    report::Label* rendPai = nullptr;
    /// The parent-group footer's database texts that the labels above stand in for.
    std::vector<report::Component*> textosGrupoPai;
    report::DBCalc* somaPesoGrupoPai = nullptr;
    report::Label* totalCorte = nullptr;
    report::Label* quebraCorte = nullptr;
    report::DBCalc* rendTipoCorte = nullptr;
    report::Label* pesoTotalTipo = nullptr;
    report::Label* rendTipo = nullptr;
    /// The type footer's components that print for the product type only.
    std::vector<report::Component*> soProduto;
    report::DBCalc* caixasGeral = nullptr;
    report::DBCalc* pecasGeral = nullptr;
    report::Label* pesoMedioCxTotalGeral = nullptr;
    report::Label* pesoMedioPcTotalGeral = nullptr;
    report::Label* pesoTotalGeral = nullptr;
};

/// Builds the report of cortes.subReport for variante and records in cortes the components its handlers
/// change.
void constroiCortes(const VarianteCortes& variante, Cortes& cortes);

/// The product line and the group footer print for groups that are not standard or complement ones.
void mostraProduto(const Cortes& c, report::Band& band);

/// The parent-group footer shows the computed weight and yield of a standard or complement group.
void rodapeGrupoPai(Cortes& c, const U_RRendimentoDesossaCalculo::Totais& totais);

void acumulaGrupoPai(const Cortes& c, U_RRendimentoDesossaCalculo::Totais& totais);

/// The type footer shows the cut totals for products and the loss totals for by-products.
void rodapeTipo(Cortes& c, const U_RRendimentoDesossaCalculo::Totais& totais);

/// The summary's total weight and averages; the running totals end with the sub-report.
void sumario(Cortes& c, U_RRendimentoDesossaCalculo::Totais& totais);

} // namespace U_RRendimentoDesossaCortes
