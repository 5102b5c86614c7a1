/*
 * Lays out the raw-material part of the report: the column widths, the names given to some heads,
 * and the list of returned products. constroiRetorno nests a subreport in the band it is given and
 * reads its rows from the caller's pipeline, whose fields must be the columns CODIGO_PRODUTO,
 * DESCRICAO, QUANTIDADE and PESO. Positions come from one Colunas object, so heads, rows and
 * totals stay aligned.
 */
#include "U_RRendimentoDesossaMateriaPrima.h"

#include <map>

#include "report/Graphics.h"
#include "report/SubReport.h"

namespace U_RRendimentoDesossaMateriaPrima {

using namespace report;
using namespace U_RRendimentoDesossaComponentes;

Colunas colunasMateriaPrima(bool retorno)
{
    // The last column takes what is left of the page: the eight widths before it add up to 254.
    // Changing one of them means changing that number too.
    if (!retorno)
        return Colunas({{"procedencia", 48, "Procedência", {}},
                        {"codigo", 14, {}, {}},
                        {"produto", 72, "Matéria Prima", {}},
                        {"classificacao", 44, "Classificação", {}},
                        {"caixas", 16, "Caixas", {}},
                        {"pecas", 16, "Peças", {}},
                        {"peso", 24, "Peso", {}},
                        {"pesoMedio", 20, "Peso Médio", {}},
                        {"rendimento", larguraPagina - 254, "%", {}}});
    // Here the ten fixed widths add up to 245.6, and the last column again takes the rest.
    return Colunas({{"procedencia", 40, "Procedência", {}},
                    {"codigo", 14, {}, {}},
                    {"produto", 56, "Matéria Prima", {}},
                    {"classificacao", 30, "Classificação", {}},
                    {"caixas", 16, "Caixas", {}},
                    {"pecas", 16, "Peças", {}},
                    {"peso", 20, "Peso", {}},
                    {"pesoMedio", 18, "Peso Médio", {}},
                    {"rendimento", 17.6, "%", {}},
                    {"retorno", 18, "Retorno (Kg)", {}},
                    {"pesoSemRetorno", larguraPagina - 245.6, "Peso (Rendimento)", {}}});
}

// An empty name is the normal answer for a column whose head nobody looks up; retorno and
// pesoSemRetorno are columns of the return layout only.
QString nomeCabecalhoMateriaPrima(const QString& chave)
{
    static const std::map<QString, QString> nomes{
        {"caixas", "ppLblCaixas"}, {"retorno", "ppLabel72"}, {"pesoSemRetorno", "ppLabel73"}};
    const auto it = nomes.find(chave);
    return it == nomes.end() ? QString() : it->second;
}

void constroiRetorno(Band& band, double topo, Pipeline* pipeline)
{
    const Colunas c({{"codigo", 12, "Produto", {}},
                     {"descricao", 70, {}, {}},
                     {"pecas", 16, "Peças", {}},
                     {"peso", 20, "Peso", {}}});
    // The right edge of the last column is the width of the whole list, used for the subreport,
    // its title and its lines.
    const double largura = c.rect("peso", 0, 0).right();
    SubReport& ppSubReport3 = band.add<SubReport>("ppSubReport3");
    ppSubReport3.setGeometry(QRectF(0, topo, largura, 2));
    Report& lista = ppSubReport3.report();
    lista.setPipeline(pipeline);

    Band& titulo = lista.titleBand();
    titulo.setHeight(10.5);
    rotulo(titulo, {}, "Retorno Matéria-Prima", QRectF(0, 0.5, largura, 5), arial(10, true, true));
    const Font cabeca = arial(7, false, true);
    // One head covers both the code and the description, so it has its own width of 60 instead of
    // the 12 of the code column.
    rotulo(titulo, {}, "Produto", QRectF(0, 6, 60, 3.2), cabeca);
    rotulo(titulo, {}, "Peças", c.rect("pecas", 6, 3.2), cabeca, Qt::AlignRight);
    rotulo(titulo, {}, "Peso", c.rect("peso", 6, 3.2), cabeca, Qt::AlignRight);
    titulo.add<Line>(QString(), Line::Position::Bottom).setGeometry(QRectF(0, 9.6, largura, 0.5));

    const Font linha = arial(5);
    Band& detalhe = lista.detail();
    detalhe.setHeight(2.5);
    campo(detalhe, {}, "CODIGO_PRODUTO", c.rect("codigo", 0, 2.5), linha, Qt::AlignRight);
    campo(detalhe, {}, "DESCRICAO", c.rect("descricao", 0, 2.5), linha);
    campo(detalhe, {}, "QUANTIDADE", c.rect("pecas", 0, 2.5), linha, Qt::AlignRight);
    campo(detalhe, {}, "PESO", c.rect("peso", 0, 2.5), linha, Qt::AlignRight, "#,##0.00");

    // The totals reuse the rectangles of the pieces and weight columns, so they stand right under
    // the figures they add up.
    Band& sumario = lista.summary();
    sumario.setHeight(3.5);
    sumario.add<Line>(QString(), Line::Position::Top).setGeometry(QRectF(0, 0.2, largura, 0.5));
    const Font total = arial(5, true);
    soma(sumario, {}, "QUANTIDADE", c.rect("pecas", 0.8, 2.5), total, {}, nullptr);
    soma(sumario, {}, "PESO", c.rect("peso", 0.8, 2.5), total, {}, nullptr);
}

} // namespace U_RRendimentoDesossaMateriaPrima
