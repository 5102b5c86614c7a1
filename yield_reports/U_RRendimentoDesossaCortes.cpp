/*
 * Builds the cuts sub-report and fills in the texts that its query does not give. constroiCortes
 * lays out the groups, bands and columns of a variant and leaves in Cortes pointers to the
 * components that change while printing. The band handlers read the current row of c.query and use
 * those pointers to switch visibility and set texts. They share one calc::Totais: rodapeGrupoPai
 * reads it, acumulaGrupoPai must add the group after that footer is set, rodapeTipo prints the
 * sums, and sumario prints the grand totals and clears it for the next block.
 */
#include "U_RRendimentoDesossaCortes.h"

#include "db/Query.h"
#include "format/NumberFormat.h"
#include "report/Graphics.h"
#include "report/SubReport.h"

namespace U_RRendimentoDesossaCortes {

using namespace report;
using namespace U_RRendimentoDesossaComponentes;
namespace calc = U_RRendimentoDesossaCalculo;

namespace {

const QString fmtPecas = QStringLiteral("0,;-0,");
const QString fmtPesoGrupoPadrao = QStringLiteral("###,##0.000");
const QString fmtRendimentoPadrao = QStringLiteral("##0.00%");
const QString fmtPesoTotal = QStringLiteral("###,###,###,##0.000");

// Lists the numeric columns that both variants share. A column with a vao of 2 carries the upper
// head for itself and its right neighbour, whose own upper head is empty, so such pairs must stay
// adjacent. The widths add up to 177, or to 216 with the four condemnation columns.
std::vector<Coluna> colunasNumericas(const QString& cabecaSobraAnterior, const QString& cabecaSobraPeriodo,
                                     const QString& cabecaTotal, bool condenacao)
{
    std::vector<Coluna> c{{"caixas", 8, "Caixas", {}},      {"pecas", 8, "Peças", {}},
                          {"peso", 13, "Peso", {}},         {"pmCx", 10, "Peso Médio", "Cx", 2},
                          {"pmPc", 10, {}, "Pç Prd"},       {"sobraAntPc", 7, cabecaSobraAnterior, "Pç", 2},
                          {"sobraAntPeso", 12, {}, "Peso"}, {"sobraPerPc", 7, cabecaSobraPeriodo, "Pç", 2},
                          {"sobraPerPeso", 12, {}, "Peso"}, {"totalPc", 8, cabecaTotal, "Pç", 2},
                          {"totalPeso", 13, {}, "Peso"}};
    // These go between the totals and the entry average. The presence of condPc is what
    // condenacao() later tests to decide whether the bands print them.
    if (condenacao)
        c.insert(c.end(), {{"condPc", 7, "Cond.", "Pç", 2},
                           {"condPeso", 11, {}, "Peso"},
                           {"prodCondPc", 8, "Total\n(Prod+Cond)", "Pç", 2},
                           {"prodCondPeso", 13, {}, "Peso"}});
    c.insert(c.end(), {{"pmPcEnt", 13, "Peso Médio", "Pç Entrada"},
                       {"meta", 11, "Rendimento", "Meta", 2},
                       {"real", 11, {}, "Real"},
                       {"ponderado", 11, "Ponderado", {}},
                       {"varPerc", 11, "Variação", "%", 2},
                       {"varKg", 12, {}, "Kg"}});
    return c;
}

/// The product column takes what the numbers leave of the page.
std::vector<Coluna> comProduto(std::vector<Coluna> inicio, std::vector<Coluna> numeros)
{
    double usado = 0;
    for (const Coluna& c : inicio)
        usado += c.largura;
    for (const Coluna& c : numeros)
        usado += c.largura;
    // The first column comes in with a width of 0. In the simple variant the numbers take 216 of
    // the page's 271.6, so the product gets 55.6. The other widths must stay below the page width
    // in total, or nothing is left for the product.
    inicio.front().largura += larguraPagina - usado;
    inicio.insert(inicio.end(), numeros.begin(), numeros.end());
    return inicio;
}

/// Builds a cuts sub-report: groups on type, parent code and group, its heads, product lines, footers and
/// summary.
class ConstrutorCortes {
public:
    // The builder keeps references to variante and cortes, so both must outlive it, and
    // cortes.subReport must already be set because its report is taken here.
    ConstrutorCortes(const VarianteCortes& variante, Cortes& cortes)
        : v_(variante)
        , colunas_(variante.colunas)
        , cortes_(cortes)
        , report_(cortes.subReport->report())
    {}

    // Adds the groups from the widest to the narrowest, then fills their bands. The footers of the
    // parent group and the type, and the summary, also store in cortes_ the components that the
    // handlers use, so this has to run before any handler does.
    void constroi()
    {
        Group& tipo = report_.addGroup("TIPO");
        Group& grupoPai = report_.addGroup("GRUPO_PAI");
        grupoPai.setReprintHeader(false);
        Group& grupo = report_.addGroup("GRUPO");
        cabecalho(tipo.header());
        detalhe(report_.detail());
        rodapeGrupo(grupo.footer(), grupo);
        rodapeGrupoPai(grupoPai.footer(), grupoPai);
        rodapeTipo(tipo.footer(), tipo);
        sumario(report_.summary());
    }

private:
    // The suffix keeps the component names of the two variants apart: ppRendPai becomes
    // ppRendPaiContrato in the contract variant.
    QString nome(const QString& base) const { return base + v_.sufixo; }
    QRectF r(const QString& chave, double top, double altura, int vao = 1) const
    {
        return colunas_.rect(chave, top, altura, vao);
    }
    /// The product column split into code and description.
    QRectF codigo(double top, double altura) const { return QRectF(0, top, 9, altura); }
    QRectF descricao(double top, double altura) const
    {
        // The description starts at 10, past the code's 9 and a gap of 1, and ends with the
        // product column's box: with a box of 54.8 it gets 44.8.
        const QRectF p = r("produto", top, altura);
        return QRectF(10, top, p.right() - 10, altura);
    }
    // The column list itself is the switch. The bands ask here before they name a condemnation
    // key, since Colunas::rect needs a key that exists.
    bool condenacao() const { return colunas_.tem("condPc"); }

    void cabecalho(Band& band)
    {
        band.setHeight(14);
        campo(band, nome("ppDBTextTipoLabel"), "TIPO_LABEL", QRectF(0, 1, 80, 5), arial(10, true, true));
        const Font font = arial(7, false, true);
        for (const Coluna& c : colunas_.lista()) {
            const bool numero = c.chave != "produto" && c.chave != "contrato" && c.chave != "cliente";
            // An upper head over two columns is centred on its span, while the lower heads stay in
            // their own column and align like the values beneath them.
            const Qt::Alignment alinhamento = c.vao > 1 ? Qt::AlignHCenter
                                              : numero  ? Qt::AlignRight
                                                        : Qt::AlignLeft;
            // A head of two lines starts a line higher.
            const bool duasLinhas = c.cima.contains('\n');
            // Either way the upper head ends at 10, where the lower heads begin: a single line
            // runs from 6.5, and a double one, such as the head over prodCondPc, from 3.
            const double topo = duasLinhas ? 3 : 6.5;
            if (!c.cima.isEmpty())
                rotulo(band, {}, c.cima, r(c.chave, topo, 10 - topo, c.vao), font, alinhamento)
                    .setWordWrap(duasLinhas);
            if (!c.baixo.isEmpty())
                rotulo(band, {}, c.baixo, r(c.chave, 10, 3.5), font, numero ? Qt::AlignRight : Qt::AlignLeft);
        }
        band.add<Line>(QString(), Line::Position::Bottom).setGeometry(QRectF(0, 13.5, larguraPagina, 0.5));
    }

    /// A number of the current row in its column.
    void numero(Band& band, const QString& chave, const QString& field, const Font& font,
                const QString& formato, bool brancoZero = false, const QString& nomeComponente = {})
    {
        // The box starts at the top of the band, which suits the product line and the group
        // footer. The parent group's footer starts its texts at 0.4 and therefore calls campo
        // itself.
        campo(band, nomeComponente, field, r(chave, 0, altura(font)), font, Qt::AlignRight, formato,
              brancoZero);
    }
    DBCalc& somaColuna(Band& band, const QString& chave, const QString& field, double top, const Font& font,
                       const QString& formato, const Group* grupo, const QString& nomeComponente = {})
    {
        return soma(band, nomeComponente, field, r(chave, top, altura(font)), font, formato, grupo);
    }
    // Makes an empty, right-aligned label whose text a band handler writes once the value is
    // known.
    Label& valor(Band& band, const QString& nomeComponente, const QString& chave, double top,
                 const Font& font)
    {
        return rotulo(band, nomeComponente, {}, r(chave, top, altura(font)), font, Qt::AlignRight);
    }
    // Text height for the sizes in use: 2.5 for the 5 point product lines and 3.2 for the 6 point
    // totals.
    static double altura(const Font& font) { return font.pointSize <= 5 ? 2.5 : 3.2; }

    // Lays out the product line, whose numbers come straight from the row. The contract and
    // condemnation fields are named only when the variant has their columns, so a query needs
    // those fields only together with the columns. The leftover columns print here alone; no
    // footer sums them.
    void detalhe(Band& band)
    {
        const Font font = arial(5);
        band.setHeight(altura(font));
        campo(band, {}, "CODIGO_PRODUTO", codigo(0, 2.5), font, Qt::AlignRight);
        campo(band, {}, "DESCRICAO_PRODUTO", descricao(0, 2.5), font);
        if (colunas_.tem("contrato")) {
            campo(band, {}, "NUMERO_REFERENCIA_FRIGORIFICO", r("contrato", 0, 2.5), font);
            campo(band, {}, "CLIENTE", r("cliente", 0, 2.5), font);
        }
        numero(band, "caixas", "CAIXAS_PRODUZIDAS", font, fmtPecas);
        numero(band, "pecas", "PECAS_PRODUZIDAS", font, fmtPecas);
        numero(band, "peso", "PESO_PRODUZIDAS", font, fmtPeso);
        numero(band, "pmCx", "PESO_MEDIO_CX", font, fmtPeso, true);
        numero(band, "pmPc", "PESO_MEDIO_PC", font, fmtPeso, true);
        numero(band, "sobraAntPc", "PECAS_SOBRA_ANTERIOR", font, fmtPecas);
        numero(band, "sobraAntPeso", "PESO_SOBRA_ANTERIOR", font, fmtPeso);
        numero(band, "sobraPerPc", "PECAS_SOBRA_PERIODO", font, fmtPecas);
        numero(band, "sobraPerPeso", "PESO_SOBRA_PERIODO", font, fmtPeso);
        numero(band, "totalPc", "PECAS", font, fmtPecas);
        numero(band, "totalPeso", "PESO", font, fmtPeso);
        if (condenacao()) {
            numero(band, "condPc", "PECAS_CONDENACAO", font, fmtPecas);
            numero(band, "condPeso", "PESO_CONDENACAO", font, fmtPeso);
            numero(band, "prodCondPc", "PECAS_PROD_COND", font, fmtPecas);
            numero(band, "prodCondPeso", "PESO_PROD_COND", font, fmtPeso);
        }
        numero(band, "meta", "RENDIMENTO_PADRAO_PRODUTO", font, fmtPercentual);
        numero(band, "real", "RENDIMENTO", font, fmtPercentual);
        numero(band, "ponderado", "RENDIMENTO_PONDERADO_PRODUTO", font, fmtPercentual);
        numero(band, "varPerc", "VARIACAO_PRODUTO_PERCENTUAL", font, fmtPercentual);
        numero(band, "varKg", "VARIACAO_PRODUTO_KG", font, fmtPeso, true);
    }

    /// Sums of the condemnation and production-plus-condemnation columns.
    void somasCondenacao(Band& band, double top, const Font& font, const Group* grupo,
                         std::vector<Component*>* lista = nullptr)
    {
        if (!condenacao())
            return;
        const std::pair<const char*, const char*> colunas[] = {{"condPc", "PECAS_CONDENACAO"},
                                                               {"condPeso", "PESO_CONDENACAO"},
                                                               {"prodCondPc", "PECAS_PROD_COND"},
                                                               {"prodCondPeso", "PESO_PROD_COND"}};
        for (const auto& [chave, field] : colunas) {
            // The end of the key picks the format: condPc and prodCondPc count pieces, condPeso
            // and prodCondPeso are weights. A new key has to follow the same endings.
            DBCalc& c = somaColuna(band, chave, field, top, font,
                                   QString(chave).endsWith("Pc") ? fmtPecas : fmtPeso, grupo);
            if (lista)
                lista->push_back(&c);
        }
    }

    // Boxes, pieces and weights are summed over the group's rows. Averages, yields and variations
    // come from the query's own group columns instead; an average in particular cannot be had by
    // adding up those of the rows.
    void rodapeGrupo(Band& band, const Group& grupo)
    {
        const Font font = arial(6, true);
        band.setHeight(3.4);
        campo(band, {}, "CODIGO_GRUPO", codigo(0, 3.2), font, Qt::AlignRight);
        campo(band, {}, "GRUPO", descricao(0, 3.2), font);
        somaColuna(band, "caixas", "CAIXAS_PRODUZIDAS", 0, font, fmtPecas, &grupo);
        somaColuna(band, "pecas", "PECAS_PRODUZIDAS", 0, font, fmtPecas, &grupo);
        somaColuna(band, "peso", "PESO_PRODUZIDAS", 0, font, fmtPeso, &grupo);
        numero(band, "pmCx", "PESO_MEDIO_CX_GRUPO", font, fmtPeso, true);
        numero(band, "pmPc", "PESO_MEDIO_PC_GRUPO", font, fmtPeso, true);
        somaColuna(band, "totalPc", "PECAS", 0, font, fmtPecas, &grupo);
        somaColuna(band, "totalPeso", "PESO", 0, font, fmtPeso, &grupo);
        somasCondenacao(band, 0, font, &grupo);
        numero(band, "pmPcEnt", "PESO_MEDIO_PC_ENT_GRUPO", font, fmtPeso, true);
        numero(band, "meta", "RENDIMENTO_PADRAO_GRUPO", font, fmtPercentual);
        numero(band, "real", "RENDIMENTO_GRUPO", font, fmtPercentual);
        numero(band, "ponderado", "RENDIMENTO_PONDERADO_GRUPO", font, fmtPercentual);
        numero(band, "varPerc", "VARIACAO_GRUPO_PERCENTUAL", font, fmtPercentual);
        numero(band, "varKg", "VARIACAO_GRUPO_KG", font, fmtPeso, true);
    }

    // Lays out one footer for both kinds of parent group. In the total weight, entry average and
    // yield columns two components share a box: one fed by the query and one empty label for a
    // standard or complement group. The handler rodapeGrupoPai shows one and hides the other, so a
    // component added to such a box must join one of the two sets.
    void rodapeGrupoPai(Band& band, const Group& grupo)
    {
        const Font font = arial(6, true);
        band.setHeight(4);
        const double inicio = r("caixas", 0, 0).left();
        band.add<Line>(QString(), Line::Position::Top)
            .setGeometry(QRectF(inicio, 0, larguraPagina - inicio, 0.5));
        campo(band, {}, "GRUPO_PAI", codigo(0.4, 3.2), font, Qt::AlignRight);
        cortes_.ppdbGrupoPai =
            &campo(band, nome("ppdbGrupoPai"), "DESCRICAO_GRUPO_PAI", descricao(0.4, 3.2), font);
        somaColuna(band, "caixas", "CAIXAS_PRODUZIDAS", 0.4, font, fmtPecas, &grupo);
        somaColuna(band, "pecas", "PECAS_PRODUZIDAS", 0.4, font, fmtPecas, &grupo);
        somaColuna(band, "peso", "PESO_PRODUZIDAS", 0.4, font, fmtPeso, &grupo);
        somaColuna(band, "totalPc", "PECAS", 0.4, font, fmtPecas, &grupo);
        // This sum is also what grupoPai() hands to the totals as the weight of a by-product
        // group, so changing its field or its reset group changes the type footer too.
        cortes_.somaPesoGrupoPai =
            &somaColuna(band, "totalPeso", "PESO", 0.4, font, fmtPeso, &grupo, nome("ppdbPesoGrupoPadrao"));
        cortes_.pesoGrupoPadrao = &valor(band, nome("ppPesoGrupoPadrao"), "totalPeso", 0.4, font);
        somasCondenacao(band, 0.4, font, &grupo);
        DBText& pesoMedioPcEnt =
            campo(band, nome("ppDBPesoMedioPcEntGrupoPadrao"), "PESO_MEDIO_PC_ENT_GRUPO_PAI",
                  r("pmPcEnt", 0.4, 3.2), font, Qt::AlignRight, fmtPeso, true);
        cortes_.pesoMedioPcEntGrupoPadrao =
            &valor(band, nome("ppPesoMedioPcEntGrupoPadrao"), "pmPcEnt", 0.4, font);
        // The target yield belongs to neither set, so it prints for every parent group.
        campo(band, {}, "RENDIMENTO_PADRAO_GRUPO", r("meta", 0.4, 3.2), font, Qt::AlignRight, fmtPercentual);
        DBText& rend = campo(band, nome("ppDBRendPai"), "RENDIMENTO_GRUPO_PAI", r("real", 0.4, 3.2), font,
                             Qt::AlignRight, fmtPercentual);
        cortes_.rendPai = &valor(band, nome("ppRendPai"), "real", 0.4, font);
        DBText& pond = campo(band, nome("ppDBRendPondGrupoPadrao"), "RENDIMENTO_PONDERADO_GRUPO_PAI",
                             r("ponderado", 0.4, 3.2), font, Qt::AlignRight, fmtPercentual);
        DBText& varPerc = campo(band, nome("ppDBVarPercGrupoPadrao"), "VARIACAO_GRUPO_PAI_PERCENTUAL",
                                r("varPerc", 0.4, 3.2), font, Qt::AlignRight, fmtPercentual);
        DBText& varKg = campo(band, nome("ppDBVarKgGrupoPadrao"), "VARIACAO_GRUPO_PAI_KG",
                              r("varKg", 0.4, 3.2), font, Qt::AlignRight, fmtPeso, true);
        // The query's texts that give way to the computed labels. The weighted yield and the two
        // variations have no computed counterpart, so their columns stay empty for standard and
        // complement groups.
        cortes_.textosGrupoPai = {cortes_.somaPesoGrupoPai, &pesoMedioPcEnt, &rend, &pond, &varPerc, &varKg};
        // These two lie in the same box and start hidden; the handler sets the visibility of both
        // at each footer.
        pesoMedioPcEnt.setVisible(false);
        cortes_.pesoMedioPcEntGrupoPadrao->setVisible(false);
    }

    // Lays out three lines, 3.6 apart, that serve the product type and the other type alike. What
    // is pushed to so is shown for products alone, pesoTotalTipo and rendTipo are shown for the
    // other type alone, and whatever is in neither set prints for both.
    void rodapeTipo(Band& band, const Group& grupo)
    {
        const Font font = arial(6, true);
        band.setStretch(true);
        band.setHeight(12);
        std::vector<Component*>& so = cortes_.soProduto;
        // Line 1: the cut totals.
        cortes_.totalCorte =
            &rotulo(band, nome("ppLblTotalCorte"), v_.rotuloTotalCorte, descricao(1, 3.2), font);
        somaColuna(band, "caixas", "CAIXAS_PRODUZIDAS", 1, font, fmtPecas, &grupo);
        somaColuna(band, "pecas", "PECAS_PRODUZIDAS", 1, font, fmtPecas, &grupo);
        somaColuna(band, "peso", "PESO_PRODUZIDAS", 1, font, fmtPeso, &grupo);
        somaColuna(band, "totalPc", "PECAS", 1, font, fmtPecas, &grupo, nome("ppDBCalcPecasTipoCorte"));
        // Lies in the same box as pesoTotalTipo below: products print this sum, the other type
        // prints the label, which is set from the running totals.
        so.push_back(
            &somaColuna(band, "totalPeso", "PESO", 1, font, fmtPeso, &grupo, nome("ppDBCalcPesoTipoCorte")));
        cortes_.pesoTotalTipo = &valor(band, nome("ppPesoTotalTipo"), "totalPeso", 1, font);
        somasCondenacao(band, 1, font, &grupo);
        so.push_back(&campo(band, nome("ppDBPesoMedioPcEntTipo"), "PESO_MEDIO_PC_ENT_TIPO",
                            r("pmPcEnt", 1, 3.2), font, Qt::AlignRight, fmtPeso, true));
        Shape& moldura = band.add<Shape>(nome("shapeRendTipoTotal"));
        // A column's box is 0.8 narrower than the column. Adding 0.3 on the left and 0.5 on the
        // right makes the frame 11 wide, as the column is, and still clear of the boxes on both
        // sides.
        moldura.setGeometry(r("real", 0.6, 3.8).adjusted(-0.3, 0, 0.5, 0));
        so.push_back(&moldura);
        cortes_.rendTipoCorte = &somaColuna(band, "real", "RENDIMENTO", 1, font, fmtPercentual, &grupo,
                                            nome("ppDBCalcRendTipoCorte"));
        so.push_back(cortes_.rendTipoCorte);
        cortes_.rendTipo = &valor(band, nome("ppRendTipo"), "real", 1, font);
        // This sum and the two variations after it are in neither set, so they print for both
        // types.
        somaColuna(band, "ponderado", "RENDIMENTO_PONDERADO_PRODUTO", 1, font, fmtPercentual, &grupo);
        somaColuna(band, "varPerc", "VARIACAO_PRODUTO_PERCENTUAL", 1, font, fmtPercentual, &grupo);
        somaColuna(band, "varKg", "VARIACAO_PRODUTO_KG", 1, font, fmtPeso, &grupo);

        // Line 2: what the cuts leave of 100 %.
        rotulo(band, {}, "(Cortes % / Quebra)", descricao(4.6, 3.2), font);
        so.push_back(
            &rotulo(band, v_.nomeQuebraLinha2, "Quebra:", r("meta", 4.6, 3.2), font, Qt::AlignRight));
        cortes_.quebraCorte = &valor(band, v_.nomeQuebraCorte, "real", 4.6, font);
        so.push_back(cortes_.quebraCorte);

        // Line 3: the real yield over the family's raw material.
        const double y = 8.2;
        so.push_back(
            &rotulo(band, nome("ppLblTipoTotal2"), "Total Rendimento (Real)", descricao(y, 3.2), font));
        so.push_back(&somaColuna(band, "caixas", "CAIXAS_PRODUZIDAS", y, font, fmtPecas, &grupo,
                                 nome("ppDBCaixasTipoTotal")));
        so.push_back(&somaColuna(band, "pecas", "PECAS_PRODUZIDAS", y, font, fmtPecas, &grupo,
                                 nome("ppDBPecasTipoTotal")));
        so.push_back(&somaColuna(band, "peso", "PESO_PRODUZIDAS", y, font, fmtPeso, &grupo,
                                 nome("ppDBPesoTipoTotal")));
        so.push_back(
            &campo(band, {}, "PESO_MEDIO_CX_TIPO", r("pmCx", y, 3.2), font, Qt::AlignRight, fmtPeso, true));
        so.push_back(
            &campo(band, {}, "PESO_MEDIO_PC_TIPO", r("pmPc", y, 3.2), font, Qt::AlignRight, fmtPeso, true));
        so.push_back(
            &somaColuna(band, "totalPc", "PECAS", y, font, fmtPecas, &grupo, nome("ppDBCalcPecasTipoTotal")));
        so.push_back(
            &somaColuna(band, "totalPeso", "PESO", y, font, fmtPeso, &grupo, nome("ppDBCalcPesoTipoTotal")));
        somasCondenacao(band, y, font, &grupo);
        so.push_back(&campo(band, nome("ppDBRendTipoTotal"), "RENDIMENTO_TIPO_TOTAL", r("real", y, 3.2), font,
                            Qt::AlignRight, v_.formatoRendimentoTipoTotal));
        so.push_back(
            &rotulo(band, v_.nomeQuebraLinha3, "Quebra:", r("ponderado", y, 3.2), font, Qt::AlignRight));
        so.push_back(&campo(band, v_.nomeQuebraTipoTotal, "QUEBRA_TIPO_TOTAL", r("varPerc", y, 3.2), font,
                            Qt::AlignRight, "0.00 %"));
    }

    // The sums here get no reset group and so run over the whole sub-report. The total weight is a
    // label and not a sum of PESO, because the computed weights of the standard and complement
    // groups belong in it; the handler sumario fills it and the two averages.
    void sumario(Band& band)
    {
        const Font font = arial(6, true);
        band.setHeight(5);
        band.add<Line>(QString(), Line::Position::Top).setGeometry(QRectF(0, 0.3, larguraPagina, 0.5));
        rotulo(band, {}, "Total Geral", descricao(1, 3.2), font);
        // Its address is kept, like that of pecasGeral, because the handler divides the total
        // weight by its value.
        cortes_.caixasGeral = &somaColuna(band, "caixas", "CAIXAS_PRODUZIDAS", 1, font, fmtQuantidade,
                                          nullptr, nome("ppDBCalcCaixasGeral"));
        somaColuna(band, "pecas", "PECAS_PRODUZIDAS", 1, font, fmtPecas, nullptr);
        somaColuna(band, "peso", "PESO_PRODUZIDAS", 1, font, fmtPeso, nullptr);
        cortes_.pesoMedioCxTotalGeral = &valor(band, nome("ppPesoMedioCxTotalGeral"), "pmCx", 1, font);
        cortes_.pesoMedioPcTotalGeral = &valor(band, nome("ppPesoMedioPcTotalGeral"), "pmPc", 1, font);
        cortes_.pecasGeral =
            &somaColuna(band, "totalPc", "PECAS", 1, font, fmtPecas, nullptr, nome("ppDBCalcPecasGeral"));
        cortes_.pesoTotalGeral = &valor(band, nome("ppPesoTotalGeral"), "totalPeso", 1, font);
        somasCondenacao(band, 1, font, nullptr);
        rotulo(band, {}, "100%", r("real", 1, 3.2), font, Qt::AlignRight);
    }

    const VarianteCortes& v_;
    Colunas colunas_;
    Cortes& cortes_;
    Report& report_;
};

// The value is narrowed to double only here, for display; the running totals stay in long double.
QString textoDecimal(const QString& formato, long double valor)
{
    return textformat::formatFloat(formato, double(valor));
}

// Passes on the field's decimal text, so that arredondaCentesimo can decide a half on the digits
// and not on a binary approximation.
QString decimalDe(const db::Query& q, const char* field)
{
    return q.fieldByName(field).asDecimalText();
}

// Reads the row on which c.query stands, so it must be called while that row still belongs to the
// group being closed. The values follow the field order of calc::GrupoPai; since six of them are
// texts, a swapped pair would still compile, and a field added there needs the same position here.
calc::GrupoPai grupoPai(const Cortes& c)
{
    const db::Query& q = *c.query;
    return {q.fieldByName("APURACAO_RENDIMENTO").asString(),
            q.fieldByName("TIPO").asString(),
            decimalDe(q, "RENDIMENTO"),
            decimalDe(q, "RENDIMENTO_GRUPO_PAI"),
            decimalDe(q, "PESO_TOTAL_ENT"),
            decimalDe(q, "PESO_TOTAL_PRODUCAO"),
            c.somaPesoGrupoPai->value()};
}

} // namespace

// The variant without contract and client: it has the condemnation columns, and its empty suffix
// leaves the component names as they are.
VarianteCortes cortesSimples()
{
    return {{},
            comProduto({{"produto", 0, "Produto", {}}},
                       colunasNumericas("Sobras Anterior", "Sobras Período", "Total p/ Rend.", true)),
            "Total Rendimento (Cortes %)",
            "0.00 %",
            "ppLabel55",
            "ppLabel57",
            "ppLabel50",
            "ppDBText19"};
}

// Trades the four condemnation columns for contract and client. Both sets are 39 wide (7 + 11 + 8
// + 13 and 13 + 26), so the product column keeps its 55.6.
VarianteCortes cortesContrato()
{
    return {
        "Contrato",
        comProduto(
            {{"produto", 0, "Produto", {}}, {"contrato", 13, "Contrato", {}}, {"cliente", 26, "Cliente", {}}},
            colunasNumericas("Sobras Ant.", "Sobras Perío.", "Total", false)),
        "Total Rendimento (Cortes % / Quebra)",
        "0.00%",
        "ppLabel58",
        "ppLabel59",
        "ppLabel60",
        "ppDBText43"};
}

// To be called once for a Cortes, since it adds groups to the report and appends to soProduto. The
// builder ends with the call, but the pointers it left in cortes are used by the handlers, so the
// sub-report must live as long as they run.
void constroiCortes(const VarianteCortes& variante, Cortes& cortes)
{
    ConstrutorCortes(variante, cortes).constroi();
}

// Sets the visibility both ways on every call, so a band hidden for a standard group comes back
// with the next ordinary one.
void mostraProduto(const Cortes& c, Band& band)
{
    band.setVisible(calc::mostraProduto(c.query->fieldByName("APURACAO_RENDIMENTO").asString()));
}

// Must see the totals as they were before this group. With 1000 of raw material, 900 produced and
// a standard group at 2.5 %, that group prints 25; once it is accumulated, the complement group
// prints 75 and 7.5 %.
void rodapeGrupoPai(Cortes& c, const calc::Totais& totais)
{
    const calc::GrupoPai grupo = grupoPai(c);
    const bool padrao = calc::grupoPadrao(grupo.apuracaoRendimento);
    mostra({c.pesoGrupoPadrao, c.pesoMedioPcEntGrupoPadrao, c.rendPai}, padrao);
    mostra(c.textosGrupoPai, !padrao);
    // The query's texts print by themselves, and the computed labels are hidden, so there is no
    // text to set.
    if (!padrao)
        return;
    const calc::PesoPadrao valor = calc::pesoPadrao(grupo, totais);
    c.pesoGrupoPadrao->setText(textoDecimal(fmtPesoGrupoPadrao, valor.peso));
    c.pesoMedioPcEntGrupoPadrao->setText(textoDecimal(fmtPesoGrupoPadrao, valor.peso));
    c.rendPai->setText(textoDecimal(fmtRendimentoPadrao, valor.rendimento));
}

// Works the weight out again from the same row and the same totals, so it adds what the footer
// showed. That holds only when it is called once for each group, after the footer and before the
// query leaves the group.
void acumulaGrupoPai(const Cortes& c, calc::Totais& totais)
{
    calc::acumulaGrupoPai(totais, grupoPai(c));
}

// Needs the type's parent groups already accumulated. For products the loss is what the summed
// yields leave of 100, so 97.25 gives 2.75. For the other type weight and yield come from the
// running totals: 100 given to standard and complement groups plus 40 of by-products prints 140.
void rodapeTipo(Cortes& c, const calc::Totais& totais)
{
    const bool produto = c.query->fieldByName("TIPO").asString().toUpper() == QLatin1String("PRODUTO");
    mostra(c.soProduto, produto);
    mostra({c.pesoTotalTipo, c.rendTipo}, !produto);
    if (produto) {
        // Both branches set this text, because one label serves every type and would otherwise
        // keep the wording of the type before. It replaces the wording that the variant gave at
        // construction.
        c.totalCorte->setText("Total Rendimento (Cortes %)");
        c.quebraCorte->setText(textoDecimal("##0.000 %", 100.0L - c.rendTipoCorte->value()));
        return;
    }
    c.totalCorte->setText("Total Rendimento (Quebra)");
    c.pesoTotalTipo->setText(
        textoDecimal(fmtPesoTotal, totais.PesoTotalGrupoPadrao + totais.PesoTotalSubProduto));
    c.rendTipo->setText(textoDecimal(fmtRendimentoPadrao, totais.RendimentoQuebra));
}

// Both averages divide the total worked out first, not a sum of the rows. A production of 900 and
// 100 of standard and complement weight give 1000, which over 40 pieces is an average of 25; a
// count of 0 prints "0,000".
void sumario(Cortes& c, calc::Totais& totais)
{
    const long double total = calc::pesoTotalGeral(totais, decimalDe(*c.query, "PESO_TOTAL_ENT"),
                                                   decimalDe(*c.query, "PESO_TOTAL_PRODUCAO"));
    c.pesoTotalGeral->setText(textoDecimal(fmtPesoTotal, total));
    c.pesoMedioPcTotalGeral->setText(calc::textoPesoMedio(total, c.pecasGeral->value()));
    c.pesoMedioCxTotalGeral->setText(calc::textoPesoMedio(total, c.caixasGeral->value()));
    // Has to come last, after the total has used the sums. Without it the next block's complement
    // groups would be reduced by the weights of this one, and its by-product footer would start
    // from old sums.
    totais.zera();
}

} // namespace U_RRendimentoDesossaCortes
