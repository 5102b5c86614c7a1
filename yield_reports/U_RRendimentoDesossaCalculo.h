#pragma once

#include <functional>

#include <QString>

/// The computations of the yield report's band handlers, apart from the bands that print them.
///
/// Values read from the cuts query come as the exact decimal text of the field (empty for NULL, read as 0);
/// the running totals are kept in long double.
namespace U_RRendimentoDesossaCalculo {

/// The number in a field's exact decimal text; 0 for an empty text (NULL).
long double decimal(const QString& texto);

/// The value rounded to the hundredth, a value exactly halfway going to the even neighbour, decided on the
/// exact digits of the text ("12.345" gives 12.34, "12.355" gives 12.36).
long double arredondaCentesimo(const QString& texto);
/// As above, for a computed value.
long double arredondaCentesimo(long double valor);

/// The three running totals of one cuts sub-report.
struct Totais {
    /// Weight given to the standard-yield ('R') and complement ('D') groups so far.
    long double PesoTotalGrupoPadrao = 0;
    /// Weight of the by-product parent groups so far.
    long double PesoTotalSubProduto = 0;
    /// Sum of the yields of those groups, each rounded to the hundredth.
    long double RendimentoQuebra = 0;

    void zera() { *this = Totais(); }
};

/// What a parent-group footer reads from the last row of its group.
struct GrupoPai {
    QString apuracaoRendimento; ///< APURACAO_RENDIMENTO: 'R', 'D' or anything else
    QString tipo;               ///< TIPO: "PRODUTO" or "SUB-PRODUTO"
    QString rendimento;         ///< RENDIMENTO
    QString rendimentoGrupoPai; ///< RENDIMENTO_GRUPO_PAI
    QString pesoTotalEnt;       ///< PESO_TOTAL_ENT: the family's raw material
    QString pesoTotalProducao;  ///< PESO_TOTAL_PRODUCAO: the family's production
    long double somaPeso = 0;   ///< the group's sum of PESO
};

/// The weight and yield that a standard ('R') or complement ('D') parent group is given.
struct PesoPadrao {
    long double peso = 0;
    long double rendimento = 0;
};

/// True for the standard and complement groups, whose weight and yield the handlers compute.
bool grupoPadrao(const QString& apuracaoRendimento);

/// For an 'R' group: its yield applied to the raw material. For a 'D' group: what the raw material leaves
/// after the production and the standard and complement weights given so far (never negative), and its
/// share of the raw material.
PesoPadrao pesoPadrao(const GrupoPai& grupo, const Totais& totais);

/// Adds a parent group to the running totals once its footer prints: the weight and the rounded yield of
/// an 'R' or 'D' group, or the weight and rounded yield of a by-product group; a product group adds nothing.
void acumulaGrupoPai(Totais& totais, const GrupoPai& grupo);

/// The total weight of the summary: the production plus the standard and complement weights. Without
/// any such weight the rest of the raw material (never negative) counts as one, and is kept in totais.
long double pesoTotalGeral(Totais& totais, const QString& pesoTotalEnt, const QString& pesoTotalProducao);

/// total / divisor in the format "###,###,###,##0.000", or "0,000" for a divisor of 0.
QString textoPesoMedio(long double total, double divisor);

/// The product line and the group footer of the cuts print only for groups that are not 'R' or 'D'.
bool mostraProduto(const QString& apuracaoRendimento);

/// The boxes column prints for every operation but production ('P').
bool mostraCaixas(const QString& operacao);

/// "code - description" of a filter of the header; 0 for none.
QString textoFiltro(qlonglong codigo, const QString& descricao);

/// The order list of the header: the non-blank lines of the memo, trimmed, joined by ", "; the order
/// label's text when the memo is blank. A list that does not pass `cabe` (it needs more room than the
/// header gives it) keeps as many of its first orders as fit followed by ", e mais " and how many were
/// left out ("1.940"); the first order is always kept.
QString textoOrdens(const QString& memo, const QString& rotulo,
                    const std::function<bool(const QString&)>& cabe);

} // namespace U_RRendimentoDesossaCalculo
