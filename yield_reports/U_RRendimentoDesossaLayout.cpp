#include "U_RRendimentoDesossaLayout.h"

#include "DataSetPipeline.h"
#include "U_RRendimentoDesossaCalculo.h"
#include "U_RRendimentoDesossaComponentes.h"
#include "U_RRendimentoDesossaCortes.h"
#include "U_RRendimentoDesossaMateriaPrima.h"
#include "U_RRendimentoDesossaSQL.h"
#include "db/Query.h"
#include "report/Graphics.h"
#include "report/SubReport.h"
#include "report/TextComponents.h"

namespace U_RRendimentoDesossaLayout {

using namespace report;
using namespace U_RRendimentoDesossaComponentes;
using namespace U_RRendimentoDesossaCortes;
using namespace U_RRendimentoDesossaMateriaPrima;
namespace calc = U_RRendimentoDesossaCalculo;

/// Lines of the header that the order list may take.
constexpr qsizetype linhasOrdens = 3;

struct Relatorio::Impl {
    explicit Impl(const Dados& dados)
        : dados(dados)
        , PipelineRelatorio(dados.relatorio)
        , PipelineSubRelatorio(dados.subRelatorio)
        , PipelineSubRelatorioContrato(dados.subRelatorioContrato)
        , PipelineCabecalho(dados.parametros)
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
        // The left column's values end before the right column's titles.
        const double largura = direita - 37 - esquerda - 2;
        linha(0, 9, "Empresa:");
        doCabecalho(campo(band, "ppDBTextEmpresa", "P_EMPRESA", QRectF(esquerda, 9, largura, 3.6), normal));
        linha(0, 13, "Linha de Produção:");
        ppLblLinha = &rotulo(band, "ppLblLinha", {}, QRectF(esquerda, 13, largura, 3.6), normal);
        linha(0, 17, "Ordem de Produção Mãe:");
        doCabecalho(
            campo(band, "ppDBTextTabelaMae", "P_TABELA_MAE", QRectF(esquerda, 17, largura, 3.6), normal));
        ppLblRecepcaoTitulo =
            &rotulo(band, "ppLblRecepcaoTitulo", "Recepção Produto:", QRectF(0, 21, 36, 3.6), negrito);
        ppLblRecepcao = &rotulo(band, "ppLblRecepcao", {}, QRectF(esquerda, 21, largura, 3.6), normal);
        // The order list runs over a few lines under both columns, cut to what they hold, so that it
        // overlaps nothing and the header keeps its height.
        linha(0, 29, "Ordem de Produção:");
        ppMemoOrdens = &band.add<Memo>("ppMemoOrdens");
        texto(*ppMemoOrdens, QRectF(esquerda, 29, larguraPagina - esquerda, 3.6), normal, Qt::AlignLeft);
        const Cabecalho& c = dados.cabecalho;
        textoOrdens = calc::textoOrdens(c.ordens, c.rotuloOrdens, [&](const QString& ordens) {
            return metrics::wrap(normal, ordens, larguraPagina - esquerda).size() <= linhasOrdens;
        });

        linha(direita - 37, 9, "Lote:");
        ppLblLote = &rotulo(band, "ppLblLote", {}, QRectF(direita, 9, larguraPagina - direita, 3.6), normal);
        linha(direita - 37, 13, "Período Programação:");
        doCabecalho(
            campo(band, "ppDBTextDataMovimento", "P_DATA_MOVIMENTO", QRectF(direita, 13, 17, 3.6), normal));
        rotulo(band, {}, "a", QRectF(direita + 18, 13, 4, 3.6), normal, Qt::AlignHCenter);
        doCabecalho(campo(band, "ppDBTextDataMovimentoFinal", "P_DATA_MOVIMENTO_FINAL",
                          QRectF(direita + 23, 13, 17, 3.6), normal));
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

    /// The run's parameters print from their own row, which a run without rows has too.
    void doCabecalho(DBText& texto) { texto.setPipeline(&PipelineCabecalho); }

    void constroiRodape(Band& band)
    {
        const Font font = arial(8);
        band.setHeight(6);
        band.add<Line>(QString(), Line::Position::Top).setGeometry(QRectF(0, 0.5, larguraPagina, 0.5));
        rotulo(band, {}, "BRUMELIO Software", QRectF(0, 1.5, 40, 4), font);
        rotulo(band, {}, "Usuário:", QRectF(60, 1.5, 13, 4), font);
        doCabecalho(campo(band, "ppDBTextUsuario", "NOME_USUARIO", QRectF(73, 1.5, 50, 4), font));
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
            constroiRetorno(band, topoCortes, PipelineSubRelatorioRetorno.get());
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
            constroiCortes(variantes[i].first, c);
        }
        ligaCortes();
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
        ppMemoOrdens->setText(textoOrdens);
    }

    void ppGroupHeaderBand4BeforePrint()
    {
        U_RRendimentoDesossaSQL::AbreSubRelatorio(*cortesEmUso().query, dados.relatorio);
        mostra(colunaCaixas, calc::mostraCaixas(dados.relatorio.fieldByName("OPERACAO").asString()));
    }

    Cortes& cortesEmUso() { return cortes[dados.cabecalho.quebrarContrato ? 1 : 0]; }

    void ppDetailBand3BeforePrint() { mostraProduto(cortes[0], cortes[0].subReport->report().detail()); }
    void ppGroupFooterBand7BeforePrint()
    {
        mostraProduto(cortes[0], cortes[0].subReport->report().groups()[2]->footer());
    }
    void ppGroupFooterBand5BeforePrint() { rodapeGrupoPai(cortes[0], totais); }
    void ppdbGrupoPaiPrint() { acumulaGrupoPai(cortes[0], totais); }
    void ppGroupFooterBand1BeforePrint() { rodapeTipo(cortes[0], totais); }
    void ppSummaryBand3BeforePrint() { sumario(cortes[0], totais); }

    void ppDetailBand2BeforePrint() { mostraProduto(cortes[1], cortes[1].subReport->report().detail()); }
    void ppGroupFooterBand9BeforePrint()
    {
        mostraProduto(cortes[1], cortes[1].subReport->report().groups()[2]->footer());
    }
    void ppGroupFooterBand8BeforePrint() { rodapeGrupoPai(cortes[1], totais); }
    void ppdbGrupoPaiContratoPrint() { acumulaGrupoPai(cortes[1], totais); }
    void ppGroupFooterBand3BeforePrint() { rodapeTipo(cortes[1], totais); }
    void ppSummaryBand2BeforePrint() { sumario(cortes[1], totais); }

    // --- state ---------------------------------------------------------------------------------------

    Dados dados;
    DataSetPipeline PipelineRelatorio;
    DataSetPipeline PipelineSubRelatorio;
    DataSetPipeline PipelineSubRelatorioContrato;
    std::unique_ptr<DataSetPipeline> PipelineSubRelatorioRetorno;
    DataSetPipeline PipelineCabecalho;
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
    QString textoOrdens;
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
