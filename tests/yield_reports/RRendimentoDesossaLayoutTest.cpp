#include <optional>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "U_RRendimentoDesossaLayout.h"
#include "U_RRendimentoDesossaSQL.h"
#include "YieldReportFixture.h"
#include "db/Database.h"
#include "db/Query.h"
#include "report/Font.h"

namespace {

namespace sql = U_RRendimentoDesossaSQL;
namespace layout = U_RRendimentoDesossaLayout;

// Family 5 with production (order 100, operation 'P') and reprocessing (order 101, operation 'R'), its
// production, 'R', 'D' and 'M' groups.
class RRendimentoDesossaLayout : public yieldtest::LayoutFixture {
protected:
    static void SetUpTestSuite()
    {
        testsupport::testDatabase().execFile("tests/fixtures/yield/base.sql");
        testsupport::testDatabase().execFile("tests/fixtures/yield/cortes.sql");
        testsupport::testDatabase().execFile("tests/fixtures/yield/cortes_grupos.sql");
    }

    /// Runs the report as the window does: the raw material open, the cuts prepared.
    report::Document gera(const layout::Cabecalho& cabecalho)
    {
        db::Query relatorio;
        db::Query cortes;
        db::Query cortesContrato;
        db::Query parametros;
        calculaMateriaPrima();
        abre(relatorio, sql::Q_Relatorio(), true);
        abre(parametros, sql::ParametrosCabecalho(), true);
        calculaCortes(cabecalho.quebrarContrato ? sql::CortesDaExecucaoContrato() : sql::CortesDaExecucao());
        abre(cortes, sql::Q_SubRelatorio(), false);
        abre(cortesContrato, sql::Q_SubRelatorioContrato(), false);
        auto r = layout::criaRelatorio({relatorio, cortes, cortesContrato, parametros, cabecalho});
        return r->ppRelatorio().generate();
    }
};

using yieldtest::emOrdem;
using yieldtest::runs;

TEST_F(RRendimentoDesossaLayout, BlocksByProcessTypeAndFamilyWithTheirCutsAndHeader)
{
    layout::Cabecalho cabecalho;
    cabecalho.ordens = "100\n\n 101 ";
    const report::Document doc = gera(cabecalho);

    EXPECT_EQ(doc.orientation, QPageLayout::Landscape);
    EXPECT_EQ(doc.pageSize, QSizeF(297, 210));
    // A family starts a new page: "Produção" (operation 'P') first, then "Reprocesso" ('R').
    ASSERT_EQ(doc.pageCount(), 2);
    const report::Page& producao = doc.pages[0];
    const report::Page& reprocesso = doc.pages[1];
    for (const report::Page* page : {&producao, &reprocesso}) {
        EXPECT_TRUE(emOrdem(*page, {"Rendimento Desossa", "Empresa:", "1 -  Frigorífico Modelo",
                                    "Linha de Produção:", "<Todas>", "Ordem de Produção:", "100, 101",
                                    "Lote:", "0 - <Todos>", "Período Programação:", "01/03/2024", "a",
                                    "31/03/2024", "Família:", "0 - <Todas>"}))
            << page->texts().join(" | ").toStdString();
        EXPECT_TRUE(emOrdem(*page, {"BRUMELIO Software", "Usuário:", "demo", "Emissão:"}));
        // No reception panel, no slaughter-line split.
        EXPECT_TRUE(runs(*page, "Recepção Produto:").empty());
        EXPECT_TRUE(runs(*page, "Classificação Abate:").empty());
    }
    EXPECT_EQ(runs(producao, "Página 1 de 2").size(), 1u);

    // The block: heading, raw material, its total, then the cuts by type with their footers.
    EXPECT_TRUE(emOrdem(producao, {"Operação:",
                                   "Produção",
                                   "Matéria Prima",
                                   "[ Traseiro ]",
                                   "Procedência",
                                   "Traseiro Boi",
                                   "Ponta de Agulha",
                                   "Total Geral",
                                   "600,000",
                                   "100 %",
                                   "PRODUTO",
                                   "Miolo da Alcatra",
                                   "Total Rendimento (Cortes %)",
                                   "Quebra:",
                                   "66,000 %",
                                   "Total Rendimento (Real)",
                                   "Osso",
                                   "Total Rendimento (Quebra)",
                                   "Total Geral",
                                   "100%"}))
        << producao.texts().join(" | ").toStdString();
    EXPECT_TRUE(
        emOrdem(reprocesso, {"Operação:", "Reprocesso", "Matéria Prima", "[ Traseiro ]", "Traseiro Boi",
                             "Total Geral", "PRODUTO", "Miolo da Alcatra", "Total Geral"}));
    // Each block lists the cuts of its own operation: 201 gives 100 kg in production, 10 kg in reprocessing.
    EXPECT_FALSE(runs(producao, "100,000").empty());
    EXPECT_TRUE(runs(reprocesso, "-15,000 %").size() >= 1u);

    // The boxes column prints for the 'R' block only; the cuts keep their own "Caixas" head, once per type.
    EXPECT_EQ(runs(producao, "Caixas").size(), 2u);
    EXPECT_EQ(runs(reprocesso, "Caixas").size(), 3u);

    // The 'R' group is given 5 % of 600 kg, the 'D' group what is left after 272.5 kg of production:
    // 297.5 kg, 49.58 %. Their product lines are hidden.
    EXPECT_TRUE(
        emOrdem(producao, {"Aparas", "30,000", "30,000", "5,00%", "Quebra", "297,500", "297,500", "49,58%"}));
    EXPECT_TRUE(runs(producao, "205").empty());
    // The by-product footer: standard, complement and by-product weights (327.5 + 102.5) and the yields
    // 15.00 + 2.08 + 5.00 + 49.58.
    EXPECT_TRUE(emOrdem(producao, {"Total Rendimento (Quebra)", "430,000", "71,66%"}));
    // The summary: 272.5 kg of production and 327.5 kg of standard groups over 15 pieces and 6 boxes.
    EXPECT_TRUE(emOrdem(producao, {"Total Geral", "100,000", "40,000", "15", "600,000"}));
    // Totals start again for the next block: its complement is 100 - 10 - 5 = 85 kg.
    EXPECT_TRUE(emOrdem(reprocesso, {"Quebra", "85,000", "85,000", "85,00%", "Total Rendimento (Quebra)",
                                     "90,000", "90,00%"}));
}

TEST_F(RRendimentoDesossaLayout, ContractBoxPrintsOnlyTheContractCuts)
{
    layout::Cabecalho cabecalho;
    cabecalho.quebrarContrato = true;
    cabecalho.codigoFamilia = 5;
    cabecalho.descricaoFamilia = "Traseiro";
    cabecalho.recepcaoVisivel = true;
    cabecalho.codigoRecepcao = 7;
    cabecalho.descricaoRecepcao = "Fazenda Boa Vista";
    const report::Document doc = gera(cabecalho);

    ASSERT_GE(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    EXPECT_TRUE(emOrdem(page, {"Ordem de Produção:", "<Todas>", "Família:", "5 - Traseiro"}));
    EXPECT_TRUE(emOrdem(page, {"Recepção Produto:", "7 - Fazenda Boa Vista"}));
    EXPECT_TRUE(emOrdem(page, {"Produto", "Contrato", "Cliente", "Caixas", "Peças", "Peso", "Sobras Ant.",
                               "Sobras Perío.", "Total", "Peso Médio", "Pç Entrada"}))
        << page.texts().join(" | ").toStdString();
    EXPECT_TRUE(emOrdem(page, {"Miolo da Alcatra", "EXP-1", "50-Importadora X"}));
    // The plain cuts' heads and the condemnation columns are not there.
    for (const char* ausente : {"Total p/ Rend.", "Sobras Anterior", "Cond.", "Total (Prod+Cond)"})
        EXPECT_TRUE(runs(page, ausente).empty()) << ausente;
    EXPECT_TRUE(emOrdem(page, {"Total Rendimento (Cortes %)", "Total Rendimento (Quebra)", "Total Geral"}));

    // Only the contract box is crossed: a checked box draws its cross as lines inside the square.
    auto riscos = [&](double topo) {
        int n = 0;
        for (const report::PageItem& item : page.items)
            if (const auto* line = std::get_if<report::LineItem>(&item);
                line && std::abs(line->line.center().y() - topo) < 2 && line->line.dx() != 0 &&
                line->line.dy() != 0)
                ++n;
        return n;
    };
    const auto abate = runs(page, "Quebrar por Classificação Abate");
    const auto contrato = runs(page, "Quebrar por Contrato de Venda de Exportação");
    ASSERT_EQ(abate.size(), 1u);
    ASSERT_EQ(contrato.size(), 1u);
    EXPECT_EQ(riscos(abate[0].rect.center().y()), 0);
    EXPECT_GT(riscos(contrato[0].rect.center().y()), 0);
}

/// The texts between the page header's last one and the page footer: the page's figures.
QStringList corpo(const report::Page& page)
{
    const QStringList texts = page.texts();
    const qsizetype inicio = texts.indexOf("Quebrar por Contrato de Venda de Exportação") + 1;
    return texts.mid(inicio, texts.indexOf("BRUMELIO Software") - inicio);
}

/// The box that a page item inks: a text as wide as it prints, a rectangle; lines are left out.
std::optional<QRectF> tinta(const report::PageItem& item)
{
    if (const auto* run = std::get_if<report::TextRun>(&item)) {
        const double largura = report::metrics::textWidth(run->font, run->text);
        const double esquerda = run->alignment & Qt::AlignRight     ? run->rect.right() - largura
                                : run->alignment & Qt::AlignHCenter ? run->rect.center().x() - largura / 2
                                                                    : run->rect.left();
        return QRectF(esquerda, run->rect.top(), largura, run->rect.height());
    }
    if (const auto* rect = std::get_if<report::RectItem>(&item))
        return rect->rect;
    return std::nullopt;
}

// 2,000 orders chosen: the header's list takes at most three lines and ends with how many orders it left
// out; nothing in the header overlaps; the pages carry the same figures as with two orders listed.
TEST_F(RRendimentoDesossaLayout, ALongOrderListKeepsTheHeaderAndOverlapsNothing)
{
    QStringList ordens{"100", "101"};
    for (int ordem = 500000; ordem < 501998; ++ordem)
        ordens << QString::number(ordem);
    layout::Cabecalho curto;
    curto.ordens = "100\n101";
    layout::Cabecalho longo;
    longo.ordens = ordens.join('\n');
    const report::Document comDuas = gera(curto);
    const report::Document comTodas = gera(longo);

    ASSERT_EQ(comTodas.pageCount(), comDuas.pageCount());
    for (int p = 0; p < comTodas.pageCount(); ++p)
        EXPECT_EQ(corpo(comTodas.pages[p]), corpo(comDuas.pages[p])) << "page " << p + 1;

    const report::Page& page = comTodas.pages[0];
    const auto operacao = runs(page, "Operação:");
    ASSERT_FALSE(operacao.empty());
    const double corpoTopo = operacao.front().rect.top();
    const double listaTopo = runs(page, "Ordem de Produção:").at(0).rect.top();
    QStringList lista;
    std::vector<QRectF> caixas;
    for (const report::PageItem& item : page.items) {
        const auto caixa = tinta(item);
        if (!caixa || caixa->top() >= corpoTopo)
            continue;
        caixas.push_back(*caixa);
        const auto* run = std::get_if<report::TextRun>(&item);
        if (run && run->rect.top() >= listaTopo - 1e-6 && run->text != "Ordem de Produção:")
            lista << run->text;
    }
    EXPECT_LE(lista.size(), 3) << lista.join(" / ").toStdString();
    const QRegularExpression fim(", e mais ([0-9.]+)$");
    const QRegularExpressionMatch resto = fim.match(lista.join(' '));
    ASSERT_TRUE(resto.hasMatch()) << lista.join(" / ").toStdString();
    const qsizetype mostradas = lista.join(' ').left(resto.capturedStart()).split(", ").size();
    EXPECT_EQ(mostradas + resto.captured(1).remove('.').toInt(), 2000);
    for (std::size_t i = 0; i < caixas.size(); ++i)
        for (std::size_t j = i + 1; j < caixas.size(); ++j) {
            const QRectF comum = caixas[i].intersected(caixas[j]);
            EXPECT_FALSE(comum.width() > 1e-6 && comum.height() > 1e-6)
                << "overlap at " << comum.x() << ", " << comum.y();
        }
}

// A run without rows (no order listed) still prints its company, period, mother order and user.
TEST_F(RRendimentoDesossaLayout, ARunWithoutRowsPrintsItsHeaderWithTheChosenParameters)
{
    yieldtest::listaOrdens(db, {});
    const report::Document doc = gera(layout::Cabecalho());
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(emOrdem(doc.pages[0], {"Empresa:", "1 -  Frigorífico Modelo", "Ordem de Produção Mãe:",
                                       "<Todas>", "Período Programação:", "01/03/2024", "a", "31/03/2024",
                                       "BRUMELIO Software", "Usuário:", "demo"}))
        << doc.pages[0].texts().join(" | ").toStdString();
}

} // namespace
