#include "U_RRendimentoDesossaRetornoMPSQL.h"

namespace U_RRendimentoDesossaRetornoMPSQL {

using U_RRendimentoDesossaSQL::Variante;

namespace {

QStringList linhas(const QString& texto)
{
    return texto.split(u'\n');
}

// The whole returned weight of the production-order entry of the row "alias".
QString retornoDaEntrada(const QString& alias)
{
    return QString("coalesce((SELECT sum(d.peso_retorno) FROM orven_pec.entrada_desossa_retorno d\n"
                   "                      WHERE d.id_ordem_producao = %1.id_ordem_producao), 0)")
        .arg(alias);
}

// The keys of the entry, the same on each of its weighings, as aggregates of an entry's rows.
QString chavesDaEntradaAgregadas()
{
    QString colunas;
    for (const QString& chave : U_RRendimentoDesossaSQL::chavesDaEntrada().split(", "))
        colunas += QString("max(%1) AS %1, ").arg(chave);
    return colunas;
}

QStringList pesagensLiquidas()
{
    return linhas(QString(R"(linhas_entrada AS (
    -- uma linha por entrada da ordem de producao e linha do relatorio, de peso bruto positivo
    SELECT id_ordem_producao, %1%2,
           sum(quantidade) AS quantidade, sum(caixas) AS caixas, sum(peso_bruto) AS peso
      FROM pesagens
     GROUP BY id_ordem_producao, %2
    HAVING sum(peso_bruto) > 0
), linhas_retorno AS (
    -- toda a devolucao da entrada fica numa so das suas linhas, sempre a mesma para os mesmos dados
    SELECT le.*,
           CASE WHEN row_number() OVER (PARTITION BY le.id_ordem_producao ORDER BY %2) = 1
                THEN %3 ELSE 0 END AS peso_retorno
      FROM linhas_entrada le
), pesagens_liquidas AS (
    SELECT lr.*, lr.peso - lr.peso_retorno AS peso_total_sem_retorno
      FROM linhas_retorno lr
))")
                      .arg(chavesDaEntradaAgregadas(), U_RRendimentoDesossaSQL::chavesDaPesagem(),
                           retornoDaEntrada("le")));
}

QStringList entradasProduto()
{
    return linhas(QString(R"(entradas_ordem AS (
    -- a operacao e a familia sao as da ordem da entrada
    SELECT max(pe.operacao) AS operacao, pe.sequencial_produto, max(pe.codigo_familia) AS codigo_familia,
           pe.id_ordem_producao,
           sum(pe.quantidade) AS quantidade, sum(pe.peso_bruto) AS peso_bruto
      FROM pesagens_entrada pe
     GROUP BY pe.id_ordem_producao, pe.sequencial_produto
), entradas_produto AS (
    -- cada materia-prima da entrada perde toda a devolucao da entrada; pesos de zero ou menos contam
    SELECT eo.operacao, eo.sequencial_produto, eo.codigo_familia,
           sum(eo.quantidade) AS quantidade,
           sum(eo.peso_bruto - %1) AS peso
      FROM entradas_ordem eo
     GROUP BY eo.operacao, eo.sequencial_produto, eo.codigo_familia
))")
                      .arg(retornoDaEntrada("eo")));
}

} // namespace

const Variante& varianteRetornoMP()
{
    static const Variante variante{
        pesagensLiquidas(),
        {"peso_retorno", "peso_total_sem_retorno"},
        entradasProduto(),
        "AND pl.retorno_materia_prima = 0",
    };
    return variante;
}

QStringList Q_RetornoMP()
{
    return U_RRendimentoDesossaSQL::pesagensMateriaPrima() + linhas(R"(entradas AS (
    -- as entradas das ordens cujas pesagens o relatorio le
    SELECT DISTINCT pe.id_ordem_producao FROM pesagens pe
)
SELECT pd.codigo_produto, pd.descricao,
       sum(d.qtde_pecas_retorno) AS quantidade,
       sum(d.peso_retorno) AS peso
  FROM entradas e
  JOIN orven_pec.entrada_desossa_retorno d ON d.id_ordem_producao = e.id_ordem_producao
  JOIN orven_pcp.lote_entrada le ON le.id_lote_entrada = d.id_lote_entrada_retorno
  JOIN orven_ven.produto pd ON pd.sequencial_produto = le.sequencial_produto
 GROUP BY pd.codigo_produto, pd.descricao
 ORDER BY CAST(pd.codigo_produto AS numeric), pd.descricao COLLATE "C")");
}

} // namespace U_RRendimentoDesossaRetornoMPSQL
