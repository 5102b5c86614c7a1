/*
 * Supplies the SQL pieces that charge returned weight per production-order entry, and the query
 * that lists the returned products. The pieces go into the shared templates; the list reads the
 * same raw-material table as the main query, so that table must exist first.
 */
#include "U_RRendimentoDesossaRetornoMPSQL.h"

#include "U_RRendimentoDesossaModelo.h"

namespace U_RRendimentoDesossaRetornoMPSQL {

// An entry with rows of 300 and 200 kg and 50 kg returned shows 50 on its first row and 0 on the
// second, so the net weights are 250 and 200 and add up to 450. row_number needs its full ordering
// to pick the same row each time. The two names in the second member make the main query carry the
// new columns up to its result.
const U_RRendimentoDesossaSQL::Variante& varianteRetornoMP()
{
    static const U_RRendimentoDesossaSQL::Variante variante{
        R"(linhas_entrada AS (
    -- uma linha por entrada da ordem de producao e linha do relatorio, de peso bruto positivo; a familia,
    -- a operacao e a procedencia sao as da entrada
    SELECT id_ordem_producao, max(id_familia) AS id_familia, max(operacao) AS operacao,
           max(id_procedencia) AS id_procedencia,
           sequencial_produto, id_qualidade_carcaca, id_linha_abate_registro,
           sum(quantidade) AS quantidade, sum(caixas) AS caixas, sum(peso_bruto) AS peso
      FROM pesagens
     GROUP BY id_ordem_producao, sequencial_produto, id_qualidade_carcaca, id_linha_abate_registro
    HAVING sum(peso_bruto) > 0
), linhas_retorno AS (
    -- toda a devolucao da entrada fica numa so das suas linhas, sempre a mesma para os mesmos dados
    SELECT le.*,
           CASE WHEN row_number() OVER (PARTITION BY le.id_ordem_producao
                                        ORDER BY sequencial_produto, id_qualidade_carcaca, id_linha_abate_registro) = 1
                THEN coalesce((SELECT sum(d.peso_retorno) FROM orven_pec.entrada_desossa_retorno d
                                WHERE d.id_ordem_producao = le.id_ordem_producao), 0)
                ELSE 0 END AS peso_retorno
      FROM linhas_entrada le
), pesagens_liquidas AS (
    SELECT lr.*, lr.peso - lr.peso_retorno AS peso_total_sem_retorno
      FROM linhas_retorno lr
))",
        {"peso_retorno", "peso_total_sem_retorno"},
        R"(entradas_ordem AS (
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
           sum(eo.peso_bruto - coalesce((SELECT sum(d.peso_retorno) FROM orven_pec.entrada_desossa_retorno d
                                          WHERE d.id_ordem_producao = eo.id_ordem_producao), 0)) AS peso
      FROM entradas_ordem eo
     GROUP BY eo.operacao, eo.sequencial_produto, eo.codigo_familia
))",
        "AND pl.retorno_materia_prima = 0",
    };
    return variante;
}

// DISTINCT reduces the raw material to one row per entry before the returns are joined. An entry
// with three raw-material rows and 50 kg returned would otherwise be listed with 150 kg. The
// numeric cast puts code 9 before code 10, which text order would not do.
QStringList Q_RetornoMP()
{
    return U_RRendimentoDesossaModelo::preenche(R"(-- as entradas das ordens cujas pesagens o relatorio le
SELECT pd.codigo_produto, pd.descricao,
       sum(d.qtde_pecas_retorno) AS quantidade,
       sum(d.peso_retorno) AS peso
  FROM (SELECT DISTINCT m.id_ordem_producao FROM pg_temp.materia_prima_execucao m WHERE m.do_relatorio) e
  JOIN orven_pec.entrada_desossa_retorno d ON d.id_ordem_producao = e.id_ordem_producao
  JOIN orven_pcp.lote_entrada le ON le.id_lote_entrada = d.id_lote_entrada_retorno
  JOIN orven_ven.produto pd ON pd.sequencial_produto = le.sequencial_produto
 GROUP BY pd.codigo_produto, pd.descricao
 ORDER BY CAST(pd.codigo_produto AS numeric), pd.descricao COLLATE "C")",
                                                {});
}

} // namespace U_RRendimentoDesossaRetornoMPSQL
