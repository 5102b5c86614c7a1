#include "U_RRendimentoDesossaLayout.h"

#include <map>

#include "DataSetPipeline.h"
#include "NumberFormat.h"
#include "U_RRendimentoDesossaCalculo.h"
#include "U_RRendimentoDesossaSQL.h"
#include "db/Query.h"
#include "report/Graphics.h"
#include "report/SubReport.h"
#include "report/TextComponents.h"

namespace U_RRendimentoDesossaLayout {

using namespace report;
namespace calc = U_RRendimentoDesossaCalculo;

namespace {

const QString fmtQuantidade = QStringLiteral("#.###.###,#;-#.###.###,#");
const QString fmtPeso = QStringLiteral("#,0.000;-#,0.000");
const QString fmtPercentual = QStringLiteral("0.000 %");
const QString fmtPecas = QStringLiteral("0,;-0,");
const QString fmtPesoGrupoPadrao = QStringLiteral("###,##0.000");
const QString fmtRendimentoPadrao = QStringLiteral("##0.00%");
const QString fmtPesoTotal = QStringLiteral("###,###,###,##0.000");

/// Width between the margins of A4 landscape with 12.7 mm margins.
constexpr double larguraPagina = 297 - 2 * 12.7;

Font arial(double size, bool bold = false, bool italic = false)
{
    Font font;
    font.pointSize = size;
    font.bold = bold;
    font.italic = italic;
    return font;
}

template <class T>
T& texto(T& componente, const QRectF& rect, const Font& font, Qt::Alignment alinhamento)
{
    componente.setGeometry(rect);
    componente.setFont(font);
    componente.setAlignment(alinhamento);
    return componente;
}

Label& rotulo(Band& band, const QString& nome, const QString& conteudo, const QRectF& rect, const Font& font,
              Qt::Alignment alinhamento = Qt::AlignLeft)
{
    return texto(band.add<Label>(nome, conteudo), rect, font, alinhamento);
}

DBText& campo(Band& band, const QString& nome, const QString& field, const QRectF& rect, const Font& font,
              Qt::Alignment alinhamento = Qt::AlignLeft, const QString& formato = {}, bool brancoZero = false)
{
    DBText& t = texto(band.add<DBText>(nome, field), rect, font, alinhamento);
    t.setDisplayFormat(formato);
    t.setBlankWhenZero(brancoZero);
    return t;
}

DBCalc& soma(Band& band, const QString& nome, const QString& field, const QRectF& rect, const Font& font,
             const QString& formato, const Group* grupo)
{
    DBCalc& c = texto(band.add<DBCalc>(nome, field), rect, font, Qt::AlignRight);
    c.setDisplayFormat(formato);
    c.setResetGroup(grupo);
    return c;
}

// --- columns ---------------------------------------------------------------------------------------

/// A column of a table: its key, width and heads (an upper head may span the next columns).
struct Coluna {
    QString chave;
    double largura;
    QString cima;
    QString baixo;
    int vao = 1;
};

/// Columns laid out left to right from 0.
class Colunas {
public:
    explicit Colunas(std::vector<Coluna> colunas)
        : colunas_(std::move(colunas))
    {
        double x = 0;
        for (const Coluna& c : colunas_) {
            inicio_[c.chave] = x;
            x += c.largura;
        }
    }
    const std::vector<Coluna>& lista() const { return colunas_; }
    bool tem(const QString& chave) const { return inicio_.count(chave) != 0; }
    /// The column's box at top, height high, with a small gap before the next column.
    QRectF rect(const QString& chave, double top, double altura, int vao = 1) const
    {
        const auto it =
            std::find_if(colunas_.begin(), colunas_.end(), [&](const Coluna& c) { return c.chave == chave; });
        double largura = 0;
        for (auto c = it; c != it + vao; ++c)
            largura += c->largura;
        return QRectF(inicio_.at(chave), top, largura - 0.8, altura);
    }

private:
    std::vector<Coluna> colunas_;
    std::map<QString, double> inicio_;
};

/// The raw-material columns of the main report. With the returned and net weights after them, the
/// number columns move left and the weights narrow.
Colunas colunasMateriaPrima(bool retorno)
{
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

/// Names of the raw-material heads that handlers or readers look up.
QString nomeCabecalhoMateriaPrima(const QString& chave)
{
    static const std::map<QString, QString> nomes{
        {"caixas", "ppLblCaixas"}, {"retorno", "ppLabel72"}, {"pesoSemRetorno", "ppLabel73"}};
    const auto it = nomes.find(chave);
    return it == nomes.end() ? QString() : it->second;
}

// --- the cuts sub-reports ---------------------------------------------------------------------------

/// What sets the two cuts sub-reports apart.
struct VarianteCortes {
    /// Appended to the names of the components ("" or "Contrato").
    QString sufixo;
    std::vector<Coluna> colunas;
    QString rotuloTotalCorte;
    QString formatoRendimentoTipoTotal;
    /// Names of the type footer's "Quebra:" labels, the cut-loss label and the loss text.
    QString nomeQuebraLinha2, nomeQuebraCorte, nomeQuebraLinha3, nomeQuebraTipoTotal;
};

constexpr double larguraProduto = 58;

std::vector<Coluna> colunasNumericas(const QString& cabecaSobraAnterior, const QString& cabecaSobraPeriodo,
                                     const QString& cabecaTotal, bool condenacao)
{
    std::vector<Coluna> c{{"caixas", 8, "Caixas", {}},      {"pecas", 8, "Peças", {}},
                          {"peso", 13, "Peso", {}},         {"pmCx", 10, "Peso Médio", "Cx", 2},
                          {"pmPc", 10, {}, "Pç Prd"},       {"sobraAntPc", 7, cabecaSobraAnterior, "Pç", 2},
                          {"sobraAntPeso", 12, {}, "Peso"}, {"sobraPerPc", 7, cabecaSobraPeriodo, "Pç", 2},
                          {"sobraPerPeso", 12, {}, "Peso"}, {"totalPc", 8, cabecaTotal, "Pç", 2},
                          {"totalPeso", 13, {}, "Peso"}};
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
    inicio.front().largura += larguraPagina - usado;
    inicio.insert(inicio.end(), numeros.begin(), numeros.end());
    return inicio;
}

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

/// The components of one cuts sub-report that its handlers change.
struct Cortes {
    db::Query* query = nullptr;
    SubReport* subReport = nullptr;
    Component* ppdbGrupoPai = nullptr;
    Label* pesoGrupoPadrao = nullptr;
    Label* pesoMedioPcEntGrupoPadrao = nullptr;
    Label* rendPai = nullptr;
    /// The parent-group footer's database texts that the labels above stand in for.
    std::vector<Component*> textosGrupoPai;
    DBCalc* somaPesoGrupoPai = nullptr;
    Label* totalCorte = nullptr;
    Label* quebraCorte = nullptr;
    DBCalc* rendTipoCorte = nullptr;
    Label* pesoTotalTipo = nullptr;
    Label* rendTipo = nullptr;
    /// The type footer's components that print for the product type only.
    std::vector<Component*> soProduto;
    DBCalc* caixasGeral = nullptr;
    DBCalc* pecasGeral = nullptr;
    Label* pesoMedioCxTotalGeral = nullptr;
    Label* pesoMedioPcTotalGeral = nullptr;
    Label* pesoTotalGeral = nullptr;
};

/// Builds a cuts sub-report: groups on type, parent code and group, its heads, product lines, footers and
/// summary.
class ConstrutorCortes {
public:
    ConstrutorCortes(const VarianteCortes& variante, Cortes& cortes)
        : v_(variante)
        , colunas_(variante.colunas)
        , cortes_(cortes)
        , report_(cortes.subReport->report())
    {}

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
    QString nome(const QString& base) const { return base + v_.sufixo; }
    QRectF r(const QString& chave, double top, double altura, int vao = 1) const
    {
        return colunas_.rect(chave, top, altura, vao);
    }
    /// The product column split into code and description.
    QRectF codigo(double top, double altura) const { return QRectF(0, top, 9, altura); }
    QRectF descricao(double top, double altura) const
    {
        const QRectF p = r("produto", top, altura);
        return QRectF(10, top, p.right() - 10, altura);
    }
    bool condenacao() const { return colunas_.tem("condPc"); }

    void cabecalho(Band& band)
    {
        band.setHeight(14);
        campo(band, nome("ppDBTextTipoLabel"), "TIPO_LABEL", QRectF(0, 1, 80, 5), arial(10, true, true));
        const Font font = arial(7, false, true);
        for (const Coluna& c : colunas_.lista()) {
            const bool numero = c.chave != "produto" && c.chave != "contrato" && c.chave != "cliente";
            const Qt::Alignment alinhamento = c.vao > 1 ? Qt::AlignHCenter
                                              : numero  ? Qt::AlignRight
                                                        : Qt::AlignLeft;
            // A head of two lines starts a line higher.
            const bool duasLinhas = c.cima.contains('\n');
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
        campo(band, nomeComponente, field, r(chave, 0, altura(font)), font, Qt::AlignRight, formato,
              brancoZero);
    }
    DBCalc& somaColuna(Band& band, const QString& chave, const QString& field, double top, const Font& font,
                       const QString& formato, const Group* grupo, const QString& nomeComponente = {})
    {
        return soma(band, nomeComponente, field, r(chave, top, altura(font)), font, formato, grupo);
    }
    Label& valor(Band& band, const QString& nomeComponente, const QString& chave, double top,
                 const Font& font)
    {
        return rotulo(band, nomeComponente, {}, r(chave, top, altura(font)), font, Qt::AlignRight);
    }
    static double altura(const Font& font) { return font.pointSize <= 5 ? 2.5 : 3.2; }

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
            DBCalc& c = somaColuna(band, chave, field, top, font,
                                   QString(chave).endsWith("Pc") ? fmtPecas : fmtPeso, grupo);
            if (lista)
                lista->push_back(&c);
        }
    }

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
        cortes_.somaPesoGrupoPai =
            &somaColuna(band, "totalPeso", "PESO", 0.4, font, fmtPeso, &grupo, nome("ppdbPesoGrupoPadrao"));
        cortes_.pesoGrupoPadrao = &valor(band, nome("ppPesoGrupoPadrao"), "totalPeso", 0.4, font);
        somasCondenacao(band, 0.4, font, &grupo);
        DBText& pesoMedioPcEnt =
            campo(band, nome("ppDBPesoMedioPcEntGrupoPadrao"), "PESO_MEDIO_PC_ENT_GRUPO_PAI",
                  r("pmPcEnt", 0.4, 3.2), font, Qt::AlignRight, fmtPeso, true);
        cortes_.pesoMedioPcEntGrupoPadrao =
            &valor(band, nome("ppPesoMedioPcEntGrupoPadrao"), "pmPcEnt", 0.4, font);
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
        cortes_.textosGrupoPai = {cortes_.somaPesoGrupoPai, &pesoMedioPcEnt, &rend, &pond, &varPerc, &varKg};
        pesoMedioPcEnt.setVisible(false);
        cortes_.pesoMedioPcEntGrupoPadrao->setVisible(false);
    }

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
        so.push_back(
            &somaColuna(band, "totalPeso", "PESO", 1, font, fmtPeso, &grupo, nome("ppDBCalcPesoTipoCorte")));
        cortes_.pesoTotalTipo = &valor(band, nome("ppPesoTotalTipo"), "totalPeso", 1, font);
        somasCondenacao(band, 1, font, &grupo);
        so.push_back(&campo(band, nome("ppDBPesoMedioPcEntTipo"), "PESO_MEDIO_PC_ENT_TIPO",
                            r("pmPcEnt", 1, 3.2), font, Qt::AlignRight, fmtPeso, true));
        Shape& moldura = band.add<Shape>(nome("shapeRendTipoTotal"));
        moldura.setGeometry(r("real", 0.6, 3.8).adjusted(-0.3, 0, 0.5, 0));
        so.push_back(&moldura);
        cortes_.rendTipoCorte = &somaColuna(band, "real", "RENDIMENTO", 1, font, fmtPercentual, &grupo,
                                            nome("ppDBCalcRendTipoCorte"));
        so.push_back(cortes_.rendTipoCorte);
        cortes_.rendTipo = &valor(band, nome("ppRendTipo"), "real", 1, font);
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

    void sumario(Band& band)
    {
        const Font font = arial(6, true);
        band.setHeight(5);
        band.add<Line>(QString(), Line::Position::Top).setGeometry(QRectF(0, 0.3, larguraPagina, 0.5));
        rotulo(band, {}, "Total Geral", descricao(1, 3.2), font);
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

void mostra(const std::vector<Component*>& componentes, bool visivel)
{
    for (Component* c : componentes)
        c->setVisible(visivel);
}

QString textoDecimal(const QString& formato, long double valor)
{
    return textformat::formatFloat(formato, double(valor));
}

} // namespace

// --- the report ------------------------------------------------------------------------------------

struct Relatorio::Impl {
    explicit Impl(const Dados& dados)
        : dados(dados)
        , PipelineRelatorio(dados.relatorio)
        , PipelineSubRelatorio(dados.subRelatorio)
        , PipelineSubRelatorioContrato(dados.subRelatorioContrato)
    {
        if (dados.retornoMP)
            PipelineSubRelatorioRetorno = std::make_unique<DataSetPipeline>(*dados.retornoMP);
        ppRelatorio.setTitle("Rendimento Desossa");
        ppRelatorio.setPipeline(&PipelineRelatorio);
        PageSetup& page = ppRelatorio.pageSetup();
        page.paper = QPageSize::A4;
        page.orientation = QPageLayout::Landscape;
        page.margins = QMarginsF(12.7, 12.7, 12.7, 12.7);
        ppRelatorio.setBeforePrint([this] { ppRelatorioBeforePrint(); });
        constroiCabecalho(ppRelatorio.pageHeader());
        constroiRodape(ppRelatorio.pageFooter());
        constroiGrupos();
        constroiDetalhe(ppRelatorio.detail());
    }

    // --- layout --------------------------------------------------------------------------------------

    void constroiCabecalho(Band& band)
    {
        band.setStretch(true);
        band.setHeight(30);
        band.setBeforePrint([this] { ppHeaderBand1BeforePrint(); });
        rotulo(band, "ppLabelTitulo", "Rendimento Desossa", QRectF(150, 0, larguraPagina - 150, 7),
               arial(14, true), Qt::AlignRight);
        band.add<Line>(QString(), Line::Position::Bottom).setGeometry(QRectF(0, 7.5, larguraPagina, 0.5));
        const Font negrito = arial(8, true);
        const Font normal = arial(8);
        auto linha = [&](double x, double y, const QString& titulo) {
            rotulo(band, {}, titulo, QRectF(x, y, 36, 3.6), negrito);
        };
        const double esquerda = 37;
        const double direita = 185;
        const double largura = 144;
        linha(0, 9, "Empresa:");
        campo(band, "ppDBTextEmpresa", "P_EMPRESA", QRectF(esquerda, 9, largura, 3.6), normal);
        linha(0, 13, "Linha de Produção:");
        ppLblLinha = &rotulo(band, "ppLblLinha", {}, QRectF(esquerda, 13, largura, 3.6), normal);
        linha(0, 17, "Ordem de Produção Mãe:");
        campo(band, "ppDBTextTabelaMae", "P_TABELA_MAE", QRectF(esquerda, 17, largura, 3.6), normal);
        ppLblRecepcaoTitulo =
            &rotulo(band, "ppLblRecepcaoTitulo", "Recepção Produto:", QRectF(0, 21, 36, 3.6), negrito);
        ppLblRecepcao = &rotulo(band, "ppLblRecepcao", {}, QRectF(esquerda, 21, largura, 3.6), normal);
        // The order list may run over several lines: it goes last.
        linha(0, 25, "Ordem de Produção:");
        ppMemoOrdens = &band.add<Memo>("ppMemoOrdens");
        texto(*ppMemoOrdens, QRectF(esquerda, 25, largura, 3.6), normal, Qt::AlignLeft);
        ppMemoOrdens->setWordWrap(true);
        ppMemoOrdens->setStretch(true);

        linha(direita - 37, 9, "Lote:");
        ppLblLote = &rotulo(band, "ppLblLote", {}, QRectF(direita, 9, larguraPagina - direita, 3.6), normal);
        linha(direita - 37, 13, "Período Programação:");
        campo(band, "ppDBTextDataMovimento", "P_DATA_MOVIMENTO", QRectF(direita, 13, 17, 3.6), normal);
        rotulo(band, {}, "a", QRectF(direita + 18, 13, 4, 3.6), normal, Qt::AlignHCenter);
        campo(band, "ppDBTextDataMovimentoFinal", "P_DATA_MOVIMENTO_FINAL", QRectF(direita + 23, 13, 17, 3.6),
              normal);
        linha(direita - 37, 17, "Família:");
        ppLblFamilia =
            &rotulo(band, "ppLblFamilia", {}, QRectF(direita, 17, larguraPagina - direita, 3.6), normal);
        auto caixa = [&](const QString& nome, double y, const QString& legenda) -> CheckBox& {
            CheckBox& c = band.add<CheckBox>(nome);
            c.setGeometry(QRectF(direita - 37, y + 0.4, 2.8, 2.8));
            rotulo(band, {}, legenda, QRectF(direita - 33, y, 90, 3.6), normal);
            return c;
        };
        mChkBxQuebrarLinhaAbate = &caixa("mChkBxQuebrarLinhaAbate", 21, "Quebrar por Classificação Abate");
        mChkBxQuebrarContrato =
            &caixa("mChkBxQuebrarContrato", 25, "Quebrar por Contrato de Venda de Exportação");
        mChkBxQuebrarLinhaAbate->setChecked(dados.cabecalho.quebrarLinhaAbate);
        mChkBxQuebrarContrato->setChecked(dados.cabecalho.quebrarContrato);
    }

    void constroiRodape(Band& band)
    {
        const Font font = arial(8);
        band.setHeight(6);
        band.add<Line>(QString(), Line::Position::Top).setGeometry(QRectF(0, 0.5, larguraPagina, 0.5));
        rotulo(band, {}, "BRUMELIO Software", QRectF(0, 1.5, 40, 4), font);
        rotulo(band, {}, "Usuário:", QRectF(60, 1.5, 13, 4), font);
        campo(band, "ppDBTextUsuario", "NOME_USUARIO", QRectF(73, 1.5, 50, 4), font);
        rotulo(band, {}, "Emissão:", QRectF(130, 1.5, 14, 4), font);
        SystemVariable& emissao =
            band.add<SystemVariable>("ppSystemVariableEmissao", SystemVariable::Kind::PrintDateTime);
        texto(emissao, QRectF(144, 1.5, 30, 4), font, Qt::AlignLeft);
        SystemVariable& pagina =
            band.add<SystemVariable>("ppSystemVariablePagina", SystemVariable::Kind::PageNumberOfCount);
        texto(pagina, QRectF(larguraPagina - 50, 1.5, 50, 4), font, Qt::AlignRight);
    }

    void constroiGrupos()
    {
        Group& ppGroup11 = ppRelatorio.addGroup("TIPO_PROCESSO");
        ppGroup11.setKeepTogether(true);
        Band& operacao = ppGroup11.header();
        operacao.setHeight(6);
        rotulo(operacao, {}, "Operação:", QRectF(0, 1, 20, 4.5), arial(10, true));
        campo(operacao, {}, "TIPO_PROCESSO", QRectF(20, 1, 100, 4.5), arial(10, true));

        Group& ppGroup6 = ppRelatorio.addGroup("CODIGO_FAMILIA");
        ppGroup6.setNewPage(true);
        ppGroup6.setReprintHeader(false);
        Band& familia = ppGroup6.header();
        familia.setHeight(5);
        rotulo(familia, {}, "Matéria Prima", QRectF(0, 0.5, 60, 4), arial(9, true, true));
        campo(familia, {}, "NOME_FAMILIA", QRectF(60, 0.5, larguraPagina - 60, 4), arial(9, true, true),
              Qt::AlignRight);

        Group& ppGroup4 = ppRelatorio.addGroup("TIPO");
        ppGroup4.setReprintHeader(false);
        constroiCabecalhoBloco(ppGroup4.header());
        constroiRodapeBloco(ppGroup4.footer(), ppGroup4);

        Group& ppGroup10 = ppRelatorio.addGroup("ID_LINHA_ABATE");
        ppGroup10.setReprintHeader(false);
        ppGroupHeaderBand10 = &ppGroup10.header();
        ppGroupHeaderBand10->setHeight(4);
        rotulo(*ppGroupHeaderBand10, {}, "Classificação Abate:", QRectF(0, 0.5, 30, 3.4), arial(7, true));
        campo(*ppGroupHeaderBand10, {}, "descricao_linha_abate", QRectF(30, 0.5, 120, 3.4), arial(7, true));
        ppGroupFooterBand10 = &ppGroup10.footer();
        ppGroupFooterBand10->setHeight(1);
        ppGroupHeaderBand10->setVisible(dados.cabecalho.quebrarLinhaAbate);
        ppGroupFooterBand10->setVisible(dados.cabecalho.quebrarLinhaAbate);

        Group& ppGroup2 = ppRelatorio.addGroup("GRUPO");
        constroiRodapeGrupo(ppGroup2.footer(), ppGroup2);
    }

    QRectF coluna(const QString& chave, double top, double altura = 3.2) const
    {
        return colunas.rect(chave, top, altura);
    }

    void constroiCabecalhoBloco(Band& band)
    {
        band.setHeight(5);
        band.setBeforePrint([this] { ppGroupHeaderBand4BeforePrint(); });
        const Font font = arial(7, false, true);
        for (const Coluna& c : colunas.lista()) {
            if (c.cima.isEmpty())
                continue;
            const bool esquerda =
                c.chave == "procedencia" || c.chave == "produto" || c.chave == "classificacao";
            Label& head = rotulo(band, nomeCabecalhoMateriaPrima(c.chave), c.cima,
                                 c.chave == "produto" ? QRectF(coluna("codigo", 1).left(), 1, 80, 3.2)
                                                      : coluna(c.chave, 1),
                                 font, esquerda ? Qt::AlignLeft : Qt::AlignRight);
            if (c.chave == "caixas")
                colunaCaixas.push_back(&head);
        }
        band.add<Line>(QString(), Line::Position::Bottom).setGeometry(QRectF(0, 4.4, larguraPagina, 0.5));
    }

    void constroiDetalhe(Band& band)
    {
        const Font font = arial(7);
        band.setHeight(3.2);
        campo(band, {}, "PROCEDENCIA", coluna("procedencia", 0), font);
        campo(band, {}, "CODIGO_PRODUTO", coluna("codigo", 0), font, Qt::AlignRight);
        campo(band, {}, "DESCRICAO_PRODUTO", coluna("produto", 0), font);
        campo(band, {}, "CLASSIFICACAO", coluna("classificacao", 0), font);
        colunaCaixas.push_back(&campo(band, "ppDBTxtCaixas", "CAIXAS", coluna("caixas", 0), font,
                                      Qt::AlignRight, fmtQuantidade));
        campo(band, {}, "QUANTIDADE", coluna("pecas", 0), font, Qt::AlignRight, fmtQuantidade);
        campo(band, {}, "PESO", coluna("peso", 0), font, Qt::AlignRight, fmtPeso);
        campo(band, {}, "PESO_MEDIO", coluna("pesoMedio", 0), font, Qt::AlignRight, fmtPeso);
        campo(band, {}, "RENDIMENTO", coluna("rendimento", 0), font, Qt::AlignRight, fmtPercentual);
        if (!comRetorno())
            return;
        campo(band, "ppDBText53", "PESO_RETORNO", coluna("retorno", 0), font, Qt::AlignRight, fmtPeso);
        campo(band, "ppDBText54", "PESO_TOTAL_SEM_RETORNO", coluna("pesoSemRetorno", 0), font, Qt::AlignRight,
              fmtPeso);
    }

    bool comRetorno() const { return dados.retornoMP != nullptr; }

    /// The sums of the returned and the net weight under their columns (report with return only).
    void somasRetorno(Band& band, double top, const Font& font, const Group& grupo,
                      const QString& nomeRetorno, const QString& nomeLiquido)
    {
        if (!comRetorno())
            return;
        soma(band, nomeRetorno, "PESO_RETORNO", coluna("retorno", top), font, fmtPeso, &grupo);
        soma(band, nomeLiquido, "PESO_TOTAL_SEM_RETORNO", coluna("pesoSemRetorno", top), font, fmtPeso,
             &grupo);
    }

    void constroiRodapeGrupo(Band& band, const Group& grupo)
    {
        const Font font = arial(7, true);
        band.setHeight(4.2);
        band.add<Line>(QString(), Line::Position::Top)
            .setGeometry(
                QRectF(coluna("caixas", 0).left(), 0.2, larguraPagina - coluna("caixas", 0).left(), 0.5));
        colunaCaixas.push_back(
            &soma(band, "ppDBCalcCaixas", "CAIXAS", coluna("caixas", 0.6), font, fmtQuantidade, &grupo));
        soma(band, {}, "QUANTIDADE", coluna("pecas", 0.6), font, fmtQuantidade, &grupo);
        soma(band, {}, "PESO", coluna("peso", 0.6), font, fmtPeso, &grupo);
        campo(band, {}, "PESO_MEDIO_GRUPO", coluna("pesoMedio", 0.6), font, Qt::AlignRight, fmtPeso);
        campo(band, {}, "RENDIMENTO_GRUPO", coluna("rendimento", 0.6), font, Qt::AlignRight, fmtPercentual);
        somasRetorno(band, 0.6, font, grupo, "ppDBCalc42", "ppDBCalc43");
    }

    void constroiRodapeBloco(Band& band, const Group& grupo)
    {
        const Font font = arial(7, true);
        band.setStretch(true);
        band.setHeight(8);
        band.add<Line>(QString(), Line::Position::Top).setGeometry(QRectF(0, 0.3, larguraPagina, 0.5));
        rotulo(band, {}, "Total Geral", QRectF(coluna("codigo", 0).left(), 1, 60, 3.2), font);
        colunaCaixas.push_back(
            &soma(band, "ppDBCalc41", "CAIXAS", coluna("caixas", 1), font, fmtQuantidade, &grupo));
        soma(band, {}, "QUANTIDADE", coluna("pecas", 1), font, fmtQuantidade, &grupo);
        soma(band, {}, "PESO", coluna("peso", 1), font, fmtPeso, &grupo);
        campo(band, {}, "PESO_MEDIO_GERAL", coluna("pesoMedio", 1), font, Qt::AlignRight, fmtPeso);
        rotulo(band, {}, "100 %", coluna("rendimento", 1), font, Qt::AlignRight);
        somasRetorno(band, 1, font, grupo, "ppDBCalc44", "ppDBCalc45");

        // The returned products, when listed, push the cuts down.
        double topoCortes = 6;
        if (comRetorno()) {
            constroiRetorno(band, topoCortes);
            topoCortes += 3;
        }
        const std::pair<VarianteCortes, db::Query*> variantes[] = {
            {cortesSimples(), &dados.subRelatorio}, {cortesContrato(), &dados.subRelatorioContrato}};
        Pipeline* pipelines[] = {&PipelineSubRelatorio, &PipelineSubRelatorioContrato};
        for (int i = 0; i < 2; ++i) {
            Cortes& c = cortes[i];
            c.query = variantes[i].second;
            c.subReport = &band.add<SubReport>(i == 0 ? "ppSubReport1" : "ppSubReport2");
            c.subReport->setGeometry(QRectF(0, topoCortes, larguraPagina, 2));
            c.subReport->report().setPipeline(pipelines[i]);
            ConstrutorCortes(variantes[i].first, c).constroi();
        }
        ligaCortes();
    }

    /// The returned products of the run's orders (ppSubReport3), the same list under every block.
    void constroiRetorno(Band& band, double topo)
    {
        const Colunas c({{"codigo", 12, "Produto", {}},
                         {"descricao", 70, {}, {}},
                         {"pecas", 16, "Peças", {}},
                         {"peso", 20, "Peso", {}}});
        const double largura = c.rect("peso", 0, 0).right();
        SubReport& ppSubReport3 = band.add<SubReport>("ppSubReport3");
        ppSubReport3.setGeometry(QRectF(0, topo, largura, 2));
        Report& lista = ppSubReport3.report();
        lista.setPipeline(PipelineSubRelatorioRetorno.get());

        Band& titulo = lista.titleBand();
        titulo.setHeight(10.5);
        rotulo(titulo, {}, "Retorno Matéria-Prima", QRectF(0, 0.5, largura, 5), arial(10, true, true));
        const Font cabeca = arial(7, false, true);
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

        Band& sumario = lista.summary();
        sumario.setHeight(3.5);
        sumario.add<Line>(QString(), Line::Position::Top).setGeometry(QRectF(0, 0.2, largura, 0.5));
        const Font total = arial(5, true);
        soma(sumario, {}, "QUANTIDADE", c.rect("pecas", 0.8, 2.5), total, {}, nullptr);
        soma(sumario, {}, "PESO", c.rect("peso", 0.8, 2.5), total, {}, nullptr);
    }

    /// Binds the handlers of the cuts sub-reports.
    void ligaCortes()
    {
        Report& simples = cortes[0].subReport->report();
        simples.detail().setBeforePrint([this] { ppDetailBand3BeforePrint(); });
        simples.groups()[2]->footer().setBeforePrint([this] { ppGroupFooterBand7BeforePrint(); });
        simples.groups()[1]->footer().setBeforePrint([this] { ppGroupFooterBand5BeforePrint(); });
        cortes[0].ppdbGrupoPai->setOnPrint([this] { ppdbGrupoPaiPrint(); });
        simples.groups()[0]->footer().setBeforePrint([this] { ppGroupFooterBand1BeforePrint(); });
        simples.summary().setBeforePrint([this] { ppSummaryBand3BeforePrint(); });

        Report& contrato = cortes[1].subReport->report();
        contrato.detail().setBeforePrint([this] { ppDetailBand2BeforePrint(); });
        contrato.groups()[2]->footer().setBeforePrint([this] { ppGroupFooterBand9BeforePrint(); });
        contrato.groups()[1]->footer().setBeforePrint([this] { ppGroupFooterBand8BeforePrint(); });
        cortes[1].ppdbGrupoPai->setOnPrint([this] { ppdbGrupoPaiContratoPrint(); });
        contrato.groups()[0]->footer().setBeforePrint([this] { ppGroupFooterBand3BeforePrint(); });
        contrato.summary().setBeforePrint([this] { ppSummaryBand2BeforePrint(); });
    }

    // --- handlers ------------------------------------------------------------------------------------

    void ppRelatorioBeforePrint()
    {
        totais.zera();
        cortes[0].subReport->setVisible(!dados.cabecalho.quebrarContrato);
        cortes[1].subReport->setVisible(dados.cabecalho.quebrarContrato);
    }

    void ppHeaderBand1BeforePrint()
    {
        const Cabecalho& c = dados.cabecalho;
        ppLblLinha->setText(c.linha);
        ppLblFamilia->setText(calc::textoFiltro(c.codigoFamilia, c.descricaoFamilia));
        ppLblLote->setText(calc::textoFiltro(c.numeroLote, c.descricaoLote));
        ppLblRecepcaoTitulo->setVisible(c.recepcaoVisivel);
        ppLblRecepcao->setVisible(c.recepcaoVisivel);
        ppLblRecepcao->setText(c.recepcaoVisivel ? calc::textoFiltro(c.codigoRecepcao, c.descricaoRecepcao)
                                                 : QString());
        ppMemoOrdens->setText(calc::textoOrdens(c.ordens, c.rotuloOrdens));
    }

    void ppGroupHeaderBand4BeforePrint()
    {
        U_RRendimentoDesossaSQL::AbreSubRelatorio(*cortesEmUso().query, dados.relatorio);
        mostra(colunaCaixas, calc::mostraCaixas(dados.relatorio.fieldByName("OPERACAO").asString()));
    }

    Cortes& cortesEmUso() { return cortes[dados.cabecalho.quebrarContrato ? 1 : 0]; }

    static QString decimalDe(const db::Query& q, const char* field)
    {
        return q.fieldByName(field).asDecimalText();
    }

    calc::GrupoPai grupoPai(const Cortes& c) const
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

    /// The product line and the group footer print for groups that are not standard or complement ones.
    void mostraProduto(const Cortes& c, Band& band)
    {
        band.setVisible(calc::mostraProduto(c.query->fieldByName("APURACAO_RENDIMENTO").asString()));
    }

    /// The parent-group footer shows the computed weight and yield of a standard or complement group.
    void rodapeGrupoPai(Cortes& c)
    {
        const calc::GrupoPai grupo = grupoPai(c);
        const bool padrao = calc::grupoPadrao(grupo.apuracaoRendimento);
        mostra({c.pesoGrupoPadrao, c.pesoMedioPcEntGrupoPadrao, c.rendPai}, padrao);
        mostra(c.textosGrupoPai, !padrao);
        if (!padrao)
            return;
        const calc::PesoPadrao valor = calc::pesoPadrao(grupo, totais);
        c.pesoGrupoPadrao->setText(textoDecimal(fmtPesoGrupoPadrao, valor.peso));
        c.pesoMedioPcEntGrupoPadrao->setText(textoDecimal(fmtPesoGrupoPadrao, valor.peso));
        c.rendPai->setText(textoDecimal(fmtRendimentoPadrao, valor.rendimento));
    }

    void acumulaGrupoPai(const Cortes& c) { calc::acumulaGrupoPai(totais, grupoPai(c)); }

    /// The type footer shows the cut totals for products and the loss totals for by-products.
    void rodapeTipo(Cortes& c)
    {
        const bool produto = c.query->fieldByName("TIPO").asString().toUpper() == QLatin1String("PRODUTO");
        mostra(c.soProduto, produto);
        mostra({c.pesoTotalTipo, c.rendTipo}, !produto);
        if (produto) {
            c.totalCorte->setText("Total Rendimento (Cortes %)");
            c.quebraCorte->setText(textoDecimal("##0.000 %", 100.0L - c.rendTipoCorte->value()));
            return;
        }
        c.totalCorte->setText("Total Rendimento (Quebra)");
        c.pesoTotalTipo->setText(
            textoDecimal(fmtPesoTotal, totais.PesoTotalGrupoPadrao + totais.PesoTotalSubProduto));
        c.rendTipo->setText(textoDecimal(fmtRendimentoPadrao, totais.RendimentoQuebra));
    }

    /// The summary's total weight and averages; the running totals end with the sub-report.
    void sumario(Cortes& c)
    {
        const long double total = calc::pesoTotalGeral(totais, decimalDe(*c.query, "PESO_TOTAL_ENT"),
                                                       decimalDe(*c.query, "PESO_TOTAL_PRODUCAO"));
        c.pesoTotalGeral->setText(textoDecimal(fmtPesoTotal, total));
        c.pesoMedioPcTotalGeral->setText(calc::textoPesoMedio(total, c.pecasGeral->value()));
        c.pesoMedioCxTotalGeral->setText(calc::textoPesoMedio(total, c.caixasGeral->value()));
        totais.zera();
    }

    void ppDetailBand3BeforePrint() { mostraProduto(cortes[0], cortes[0].subReport->report().detail()); }
    void ppGroupFooterBand7BeforePrint()
    {
        mostraProduto(cortes[0], cortes[0].subReport->report().groups()[2]->footer());
    }
    void ppGroupFooterBand5BeforePrint() { rodapeGrupoPai(cortes[0]); }
    void ppdbGrupoPaiPrint() { acumulaGrupoPai(cortes[0]); }
    void ppGroupFooterBand1BeforePrint() { rodapeTipo(cortes[0]); }
    void ppSummaryBand3BeforePrint() { sumario(cortes[0]); }

    void ppDetailBand2BeforePrint() { mostraProduto(cortes[1], cortes[1].subReport->report().detail()); }
    void ppGroupFooterBand9BeforePrint()
    {
        mostraProduto(cortes[1], cortes[1].subReport->report().groups()[2]->footer());
    }
    void ppGroupFooterBand8BeforePrint() { rodapeGrupoPai(cortes[1]); }
    void ppdbGrupoPaiContratoPrint() { acumulaGrupoPai(cortes[1]); }
    void ppGroupFooterBand3BeforePrint() { rodapeTipo(cortes[1]); }
    void ppSummaryBand2BeforePrint() { sumario(cortes[1]); }

    // --- state ---------------------------------------------------------------------------------------

    Dados dados;
    DataSetPipeline PipelineRelatorio;
    DataSetPipeline PipelineSubRelatorio;
    DataSetPipeline PipelineSubRelatorioContrato;
    std::unique_ptr<DataSetPipeline> PipelineSubRelatorioRetorno;
    Report ppRelatorio;
    Colunas colunas = colunasMateriaPrima(dados.retornoMP != nullptr);
    calc::Totais totais;
    Cortes cortes[2];

    Label* ppLblLinha = nullptr;
    Label* ppLblFamilia = nullptr;
    Label* ppLblLote = nullptr;
    Label* ppLblRecepcaoTitulo = nullptr;
    Label* ppLblRecepcao = nullptr;
    Memo* ppMemoOrdens = nullptr;
    CheckBox* mChkBxQuebrarLinhaAbate = nullptr;
    CheckBox* mChkBxQuebrarContrato = nullptr;
    Band* ppGroupHeaderBand10 = nullptr;
    Band* ppGroupFooterBand10 = nullptr;
    /// The boxes column: head, detail, group sum and block sum.
    std::vector<Component*> colunaCaixas;
};

Relatorio::Relatorio(const Dados& dados)
    : impl_(std::make_unique<Impl>(dados))
{}

Relatorio::~Relatorio() = default;

report::Report& Relatorio::ppRelatorio()
{
    return impl_->ppRelatorio;
}

std::unique_ptr<Relatorio> criaRelatorio(const Dados& dados)
{
    return std::make_unique<Relatorio>(dados);
}

} // namespace U_RRendimentoDesossaLayout
