#include "U_RRendimentoDesossaSQL.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Query.h"

namespace U_RRendimentoDesossaSQL {
namespace {

QStringList linhas(const QString& texto)
{
    return texto.split(u'\n');
}

// The "all" filters keep Oracle's decode(:p, 0, col, :p): a NULL column never passes, not even for 0.
// They are written as a CASE on the parameter alone, which the planner folds into the one condition that
// applies, so that it can estimate the rows that pass.

// The tables in which a run keeps its raw material and its cuts for the session.
const char* const tabelaMateriaPrima = "materia_prima_execucao";
const char* const tabelaCortes = "cortes_execucao";

// The run's raw material: the weighings of its orders summed per order, lot type and the weighing's own
// keys, in one pass that Q_Relatorio and the cuts both read. It holds the orders that either of them
// reads (the filters let NULL through as the cuts do; Q_Relatorio applies its own again). Leftover lots
// are not raw material. Each weighing of an entry lot read loses the lot's whole returned weight: the
// cuts count every weighing (peso_bruto - peso_retorno), Q_Relatorio only those left with weight
// (quantidade_liquida, peso_liquido).
QString materiaPrimaDaExecucao()
{
    return QString(R"(CREATE TEMP TABLE %1 AS
WITH ordens AS (
    -- ordens da execucao (chave 1) da ordem mae, no periodo; a lista lida como semi-join: uma ordem
    -- listada duas vezes conta uma so
    SELECT o.id_ordem_producao
      FROM orven_pcp.ordem_producao o
      JOIN orven_pcp.tabela_pcp op ON op.id_tabela_pcp = o.id_tabela_pcp
      JOIN orven_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao
      LEFT JOIN orven_pcp.familia f ON f.id_familia = op.id_familia
     WHERE o.id_tabela_pcp IN (SELECT i.numero FROM orven.clausula_in i WHERE i.chave = 1)
       AND op.data_programacao BETWEEN :data_movimento AND :data_movimento_final
       AND CASE WHEN :id_tabela_pcp_mae = 0 THEN true ELSE coalesce(op.id_tabela_pcp_mae, 0) = :id_tabela_pcp_mae END
       AND CASE WHEN :codigo_familia = 0 THEN true ELSE coalesce(f.codigo_familia, 999) = :codigo_familia END
       AND CASE WHEN :codigo_empresa = 0 THEN true ELSE coalesce(lp.codigo_empresa, 0) = :codigo_empresa END
       AND CASE WHEN :id_linha_producao = 0 THEN true ELSE coalesce(op.id_linha_producao, 0) = :id_linha_producao END
), retornos_lote AS (
    -- devolucoes por lote de entrada lido, somadas numa passada so
    SELECT d.id_lote_entrada_lido, sum(d.peso_retorno) AS peso_retorno
      FROM orven_pec.entrada_desossa_retorno d
     GROUP BY d.id_lote_entrada_lido
), pesagens AS (
    -- a maior parte das pesagens nao tem devolucao e fica como esta
    SELECT p.id_ordem_producao, p.id_parametro_lote, p.sequencial_produto, p.id_qualidade_carcaca,
           CASE WHEN :quebraLinhaProducao = 1 THEN r.id_linha_abate END AS id_linha_abate_registro,
           p.peso AS peso_bruto,
           rt.peso_retorno,
           CASE WHEN rt.peso_retorno IS NULL THEN p.peso ELSE p.peso - rt.peso_retorno END AS peso_liquido
      FROM orven_pec.pesagem_desossa p
      LEFT JOIN orven_pec.registro_abate r ON r.id_registro_abate = p.id_registro_abate
      LEFT JOIN retornos_lote rt ON rt.id_lote_entrada_lido = p.id_lote_entrada
     WHERE p.id_ordem_producao IN (SELECT o.id_ordem_producao FROM ordens o)
       AND CASE WHEN :parametro_lote = 0 THEN true
                ELSE p.id_parametro_lote IN (SELECT l.id_parametro_lote FROM orven_pcp.parametro_lote l
                                              WHERE coalesce(l.numero_lote, 0) = :parametro_lote) END
       -- lotes de sobra nao sao materia-prima
       AND NOT EXISTS (SELECT 1 FROM orven_pcp.lote_entrada le
                         JOIN orven_pcp.parametro_lote ls ON ls.id_parametro_lote = le.id_parametro_lote
                        WHERE le.id_lote_entrada = p.id_lote_entrada AND ls.sobra_producao = 1)
)
SELECT %2,
       count(*) AS quantidade,
       sum(peso_bruto) AS peso_bruto,
       sum(peso_retorno) AS peso_retorno,
       count(*) FILTER (WHERE peso_liquido > 0) AS quantidade_liquida,
       sum(peso_liquido) FILTER (WHERE peso_liquido > 0) AS peso_liquido
  FROM pesagens
 GROUP BY %2)")
        .arg(tabelaMateriaPrima, "id_ordem_producao, id_parametro_lote, " + chavesDaPesagem());
}

// Level 1 of the raw material: the run's raw material within the report's filters, where NULL never
// passes, of the companies the user may see; with the keys of each order's entry.
QString pesagens()
{
    return QString(R"(WITH pesagens AS (
    -- nivel 1: a materia-prima da execucao por ordem, tipo de lote e pesagem
    SELECT m.id_ordem_producao,
           f.id_familia,
           op.operacao,
           o.id_procedencia,
           m.sequencial_produto,
           m.id_qualidade_carcaca,
           m.id_linha_abate_registro,
           m.quantidade,
           m.quantidade AS caixas,
           m.peso_bruto,
           m.quantidade_liquida,
           m.peso_liquido
      FROM pg_temp.%1 m
      JOIN orven_pcp.parametro_lote l ON l.id_parametro_lote = m.id_parametro_lote
      JOIN orven_pcp.ordem_producao o ON o.id_ordem_producao = m.id_ordem_producao
      JOIN orven_pcp.tabela_pcp op ON op.id_tabela_pcp = o.id_tabela_pcp
      JOIN orven_pcp.familia f ON f.id_familia = op.id_familia
      JOIN orven_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao
     WHERE CASE WHEN :parametro_lote = 0 THEN l.numero_lote IS NOT NULL ELSE l.numero_lote = :parametro_lote END
       AND CASE WHEN :codigo_familia = 0 THEN f.codigo_familia IS NOT NULL ELSE f.codigo_familia = :codigo_familia END
       AND CASE WHEN :codigo_empresa = 0 THEN lp.codigo_empresa IS NOT NULL ELSE lp.codigo_empresa = :codigo_empresa END
       AND lp.codigo_empresa IN (SELECT e.codigo_empresa FROM orven.empresas_permitidas e)
       AND CASE WHEN :id_linha_producao = 0 THEN op.id_linha_producao IS NOT NULL ELSE op.id_linha_producao = :id_linha_producao END
), )")
        .arg(tabelaMateriaPrima);
}

// Level 1 is summed by its keys, which decide every column that level 2 groups by; the
// descriptions are then joined once per summed row instead of once per weighing.
QString produtosMateriaPrima(const Variante& v)
{
    const QString chaves = chavesDaEntrada() + ",\n              " + chavesDaPesagem();
    QString somasChaves;
    QString somasDescritas;
    QString somasProdutos;
    for (const QString& coluna : v.somas) {
        somasChaves += QString(", sum(%1) AS %1").arg(coluna);
        somasDescritas += ", s." + coluna;
        somasProdutos += QString(",\n           sum(%1) AS %1").arg(coluna);
    }
    return QString(R"(, pesagens_somadas AS (
    SELECT %1,
           sum(quantidade) AS quantidade, sum(caixas) AS caixas, sum(peso) AS peso%2
      FROM pesagens_liquidas
     GROUP BY %1
), pesagens_descritas AS (
    SELECT f.codigo_familia,
           la.id_linha_abate,
           CASE WHEN :quebraLinhaProducao = 1 THEN coalesce(la.descricao, 'Não Identificada') END AS descricao_linha_abate,
           concat('[ ', f.descricao, ' ]') AS nome_familia,
           'MATÉRIA-PRIMA' AS tipo,
           concat(trim_scale(grp.codigo_grupo), '-', grp.descricao) AS grupo,
           mp.codigo_produto,
           mp.descricao AS descricao_produto,
           pr.descricao AS procedencia,
           q.descricao AS classificacao,
           CASE s.operacao WHEN 'P' THEN 'Produção' WHEN 'R' THEN 'Reprocesso' ELSE 'Reclassificacao' END AS tipo_processo,
           s.operacao, s.quantidade, s.caixas, s.peso%3
      FROM pesagens_somadas s
      JOIN orven_pcp.familia f ON f.id_familia = s.id_familia
      JOIN orven_ven.produto mp ON mp.sequencial_produto = s.sequencial_produto
      LEFT JOIN orven_pcp.grupo grp ON grp.id_grupo = mp.id_grupo
      JOIN orven_pcp.procedencia pr ON pr.id_procedencia = s.id_procedencia
      LEFT JOIN orven_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = s.id_qualidade_carcaca
      LEFT JOIN orven_pec.linha_abate la ON la.id_linha_abate = s.id_linha_abate_registro
), produtos AS (
    -- nivel 2: uma linha por produto e classificacao; totais do tipo de processo e da familia
    SELECT codigo_familia, id_linha_abate, descricao_linha_abate, nome_familia, tipo, grupo,
           codigo_produto, descricao_produto, procedencia, classificacao, tipo_processo, operacao,
           sum(quantidade) AS quantidade,
           sum(peso) AS peso,
           sum(caixas) AS caixas,
           sum(sum(peso)) OVER por_familia AS peso_familia,
           sum(sum(quantidade)) OVER por_familia AS quantidade_familia,
           sum(sum(peso)) OVER por_grupo AS peso_grupo,
           sum(sum(quantidade)) OVER por_grupo AS quantidade_grupo%4
      FROM pesagens_descritas
     GROUP BY codigo_familia, id_linha_abate, descricao_linha_abate, nome_familia, tipo, grupo,
              codigo_produto, descricao_produto, procedencia, classificacao, tipo_processo, operacao
    WINDOW por_familia AS (PARTITION BY tipo_processo, codigo_familia),
           por_grupo AS (PARTITION BY tipo_processo, codigo_familia, tipo, grupo)
)
)")
        .arg(chaves, somasChaves, somasDescritas, somasProdutos);
}

// The run's parameters as the page header prints them.
const char* const parametrosCabecalho = R"(:data_movimento AS p_data_movimento,
       :data_movimento_final AS p_data_movimento_final,
       CASE WHEN :codigo_empresa = 0 THEN '< Todas >'
            ELSE (SELECT concat(trim_scale(e.codigo_empresa), ' -  ', e.razao_social)
                    FROM orven_fis.empresa e WHERE e.codigo_empresa = :codigo_empresa) END AS p_empresa,
       session_user AS nome_usuario,
       CASE WHEN :id_tabela_pcp_mae = 0 THEN '<Todas>'
            ELSE (SELECT concat(trim_scale(m.id_tabela_pcp_mae), ' - ', m.descricao)
                    FROM orven_pcp.tabela_pcp_mae m WHERE m.id_tabela_pcp_mae = :id_tabela_pcp_mae) END AS p_tabela_mae)";

QString resultadoMateriaPrima(const Variante& v)
{
    QString somas;
    for (const QString& coluna : v.somas)
        somas += ", n." + coluna;
    return QString(R"(-- nivel 3
SELECT n.tipo, n.id_linha_abate, n.descricao_linha_abate, n.grupo, n.codigo_familia, n.nome_familia,
       n.codigo_produto, n.descricao_produto, n.quantidade, n.peso,
       n.peso / CASE WHEN n.quantidade = 0 THEN 1 ELSE n.quantidade END AS peso_medio,
       n.peso_familia / CASE WHEN n.quantidade_familia = 0 THEN 1 ELSE n.quantidade_familia END AS peso_medio_geral,
       CASE WHEN n.peso_familia = 0 THEN 0 ELSE round(n.peso * 100 / n.peso_familia, 3) END AS rendimento,
       n.procedencia, n.classificacao, n.tipo_processo, n.operacao, n.caixas,
       n.peso_familia AS peso_total,
       n.peso_grupo / CASE WHEN n.quantidade_grupo = 0 THEN 1 ELSE n.quantidade_grupo END AS peso_medio_grupo,
       CASE WHEN n.peso_grupo = 0 OR n.peso_familia = 0 THEN 0
            ELSE round(n.peso_grupo * 100 / n.peso_familia, 3) END AS rendimento_grupo,
       %2%1)")
        .arg(somas, parametrosCabecalho);
}

const char* const ordemMateriaPrima = R"(
  FROM produtos n
 ORDER BY n.tipo_processo COLLATE "C", n.procedencia COLLATE "C", n.codigo_familia, n.tipo COLLATE "C",
          n.descricao_linha_abate COLLATE "C", n.grupo COLLATE "C", n.classificacao COLLATE "C",
          n.descricao_produto COLLATE "C")";

// The cuts of a run are worked out for all its blocks at once: a block is an operation and a family, and
// every total and window below is taken within one block. CODIGO_FAMILIA is the run's family (0: all).
//
// Every branch of the cuts gives: ordena_grupo, apuracao (the kind of group whose products it takes;
// NULL: any), codigo_familia, nome_familia, id_grupo (the group when the branch reads groups, else
// the product's), sequencial_produto, operacao (NULL: no order, so in the block of every operation),
// codigo_empresa, id_linha_producao, numero_lote, caixas, pecas, peso, the four markers and, for
// contracts, the contract columns.
const char* const ordensDaExecucao = R"(WITH metas AS (
    SELECT m.id_grupo, m.meta_ponderada FROM pkg_rendimento.ppl_meta_redimento_ponderada() m
), ordens AS NOT MATERIALIZED (
    -- ordens da execucao (chave 1) da ordem mae; repetida onde e lida, para que as datas e os filtros de
    -- cada leitura encontrem as estatisticas das tabelas
    SELECT op.id_tabela_pcp, op.data_programacao, op.origem, op.operacao, op.id_linha_producao,
           lp.codigo_empresa, f.codigo_familia,
           coalesce(f.descricao, '(SEM FAMILIA)') AS nome_familia
      FROM orven_pcp.tabela_pcp op
      JOIN orven_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao
      -- a lista sem repeticoes: uma ordem listada duas vezes conta uma so
      JOIN (SELECT DISTINCT i.numero FROM orven.clausula_in i WHERE i.chave = 1) lista ON lista.numero = op.id_tabela_pcp
      LEFT JOIN orven_pcp.familia f ON f.id_familia = op.id_familia
     WHERE CASE WHEN :id_tabela_pcp_mae = 0 THEN true ELSE coalesce(op.id_tabela_pcp_mae, 0) = :id_tabela_pcp_mae END
), ordens_filtradas AS MATERIALIZED (
    -- ... da familia, linha e empresa da execucao; lidas por quatro ramos, calculadas uma vez
    SELECT o.* FROM ordens o
     WHERE CASE WHEN :codigo_familia = 0 THEN o.codigo_familia IS NOT NULL ELSE o.codigo_familia = :codigo_familia END
       AND CASE WHEN :id_linha_producao = 0 THEN o.id_linha_producao IS NOT NULL ELSE o.id_linha_producao = :id_linha_producao END
       AND CASE WHEN :codigo_empresa = 0 THEN o.codigo_empresa IS NOT NULL ELSE o.codigo_empresa = :codigo_empresa END
), operacoes AS (
    -- as operacoes dos blocos
    SELECT DISTINCT o.operacao FROM ordens o
), pesagens_sobra AS MATERIALIZED (
    -- pesagens de lotes de entrada de sobra: poucas, lidas lote a lote (OFFSET 0), nao entre as da execucao
    SELECT p.id_ordem_producao, le.id_lote_entrada
      FROM orven_pcp.lote_entrada le
      CROSS JOIN LATERAL (SELECT p.id_ordem_producao FROM orven_pec.pesagem_desossa p
                           WHERE p.id_lote_entrada = le.id_lote_entrada OFFSET 0) p
     WHERE le.id_parametro_lote IN (SELECT ls.id_parametro_lote FROM orven_pcp.parametro_lote ls
                                     WHERE ls.sobra_producao = 1)
), )";

const char* const colunasLoteProduzido = R"(
           o.codigo_empresa, o.id_linha_producao, pl.numero_lote,
           1 AS caixas, le.quantidade AS pecas, le.peso)";

// Contract of an entry lot "le", from its sales order.
const char* const contratoDoLote = R"(,
           ov.numero_referencia_frigorifico,
           CASE WHEN c.codigo_cliente IS NOT NULL THEN concat(trim_scale(c.codigo_cliente), '-', c.razao_social) END AS cliente)";
const char* const juncaoContrato = R"(
      LEFT JOIN orven_ven.ordem_venda ov ON ov.id_ordem_venda = le.id_ordem_venda
      LEFT JOIN orven_fin.cliente c ON c.codigo_cliente = ov.codigo_cliente)";
const char* const semContrato = R"(,
           NULL::varchar AS numero_referencia_frigorifico, NULL::text AS cliente)";
// The plain listing checks that a produced lot lies in a stock room of its lot type's company.
const char* const almoxarifadoDaEmpresa = R"(
       AND EXISTS (SELECT 1 FROM orven_mat.almoxarifado a
                    WHERE a.codigo_almoxarifado = le.codigo_almoxarifado AND a.codigo_empresa = pl.codigo_empresa))";

struct Corte {
    bool contrato;

    QString colunasContrato(bool doLote) const
    {
        return contrato ? (doLote ? contratoDoLote : semContrato) : "";
    }
    QString juncao() const { return contrato ? juncaoContrato : ""; }
    QString almoxarifado() const { return contrato ? "" : almoxarifadoDaEmpresa; }
};

QString producao(const Corte& c, const Variante& v)
{
    return QString(R"(
    -- producao (nao sobra)
    SELECT 0 AS ordena_grupo, 'P' AS apuracao, coalesce(o.codigo_familia, 999) AS codigo_familia, o.nome_familia,
           NULL::numeric AS id_grupo, le.sequencial_produto, o.operacao,%1,
           1 AS producao, 0 AS sobra_periodo, 0 AS sobra_anterior, 0 AS condenacao%2
      FROM orven_pcp.lote_entrada le
      JOIN ordens_filtradas o ON o.id_tabela_pcp = le.id_tabela_pcp
      JOIN orven_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote%3
     WHERE pl.origem = 'P' AND pl.rendimento = 1 AND pl.sobra_producao = 0 %4
       AND CASE WHEN :parametro_lote = 0 THEN pl.numero_lote IS NOT NULL ELSE pl.numero_lote = :parametro_lote END
       AND o.data_programacao BETWEEN :data_movimento AND :data_movimento_final%5)")
        .arg(colunasLoteProduzido, c.colunasContrato(true), c.juncao(), v.loteProducao, c.almoxarifado());
}

QString condenacao(const Corte& c)
{
    return QString(R"(
    UNION ALL
    -- condenacao: pelo periodo do movimento
    SELECT 0, 'P', coalesce(o.codigo_familia, 999), o.nome_familia, NULL, mc.sequencial_produto, o.operacao,
           o.codigo_empresa, o.id_linha_producao, NULL,
           1, mc.quantidade, mc.peso,
           0, 0, 0, 1%1
      FROM orven_pcp.movimento_condenacao mc
      JOIN ordens_filtradas o ON o.id_tabela_pcp = mc.id_tabela_pcp
     WHERE mc.data_movimento BETWEEN :data_movimento AND :data_movimento_final)")
        .arg(c.colunasContrato(false));
}

QString sobraPeriodo(const Corte& c, const Variante& v)
{
    return QString(R"(
    UNION ALL
    -- sobra do periodo: qualquer data de programacao
    SELECT 0, 'P', coalesce(o.codigo_familia, 999), o.nome_familia, NULL, le.sequencial_produto, o.operacao,%1,
           0, 1, 0, 0%2
      FROM orven_pcp.lote_entrada le
      JOIN ordens_filtradas o ON o.id_tabela_pcp = le.id_tabela_pcp
      JOIN orven_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
     WHERE pl.origem = 'P' AND pl.rendimento = 1 AND pl.sobra_producao = 1 %3
       AND CASE WHEN :parametro_lote = 0 THEN pl.numero_lote IS NOT NULL ELSE pl.numero_lote = :parametro_lote END%4)")
        .arg(colunasLoteProduzido, c.colunasContrato(false), v.loteProducao, c.almoxarifado());
}

QString sobraAnterior(const Corte& c, const Variante& v)
{
    return QString(R"(
    UNION ALL
    -- sobra anterior lida pelas pesagens desta execucao
    SELECT 0, 'P', coalesce(o.codigo_familia, 999), o.nome_familia, NULL, le.sequencial_produto, o.operacao,%1,
           0, 0, 1, 0%2
      FROM pesagens_sobra p
      JOIN orven_pcp.ordem_producao op ON op.id_ordem_producao = p.id_ordem_producao
      JOIN ordens_filtradas o ON o.id_tabela_pcp = op.id_tabela_pcp
      JOIN orven_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada
      JOIN orven_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote%3
     WHERE pl.origem = 'P' AND pl.rendimento = 1 AND pl.sobra_producao = 1 %4
       AND CASE WHEN :parametro_lote = 0 THEN pl.numero_lote IS NOT NULL ELSE pl.numero_lote = :parametro_lote END%5)")
        .arg(colunasLoteProduzido, c.colunasContrato(true), c.juncao(), v.loteProducao, c.almoxarifado());
}

// Stock entries of 'M' groups tied to an order of the run through the product current account; of
// several products of one posting only one row stays.
QString contaCorrente(const Corte& c)
{
    // The contract listing takes the family of the product's group and the posting's date too, and
    // keeps the postings made when an order was closed.
    const QString familia = c.contrato
                                ? "coalesce(fg.codigo_familia, 999), coalesce(fg.descricao, '(SEM FAMILIA)')"
                                : "coalesce(o.codigo_familia, 999), o.nome_familia";
    const QString condicoes = c.contrato ? R"(
      JOIN orven_pcp.grupo g ON g.id_grupo = pd.id_grupo
      JOIN orven_pcp.familia fg ON fg.id_familia = g.id_familia
     WHERE CASE WHEN :codigo_familia = 0 THEN fg.codigo_familia IS NOT NULL ELSE fg.codigo_familia = :codigo_familia END
       AND cce.data_saldo BETWEEN :data_movimento AND CAST(:data_movimento_final AS timestamp) + interval '0.99999 day')"
                                         : R"(
     WHERE CASE WHEN :codigo_familia = 0 THEN o.codigo_familia IS NOT NULL ELSE o.codigo_familia = :codigo_familia END
       -- lancamentos do fechamento da ordem nao contam
       AND NOT EXISTS (SELECT 1 FROM orven_pcp.tabela_pcp_rendimento tr
                        WHERE tr.sequencial_conta_corrente = cce.sequencial_conta_corrente))";
    return QString(R"(
    UNION ALL
    -- conta corrente de produto (grupos 'M')
    (SELECT DISTINCT ON (cce.sequencial_material)
           0, 'M', %1, NULL, pd.sequencial_produto, o.operacao,
           cce.codigo_empresa, o.id_linha_producao, NULL,
           1, cce.quantidade2, cce.quantidade,
           1, 0, 0, 0%2
      FROM orven_mat.v_conta_corrente_estoque cce
      JOIN orven_ven.conta_corrente_produto ccp ON ccp.conta_corrente_estoque = cce.sequencial_conta_corrente
      JOIN ordens o ON o.id_tabela_pcp = ccp.id_tabela_pcp
      JOIN orven_ven.produto pd ON pd.codigo_material = cce.codigo_material
                               AND pd.sequencial_produto = ccp.sequencial_produto%3
       AND cce.operacao = 'E'
       AND o.origem = 'P'
       AND o.data_programacao BETWEEN :data_movimento AND CAST(:data_movimento_final AS timestamp) + interval '0.99999 day'
       AND CASE WHEN :id_linha_producao = 0 THEN o.id_linha_producao IS NOT NULL ELSE o.id_linha_producao = :id_linha_producao END
       AND CASE WHEN :codigo_empresa = 0 THEN cce.codigo_empresa IS NOT NULL ELSE cce.codigo_empresa = :codigo_empresa END
     ORDER BY cce.sequencial_material, pd.sequencial_produto))")
        .arg(familia, c.colunasContrato(false), condicoes);
}

// Contract listing only: what is counted without an order of the run.
QString semOrdem(const Variante& v)
{
    return QString(R"(
    UNION ALL
    -- pesagens de produto (nao sobra), sem ordem
    SELECT 0, NULL, coalesce(f.codigo_familia, 999), coalesce(f.descricao, '(SEM FAMILIA)'), NULL,
           pp.sequencial_produto, NULL, pp.codigo_empresa, pp.id_linha_producao, pl.numero_lote,
           1, pp.quantidade_pecas, pp.peso,
           1, 0, 0, 0,
           NULL, NULL
      FROM orven_pcp.pesagem_produto pp
      JOIN orven_pcp.parametro_lote pl ON pl.id_parametro_lote = pp.id_parametro_lote
      JOIN orven_ven.produto pd ON pd.sequencial_produto = pp.sequencial_produto
      LEFT JOIN orven_pcp.grupo g ON g.id_grupo = pd.id_grupo
      LEFT JOIN orven_pcp.familia f ON f.id_familia = g.id_familia
      LEFT JOIN orven_pcp.linha_producao lp ON lp.id_linha_producao = pp.id_linha_producao
     WHERE pl.rendimento = 1 AND pl.sobra_producao = 0 %1
       AND pp.data_movimento BETWEEN :data_movimento AND CAST(:data_movimento_final AS timestamp) + interval '0.99999 day'
       AND CASE WHEN :parametro_lote = 0 THEN pl.numero_lote IS NOT NULL ELSE pl.numero_lote = :parametro_lote END
       AND CASE WHEN :codigo_empresa = 0 THEN pp.codigo_empresa IS NOT NULL ELSE pp.codigo_empresa = :codigo_empresa END
       AND CASE WHEN :id_linha_producao = 0 THEN true ELSE coalesce(pp.id_linha_producao, 0) = :id_linha_producao END
       AND CASE WHEN :codigo_familia = 0 THEN f.codigo_familia IS NOT NULL ELSE f.codigo_familia = :codigo_familia END
    UNION ALL
    -- entradas de estoque de produtos 'CSO' no tipo de movimentacao de um grupo 'M' da familia
    (SELECT DISTINCT ON (cce.sequencial_material)
           0, 'M', f.codigo_familia, f.descricao, NULL, pd.sequencial_produto, NULL,
           cce.codigo_empresa, NULL, NULL,
           1, cce.quantidade2, cce.quantidade,
           1, 0, 0, 0,
           NULL, NULL
      FROM orven_mat.v_conta_corrente_estoque cce
      JOIN orven_ven.produto pd ON pd.codigo_material = cce.codigo_material
      JOIN orven_pcp.grupo g ON g.id_grupo = pd.id_grupo AND g.codigo_tipo_movimentacao = cce.codigo_tipo_movimentacao
      JOIN orven_pcp.familia f ON f.id_familia = g.id_familia
     WHERE pd.tipo_classificacao = 'CSO'
       AND g.apuracao_rendimento = 'M'
       AND cce.operacao = 'E'
       AND cce.data_saldo BETWEEN :data_movimento AND CAST(:data_movimento_final AS timestamp) + interval '0.99999 day'
       AND CASE WHEN :codigo_empresa = 0 THEN cce.codigo_empresa IS NOT NULL ELSE cce.codigo_empresa = :codigo_empresa END
       AND CASE WHEN :codigo_familia = 0 THEN f.codigo_familia IS NOT NULL ELSE f.codigo_familia = :codigo_familia END
     ORDER BY cce.sequencial_material, pd.sequencial_produto))")
        .arg(v.loteProducao);
}

QString gruposPadrao(const Corte& c)
{
    // The contract listing gives these groups no product.
    return QString(R"(
    UNION ALL
    -- grupos de rendimento padrao ('R') e de complemento ('D'): sem movimento
    SELECT CASE g.apuracao_rendimento WHEN 'R' THEN 1 ELSE 2 END, g.apuracao_rendimento, f.codigo_familia, f.descricao,
           g.id_grupo, %1, NULL, NULL, NULL, NULL,
           0, 0, 0,
           1, 0, 0, 0%2
      FROM orven_pcp.grupo g
      JOIN orven_pcp.familia f ON f.id_familia = g.id_familia
     WHERE g.apuracao_rendimento IN ('R', 'D')
       AND CASE WHEN :codigo_familia = 0 THEN f.codigo_familia IS NOT NULL ELSE f.codigo_familia = :codigo_familia END)")
        .arg(c.contrato ? "NULL" : "g.sequencial_produto", c.colunasContrato(false));
}

// The sums of level w, per box, piece and weight, of what the movements "mv" count as: production plus the
// period's leftover less earlier leftover, and each heading on its own.
QString somasMovimentos()
{
    static const std::pair<const char*, const char*> titulos[] = {
        {"", "(mv.producao + mv.sobra_periodo - mv.sobra_anterior)"},
        {"_produzidas", "mv.producao"},
        {"_sobra_periodo", "mv.sobra_periodo"},
        {"_sobra_anterior", "mv.sobra_anterior"},
        {"_condenacao", "mv.condenacao"},
    };
    QString somas;
    for (const auto& [sufixo, fator] : titulos)
        for (const QString medida : {"caixas", "pecas", "peso"})
            somas += QString(",\n           sum(mv.%1 * %2) AS %3").arg(medida, fator, medida + sufixo);
    return somas;
}

QString movimentos(const Corte& c, const Variante& v)
{
    QString ramos =
        producao(c, v) + condenacao(c) + sobraPeriodo(c, v) + sobraAnterior(c, v) + contaCorrente(c);
    if (c.contrato)
        ramos += semOrdem(v);
    ramos += gruposPadrao(c);
    const QString contrato = c.contrato ? "\n           mv.numero_referencia_frigorifico, mv.cliente," : "";
    return QString(R"(movimentos AS (
    -- os movimentos somados por grupo, produto e o que contam antes de descritos
    SELECT mv.ordena_grupo, mv.apuracao, mv.codigo_familia, mv.nome_familia, mv.id_grupo, mv.sequencial_produto,
           mv.operacao,%1
           max(mv.codigo_empresa) AS codigo_empresa,
           max(mv.id_linha_producao) AS id_linha_producao,
           max(mv.numero_lote) AS numero_lote,
           sum(mv.caixas) AS caixas, sum(mv.pecas) AS pecas, sum(mv.peso) AS peso,
           mv.producao, mv.sobra_periodo, mv.sobra_anterior, mv.condenacao
      FROM (%2
           ) mv
     GROUP BY mv.ordena_grupo, mv.apuracao, mv.codigo_familia, mv.nome_familia, mv.id_grupo, mv.sequencial_produto,
              mv.operacao, mv.producao, mv.sobra_periodo, mv.sobra_anterior, mv.condenacao%3
), movimentos_descritos AS (
    -- com tipo, grupo e metas, no bloco da sua operacao (sem ordem: no de cada operacao)
    SELECT ob.operacao AS operacao_bloco,
           CASE g.tipo_grupo WHEN 'P' THEN 'PRODUTO' ELSE 'SUB-PRODUTO' END AS tipo,
           mv.ordena_grupo,
           trunc(g.codigo_grupo) AS grupo_pai,
           g.apuracao_rendimento,
           mv.codigo_familia,
           mv.nome_familia,
           g.id_grupo,
           CASE WHEN mv.ordena_grupo = 0 THEN coalesce(g.codigo_grupo, 999) ELSE g.codigo_grupo END AS codigo_grupo,
           coalesce(g.descricao, '(SEM GRUPO)') AS grupo,
           pd.codigo_produto,
           pd.descricao AS descricao_produto,
           CASE WHEN mv.ordena_grupo > 0 THEN 0
                ELSE coalesce(m.meta_ponderada,
                              CASE WHEN mv.operacao IN ('R', 'C') THEN pd.rendimento_reprocesso ELSE pd.rendimento_padrao END,
                              0) END AS rendimento_padrao_produto,
           coalesce(m.meta_ponderada, g.rendimento_padrao, 0) AS rendimento_padrao_grupo,%1
           mv.codigo_empresa, mv.id_linha_producao, mv.numero_lote,
           mv.caixas, mv.pecas, mv.peso, mv.producao, mv.sobra_periodo, mv.sobra_anterior, mv.condenacao
      FROM movimentos mv
      JOIN operacoes ob ON ob.operacao = coalesce(mv.operacao, ob.operacao)
      LEFT JOIN orven_ven.produto pd ON pd.sequencial_produto = mv.sequencial_produto
      LEFT JOIN orven_pcp.grupo g ON g.id_grupo = coalesce(mv.id_grupo, pd.id_grupo)
      LEFT JOIN metas m ON m.id_grupo = g.id_grupo
     WHERE mv.apuracao IS NULL OR coalesce(g.apuracao_rendimento, 'P') = mv.apuracao
), )")
        .arg(contrato, ramos, c.contrato ? ", mv.numero_referencia_frigorifico, mv.cliente" : "");
}

QString pesagensEntrada()
{
    return QString(R"(pesagens_entrada AS (
    -- materia-prima da execucao, com a operacao e a familia do seu bloco
    SELECT m.id_ordem_producao, m.sequencial_produto, o.operacao,
           coalesce(o.codigo_familia, 999) AS codigo_familia,
           m.quantidade, m.peso_bruto, m.peso_retorno
      FROM pg_temp.%1 m
      JOIN orven_pcp.ordem_producao op ON op.id_ordem_producao = m.id_ordem_producao
      JOIN ordens o ON o.id_tabela_pcp = op.id_tabela_pcp
), )")
        .arg(tabelaMateriaPrima);
}

// Each raw-material product counts once per level: its weight is the same on each of its groups.
// A product's weighings are summed before they meet its groups, so each is read once.
const char* const entradas = R"(, entradas_grupos AS (
    SELECT ep.operacao, ep.sequencial_produto, ep.codigo_familia, ep.quantidade, ep.peso,
           g.id_grupo,
           trunc(g.codigo_grupo) AS grupo_pai,
           CASE g.tipo_grupo WHEN 'P' THEN 'PRODUTO' ELSE 'SUB-PRODUTO' END AS tipo
      FROM entradas_produto ep
      LEFT JOIN orven_pcp.grupo_materia_prima gm ON gm.sequencial_produto = ep.sequencial_produto
      LEFT JOIN orven_pcp.grupo g ON g.id_grupo = gm.id_grupo
), entradas_grupo AS (
    SELECT operacao, codigo_familia, id_grupo, sum(peso) AS peso_gp, sum(quantidade) AS quantidade_gp
      FROM entradas_grupos WHERE id_grupo IS NOT NULL
     GROUP BY operacao, codigo_familia, id_grupo
), entradas_grupo_pai AS (
    SELECT operacao, codigo_familia, grupo_pai, sum(peso) AS peso_gp_pai, sum(quantidade) AS quantidade_gp_pai
      FROM (SELECT DISTINCT operacao, codigo_familia, grupo_pai, sequencial_produto, peso, quantidade
              FROM entradas_grupos WHERE id_grupo IS NOT NULL) ep
     GROUP BY operacao, codigo_familia, grupo_pai
), entradas_tipo AS (
    SELECT operacao, codigo_familia, tipo, sum(peso) AS peso_tipo_gp, sum(quantidade) AS quantidade_tipo_gp
      FROM (SELECT DISTINCT operacao, codigo_familia, tipo, sequencial_produto, peso, quantidade
              FROM entradas_grupos WHERE id_grupo IS NOT NULL) ep
     GROUP BY operacao, codigo_familia, tipo
), entradas_familia AS (
    -- a materia-prima sem grupo conta so aqui
    SELECT operacao, codigo_familia, sum(peso) AS peso_total, sum(quantidade) AS quantidade_total
      FROM entradas_produto
     GROUP BY operacao, codigo_familia
), )";

QString produtosCorte(const Corte& c)
{
    const QString contrato = c.contrato ? " mv.numero_referencia_frigorifico, mv.cliente," : "";
    return QString(R"(produtos AS MATERIALIZED (
    -- nivel w: por produto; calculado a parte, o plano que lhe junta a materia-prima sai mais barato
    SELECT mv.operacao_bloco, mv.tipo, mv.ordena_grupo, mv.grupo_pai, mv.apuracao_rendimento, mv.codigo_familia, mv.nome_familia,
           mv.id_grupo, mv.codigo_grupo, mv.grupo, mv.codigo_produto, mv.descricao_produto,
           mv.rendimento_padrao_produto, mv.rendimento_padrao_grupo,%1
           max(mv.codigo_empresa) AS codigo_empresa,
           max(mv.id_linha_producao) AS id_linha_producao,
           max(mv.numero_lote) AS numero_lote%3
      FROM movimentos_descritos mv
     GROUP BY mv.operacao_bloco, mv.tipo, mv.ordena_grupo, mv.grupo_pai, mv.apuracao_rendimento, mv.codigo_familia, mv.nome_familia,
              mv.id_grupo, mv.codigo_grupo, mv.grupo, mv.codigo_produto, mv.descricao_produto,
              mv.rendimento_padrao_produto, mv.rendimento_padrao_grupo%2
), nivel_t AS (
    -- nivel t: cada produto com a materia-prima do seu grupo e da sua familia
    SELECT w.*,
           CASE WHEN w.codigo_grupo IS NULL THEN ' ' ELSE to_char(w.codigo_grupo, '999.9') END AS codigo_grupo_texto,
           eg.quantidade_gp AS quantidade_ent_gp,
           eg.peso_gp AS peso_gp_ent,
           ep.quantidade_gp_pai AS quantidade_ent_gp_pai,
           et.quantidade_tipo_gp AS quantidade_ent_tipo_gp,
           ef.peso_total AS peso_total_ent,
           ef.quantidade_total AS quantidade_total_ent
      FROM produtos w
      LEFT JOIN entradas_grupo eg
             ON eg.operacao = w.operacao_bloco AND eg.codigo_familia = w.codigo_familia AND eg.id_grupo = w.id_grupo
      LEFT JOIN entradas_grupo_pai ep
             ON ep.operacao = w.operacao_bloco AND ep.codigo_familia = w.codigo_familia AND ep.grupo_pai = w.grupo_pai
      LEFT JOIN entradas_tipo et ON et.operacao = w.operacao_bloco AND et.codigo_familia = w.codigo_familia AND et.tipo = w.tipo
      LEFT JOIN entradas_familia ef ON ef.operacao = w.operacao_bloco AND ef.codigo_familia = w.codigo_familia
), )")
        .arg(contrato, c.contrato ? ", mv.numero_referencia_frigorifico, mv.cliente" : "", somasMovimentos());
}

// Levels t to x3: every total over rows is taken within the row's block.
const char* const rendimentos = R"(rendimentos AS (
    SELECT t.operacao_bloco, t.tipo, t.ordena_grupo, t.grupo_pai, t.apuracao_rendimento, t.codigo_familia, t.nome_familia,
           t.id_grupo, t.codigo_grupo_texto AS codigo_grupo, t.grupo, t.codigo_produto, t.descricao_produto,
           t.rendimento_padrao_produto, t.rendimento_padrao_grupo,%1
           t.caixas, t.pecas, t.peso, t.caixas_produzidas, t.pecas_produzidas, t.peso_produzidas,
           t.caixas_sobra_periodo, t.pecas_sobra_periodo, t.peso_sobra_periodo,
           t.caixas_sobra_anterior, t.pecas_sobra_anterior, t.peso_sobra_anterior,
           t.caixas_condenacao, t.pecas_condenacao, t.peso_condenacao,
           t.codigo_empresa, t.id_linha_producao, t.numero_lote,
           t.quantidade_ent_gp, t.peso_gp_ent, t.quantidade_ent_gp_pai, t.quantidade_ent_tipo_gp,
           t.peso_total_ent, t.quantidade_total_ent,
           CASE WHEN t.quantidade_ent_gp = 0 THEN 0 ELSE t.peso / t.quantidade_ent_gp END AS peso_medio_pc_ent,
           CASE WHEN t.pecas_produzidas = 0 THEN 0 ELSE t.peso / t.pecas_produzidas END AS peso_medio_pc,
           CASE WHEN t.caixas_produzidas = 0 THEN 0 ELSE t.peso / t.caixas_produzidas END AS peso_medio_cx,
           CASE WHEN t.apuracao_rendimento = 'R' THEN round(t.rendimento_padrao_grupo, 4)
                WHEN coalesce(t.peso_gp_ent, t.peso_total_ent) = 0 OR t.peso = 0 THEN 0
                ELSE round(t.peso * 100 / coalesce(t.peso_gp_ent, t.peso_total_ent), 4) END AS rendimento_corte,
           CASE WHEN t.apuracao_rendimento = 'R' THEN round(t.rendimento_padrao_grupo, 4)
                WHEN t.peso_total_ent = 0 OR t.peso = 0 THEN 0
                ELSE round(t.peso * 100 / t.peso_total_ent, 4) END AS rendimento_total,
           sum(t.peso) OVER (PARTITION BY t.operacao_bloco, t.codigo_familia) AS peso_total_producao
      FROM nivel_t t
), nivel_x AS (
    -- niveis x e x2: valores dos grupos
    SELECT r.*,
           (SELECT gp.descricao FROM orven_pcp.grupo gp WHERE gp.codigo_grupo = r.grupo_pai) AS descricao_grupo_pai,
           sum(r.peso) OVER por_subgrupo AS peso_total_grupo,
           sum(r.peso) OVER por_grupo_pai AS peso_total_grupo_pai,
           sum(r.peso) OVER por_tipo AS peso_total_tipo,
           CASE r.tipo WHEN 'PRODUTO' THEN r.rendimento_corte ELSE r.rendimento_total END AS rendimento,
           CASE r.tipo WHEN 'PRODUTO' THEN r.tipo END AS tipo_label,
           CASE WHEN r.apuracao_rendimento IN ('R', 'D') THEN 0
                WHEN :METODO_RENDIMENTO_PONDERADO = 0
                THEN r.rendimento_padrao_produto
                     * CASE WHEN sum(r.peso) OVER por_subgrupo = 0 THEN 1 ELSE r.peso / sum(r.peso) OVER por_subgrupo END
                ELSE r.rendimento_padrao_produto
                     * CASE WHEN sum(r.peso) OVER por_grupo_pai = 0 THEN 1 ELSE r.peso / sum(r.peso) OVER por_grupo_pai END
           END AS rendimento_ponderado_produto,
           round(CASE WHEN sum(r.peso) OVER por_subgrupo = 0 THEN 0
                      ELSE sum(r.peso) OVER por_subgrupo / CASE WHEN sum(r.pecas) OVER por_subgrupo = 0 THEN 1 ELSE sum(r.pecas) OVER por_subgrupo END END, 3) AS peso_medio_pc_grupo,
           round(CASE WHEN sum(r.peso) OVER por_grupo_pai = 0 THEN 0
                      ELSE sum(r.peso) OVER por_grupo_pai / CASE WHEN sum(r.pecas) OVER por_grupo_pai = 0 THEN 1 ELSE sum(r.pecas) OVER por_grupo_pai END END, 3) AS peso_medio_pc_grupo_pai,
           round(CASE WHEN sum(r.peso) OVER por_tipo = 0 THEN 0
                      ELSE sum(r.peso) OVER por_tipo / CASE WHEN sum(r.pecas) OVER por_tipo = 0 THEN 1 ELSE sum(r.pecas) OVER por_tipo END END, 3) AS peso_medio_pc_tipo,
           r.peso_total_producao / CASE WHEN r.quantidade_total_ent = 0 THEN 1 ELSE r.quantidade_total_ent END AS peso_medio_pc_geral,
           round(CASE WHEN sum(r.peso) OVER por_subgrupo = 0 THEN 0
                      ELSE sum(r.peso) OVER por_subgrupo / CASE WHEN coalesce(r.quantidade_ent_gp, r.quantidade_total_ent) = 0 THEN 1
                                                           ELSE coalesce(r.quantidade_ent_gp, r.quantidade_total_ent) END END, 3) AS peso_medio_pc_ent_grupo,
           round(CASE WHEN sum(r.peso) OVER por_grupo_pai = 0 THEN 0
                      ELSE sum(r.peso) OVER por_grupo_pai / CASE WHEN coalesce(r.quantidade_ent_gp_pai, r.quantidade_total_ent) = 0 THEN 1
                                                            ELSE coalesce(r.quantidade_ent_gp_pai, r.quantidade_total_ent) END END, 3) AS peso_medio_pc_ent_grupo_pai,
           row_number() OVER (por_grupo_pai
                              ORDER BY r.codigo_grupo COLLATE "C", r.descricao_produto COLLATE "C") AS repeticao_grupo_pai,
           r.peso_total_producao / CASE WHEN sum(r.pecas) OVER bloco = 0 THEN 1 ELSE sum(r.pecas) OVER bloco END AS peso_medio_pc_ent_geral,
           round(CASE WHEN sum(r.caixas) OVER por_subgrupo = 0 THEN 0 ELSE sum(r.peso) OVER por_subgrupo / sum(r.caixas) OVER por_subgrupo END, 3) AS peso_medio_cx_grupo,
           round(CASE WHEN sum(r.caixas) OVER por_grupo_pai = 0 THEN 0 ELSE sum(r.peso) OVER por_grupo_pai / sum(r.caixas) OVER por_grupo_pai END, 3) AS peso_medio_cx_grupo_pai,
           round(CASE WHEN sum(r.caixas) OVER por_tipo = 0 THEN 0 ELSE sum(r.peso) OVER por_tipo / sum(r.caixas) OVER por_tipo END, 3) AS peso_medio_cx_tipo,
           round(CASE WHEN sum(r.caixas) OVER bloco = 0 THEN 0 ELSE r.peso_total_producao / sum(r.caixas) OVER bloco END, 3) AS peso_medio_cx_geral,
           -- subgrupos distintos do grupo pai
           dense_rank() OVER (por_grupo_pai ORDER BY r.codigo_grupo COLLATE "C")
             + dense_rank() OVER (por_grupo_pai ORDER BY r.codigo_grupo COLLATE "C" DESC) - 1 AS qtde_grupos
      FROM rendimentos r
    WINDOW bloco AS (PARTITION BY r.operacao_bloco, r.codigo_familia),
           por_subgrupo AS (PARTITION BY r.operacao_bloco, r.codigo_familia, r.codigo_grupo),
           por_grupo_pai AS (PARTITION BY r.operacao_bloco, r.codigo_familia, r.grupo_pai),
           por_tipo AS (PARTITION BY r.operacao_bloco, r.codigo_familia, r.tipo)
), nivel_x2 AS (
    SELECT x.*,
           round(sum(x.rendimento) OVER (PARTITION BY x.operacao_bloco, x.codigo_familia, x.id_grupo), 3) AS rendimento_grupo,
           round(sum(x.rendimento) OVER por_grupo_pai, 3) AS rendimento_grupo_pai,
           round(sum(x.rendimento_total) OVER (PARTITION BY x.operacao_bloco, x.codigo_familia, x.tipo), 3) AS rendimento_tipo_total
      FROM nivel_x x
    WINDOW por_grupo_pai AS (PARTITION BY x.operacao_bloco, x.codigo_familia, x.grupo_pai)
), nivel_x3 AS (
    -- nivel x3: metas ponderadas e variacoes, zeradas nos grupos 'R' e 'D'
    SELECT x2.*,
           CASE WHEN x2.apuracao_rendimento IN ('R', 'D') THEN 0
                ELSE round(sum(x2.rendimento_ponderado_produto) OVER por_grupo, 3) END AS rendimento_ponderado_grupo,
           CASE WHEN x2.apuracao_rendimento IN ('R', 'D') THEN 0
                ELSE round(sum(x2.rendimento_ponderado_produto) OVER por_grupo_pai, 3) END AS rendimento_ponderado_grupo_pai,
           CASE WHEN x2.apuracao_rendimento IN ('R', 'D') THEN 0
                ELSE round(sum(x2.rendimento_ponderado_produto) OVER por_tipo, 3) END AS rendimento_ponderado_tipo,
           CASE WHEN x2.apuracao_rendimento IN ('R', 'D') THEN 0
                WHEN coalesce(x2.rendimento_ponderado_produto, 0) = 0 THEN NULL
                ELSE round(x2.rendimento - x2.rendimento_ponderado_produto, 3) END AS variacao_produto_percentual,
           CASE WHEN x2.apuracao_rendimento IN ('R', 'D') THEN 0
                ELSE sum(round(x2.rendimento - x2.rendimento_ponderado_produto, 3)) OVER por_subgrupo END AS variacao_grupo_percentual,
           CASE WHEN x2.apuracao_rendimento IN ('R', 'D') THEN 0
                ELSE sum(round(x2.rendimento - x2.rendimento_ponderado_produto, 3)) OVER por_grupo_pai END AS variacao_grupo_pai_percentual,
           CASE WHEN x2.apuracao_rendimento IN ('R', 'D') THEN 0
                ELSE sum(round(x2.rendimento - x2.rendimento_ponderado_produto, 3)) OVER por_tipo END AS variacao_tipo_percentual,
           CASE WHEN x2.apuracao_rendimento IN ('R', 'D') THEN 0
                ELSE sum(CASE WHEN x2.repeticao_grupo_pai = 1 THEN x2.peso_medio_pc_ent_grupo_pai END) OVER por_tipo END AS peso_medio_pc_ent_tipo,
           CASE WHEN x2.apuracao_rendimento IN ('R', 'D') THEN 0 ELSE 100 - x2.rendimento_tipo_total END AS quebra_tipo_total
      FROM nivel_x2 x2
    WINDOW por_grupo AS (PARTITION BY x2.operacao_bloco, x2.codigo_familia, x2.id_grupo),
           por_subgrupo AS (PARTITION BY x2.operacao_bloco, x2.codigo_familia, x2.codigo_grupo),
           por_grupo_pai AS (PARTITION BY x2.operacao_bloco, x2.codigo_familia, x2.grupo_pai),
           por_tipo AS (PARTITION BY x2.operacao_bloco, x2.codigo_familia, x2.tipo)
)
SELECT x3.* FROM nivel_x3 x3)";

// Level x4: the block's rows of the run's cuts.
const char* const resultadoCorte = R"(
       x3.variacao_produto_percentual / 100 * :peso_total AS variacao_produto_kg,
       x3.variacao_grupo_percentual / 100 * :peso_total AS variacao_grupo_kg,
       x3.variacao_grupo_pai_percentual / 100 * :peso_total AS variacao_grupo_pai_kg,
       x3.variacao_tipo_percentual / 100 * :peso_total AS variacao_tipo_kg,
       coalesce(x3.caixas, 0) + coalesce(x3.caixas_condenacao, 0) AS caixas_prod_cond,
       coalesce(x3.pecas, 0) + coalesce(x3.pecas_condenacao, 0) AS pecas_prod_cond,
       coalesce(x3.peso, 0) + coalesce(x3.peso_condenacao, 0) AS peso_prod_cond
  FROM %1
 ORDER BY x3.codigo_familia, x3.tipo COLLATE "C", x3.ordena_grupo, x3.codigo_grupo COLLATE "C", x3.grupo_pai,
          CASE WHEN :ordena_por = 'C' THEN x3.codigo_produto ELSE x3.descricao_produto END COLLATE "C",
          x3.descricao_produto COLLATE "C")";

const char* const resultadoContrato = R"(
       x3.variacao_produto_percentual / 100 * x3.peso AS variacao_produto_kg,
       x3.variacao_grupo_percentual / 100 * x3.peso_total_grupo AS variacao_grupo_kg,
       x3.variacao_grupo_pai_percentual / 100 * x3.peso_total_grupo_pai AS variacao_grupo_pai_kg,
       x3.variacao_tipo_percentual / 100 * x3.peso_total_tipo AS variacao_tipo_kg,
       coalesce(x3.caixas, 0) + coalesce(x3.caixas_condenacao, 0) AS caixas_prod_cond,
       coalesce(x3.pecas, 0) + coalesce(x3.pecas_condenacao, 0) AS pecas_prod_cond,
       coalesce(x3.peso, 0) + coalesce(x3.peso_condenacao, 0) AS peso_prod_cond,
       coalesce(x3.peso_total_ent, 0) + coalesce(x3.peso_condenacao, 0) AS peso_prod_cond_total_ent
  FROM %1
 ORDER BY x3.codigo_familia, x3.tipo COLLATE "C", x3.ordena_grupo, x3.codigo_grupo COLLATE "C", x3.grupo_pai,
          x3.descricao_produto COLLATE "C",
          -- um produto vendido por varios contratos sai sempre na mesma ordem, os sem contrato por ultimo
          x3.numero_referencia_frigorifico COLLATE "C", x3.cliente COLLATE "C")";

QStringList cortesDaExecucao(const Corte& c, const Variante& v)
{
    const QString contrato = c.contrato ? "\n           t.numero_referencia_frigorifico, t.cliente," : "";
    return linhas(QString("CREATE TEMP TABLE %1 AS\n").arg(tabelaCortes) + ordensDaExecucao +
                  movimentos(c, v) + pesagensEntrada()) +
           v.entradasProduto + linhas(entradas) +
           linhas(produtosCorte(c) + QString(rendimentos).arg(contrato));
}

QStringList cortesDoBloco(const char* resultado)
{
    const QString bloco =
        QString("pg_temp.%1 x3\n WHERE x3.operacao_bloco = :OPERACAO AND x3.codigo_familia = :CODIGO_FAMILIA")
            .arg(tabelaCortes);
    return linhas("SELECT x3.*," + QString(resultado).arg(bloco));
}

// Runs the statement that keeps a run's table, dropping what an earlier run kept there.
void recalcula(db::Query& execucao, const char* tabela)
{
    db::Query descarta;
    descarta.setDatabase(execucao.database());
    descarta.setSql({QString("DROP TABLE IF EXISTS pg_temp.%1").arg(tabela)});
    descarta.execSQL();
    execucao.execSQL();
}

} // namespace

const Variante& variantePadrao()
{
    static const Variante variante{
        linhas(QString(R"(pesagens_liquidas AS (
    -- as pesagens que a devolucao do seu lote deixa com peso
    SELECT %1,
           pe.quantidade_liquida AS quantidade, pe.quantidade_liquida AS caixas, pe.peso_liquido AS peso
      FROM pesagens pe
     WHERE pe.quantidade_liquida > 0
))")
                   .arg(chavesDaEntrada() + ", " + chavesDaPesagem())),
        {},
        linhas(R"(entradas_produto AS (
    -- pesos liquidos de zero ou menos contam
    SELECT pe.operacao, pe.sequencial_produto, pe.codigo_familia,
           sum(pe.quantidade) AS quantidade,
           sum(pe.peso_bruto) - coalesce(sum(pe.peso_retorno), 0) AS peso
      FROM pesagens_entrada pe
     GROUP BY pe.operacao, pe.sequencial_produto, pe.codigo_familia
))"),
        {},
    };
    return variante;
}

QString chavesDaEntrada()
{
    return "id_familia, operacao, id_procedencia";
}

QString chavesDaPesagem()
{
    return "sequencial_produto, id_qualidade_carcaca, id_linha_abate_registro";
}

QStringList pesagensMateriaPrima()
{
    return linhas(pesagens());
}

QStringList Q_Relatorio(const Variante& variante)
{
    return pesagensMateriaPrima() + variante.pesagensLiquidas +
           linhas(produtosMateriaPrima(variante) + resultadoMateriaPrima(variante) + ordemMateriaPrima);
}

QStringList ParametrosCabecalho()
{
    return linhas(QStringLiteral("SELECT ") + parametrosCabecalho);
}

void CopiaParametros(const db::Query& origem, db::Query& destino)
{
    for (const db::Param* param : origem.params())
        if (db::Param* copia = destino.findParam(param->name()))
            copia->set(param->dataType(), param->value());
}

QStringList CortesDaExecucao(const Variante& variante)
{
    return cortesDaExecucao(Corte{false}, variante);
}

QStringList CortesDaExecucaoContrato(const Variante& variante)
{
    return cortesDaExecucao(Corte{true}, variante);
}

QStringList MateriaPrimaDaExecucao()
{
    return linhas(materiaPrimaDaExecucao());
}

void CalculaMateriaPrima(db::Query& materiaPrimaDaExecucao)
{
    recalcula(materiaPrimaDaExecucao, tabelaMateriaPrima);
}

void CalculaCortes(db::Query& cortesDaExecucao)
{
    recalcula(cortesDaExecucao, tabelaCortes);
}

QStringList Q_SubRelatorio()
{
    return cortesDoBloco(resultadoCorte);
}

QStringList Q_SubRelatorioContrato()
{
    return cortesDoBloco(resultadoContrato);
}

void AbreSubRelatorio(db::Query& subRelatorio, const db::DataSet& relatorio)
{
    subRelatorio.close();
    subRelatorio.prepare();
    subRelatorio.paramByName("CODIGO_FAMILIA")
        .setAsDecimalText(relatorio.fieldByName("CODIGO_FAMILIA").asDecimalText());
    subRelatorio.paramByName("OPERACAO").setAsString(relatorio.fieldByName("OPERACAO").asString());
    if (db::Param* pesoTotal = subRelatorio.findParam("peso_total"))
        pesoTotal->setAsDecimalText(relatorio.fieldByName("PESO_TOTAL").asDecimalText());
    subRelatorio.open();
}

} // namespace U_RRendimentoDesossaSQL
