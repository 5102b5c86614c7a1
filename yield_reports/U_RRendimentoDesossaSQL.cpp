/*
 * Builds the SQL of the yield report and runs the statements that prepare its data. The run's
 * orders go into one temporary table and their weighings into a second; the main query and the
 * cuts read both. The cuts of all blocks are then worked out into a third table, from which the
 * block queries pick their rows. Temporary tables belong to a database session, so every step
 * needs the same connection, in the order orders, raw material, then main query or cuts. The texts
 * are templates, and a Variante supplies the pieces that differ between reports.
 */
#include "U_RRendimentoDesossaSQL.h"

#include "U_RRendimentoDesossaModelo.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Field.h"
#include "db/Query.h"

namespace U_RRendimentoDesossaSQL {
namespace {

using U_RRendimentoDesossaModelo::Pecas;
using U_RRendimentoDesossaModelo::preenche;

// The "all" filters keep Oracle's decode(:p, 0, col, :p): a NULL column never passes, not even for 0.
// They are written as a CASE on the parameter alone, which the planner folds into the one condition that
// applies, so that it can estimate the rows that pass.

// Memory for the run's statements, which sum up to millions of weighings and hundreds of thousands of
// produced lots: with the server's default the planner sorts them on disk instead of hashing them.
const char* const memoriaDaExecucao = "64MB";

// The run's orders: those of key 1 (an order listed twice counts once), with what the run's statements
// filter them by. Both the raw material and the cuts read them; kept in a table, whose
// statistics tell the planner how many there are and of which dates, families and lines.
const char* const ordensDaExecucao = R"(CREATE TEMP TABLE ordens_execucao AS
SELECT op.id_tabela_pcp, op.data_programacao, op.origem, op.operacao, op.id_linha_producao,
       coalesce(op.id_tabela_pcp_mae, 0) AS id_tabela_pcp_mae,
       lp.codigo_empresa, op.id_familia, f.codigo_familia,
       -- a familia como os cortes a tomam: 999 quando a ordem nao tem
       coalesce(f.codigo_familia, 999) AS familia_corte,
       coalesce(f.descricao, '(SEM FAMILIA)') AS nome_familia
  FROM orven_pcp.tabela_pcp op
  JOIN orven_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao
  LEFT JOIN orven_pcp.familia f ON f.id_familia = op.id_familia
 WHERE op.id_tabela_pcp IN (SELECT i.numero FROM orven.clausula_in i WHERE i.chave = 1))";

// The run's raw material: the weighings of its orders' entries summed per entry, lot type and the
// weighing's own keys, in one pass that Q_Relatorio and the cuts both read. It holds the entries that
// either of them reads (the filters let NULL through as the cuts do); do_relatorio marks the rows within
// Q_Relatorio's own filters. Leftover lots are not raw material. Each weighing of an entry lot read loses
// the lot's whole returned weight: the cuts count every weighing (peso_bruto - peso_retorno), Q_Relatorio
// only those left with weight (quantidade_liquida, peso_liquido).
//
// The weighings are read in the order of the index pesagem_desossa_ordem, which holds every column read,
// and summed per entry lot read as they come; the lot's returns and whether it is a leftover are then
// looked up once per lot instead of once per weighing. Only where a lot's lightest weighing does not
// outweigh the lot's returns (or weighs nothing) are there weighings to leave out of the net: those few
// groups read their weighings again.
const char* const materiaPrimaDaExecucao = R"(CREATE TEMP TABLE materia_prima_execucao AS
WITH entradas AS (
    -- as entradas das ordens da execucao da ordem mae, no periodo, nos filtros da execucao
    SELECT o.id_ordem_producao
      FROM orven_pcp.ordem_producao o
      JOIN pg_temp.ordens_execucao oe ON oe.id_tabela_pcp = o.id_tabela_pcp
     WHERE oe.data_programacao BETWEEN :data_movimento AND :data_movimento_final
       AND CASE WHEN :id_tabela_pcp_mae = 0 THEN true ELSE oe.id_tabela_pcp_mae = :id_tabela_pcp_mae END
       AND CASE WHEN :codigo_familia = 0 THEN true ELSE oe.familia_corte = :codigo_familia END
       AND CASE WHEN :codigo_empresa = 0 THEN true ELSE oe.codigo_empresa = :codigo_empresa END
       AND CASE WHEN :id_linha_producao = 0 THEN true ELSE oe.id_linha_producao = :id_linha_producao END
), lotes_lidos AS (
    -- as pesagens por lote de entrada lido, na ordem do indice
    SELECT p.id_ordem_producao, p.id_parametro_lote, p.sequencial_produto, p.id_qualidade_carcaca,
           p.id_lote_entrada,
           CASE WHEN :quebraLinhaProducao = 1 THEN p.id_registro_abate END AS id_registro_abate,
           count(*) AS quantidade, sum(p.peso) AS peso, min(p.peso) AS menor_peso
      FROM orven_pec.pesagem_desossa p
     WHERE p.id_ordem_producao = ANY (ARRAY(SELECT e.id_ordem_producao FROM entradas e))
       AND CASE WHEN :parametro_lote = 0 THEN true
                ELSE p.id_parametro_lote IN (SELECT l.id_parametro_lote FROM orven_pcp.parametro_lote l
                                              WHERE coalesce(l.numero_lote, 0) = :parametro_lote) END
     GROUP BY p.id_ordem_producao, p.id_parametro_lote, p.sequencial_produto, p.id_qualidade_carcaca,
              p.id_lote_entrada, CASE WHEN :quebraLinhaProducao = 1 THEN p.id_registro_abate END
), retornos_lote AS (
    SELECT d.id_lote_entrada_lido, sum(d.peso_retorno) AS peso_retorno
      FROM orven_pec.entrada_desossa_retorno d
     GROUP BY d.id_lote_entrada_lido
), lotes_sobra AS MATERIALIZED (
    -- os lotes de entrada de sobra: poucos, lidos pelo indice do tipo de lote e procurados por hash
    SELECT le.id_lote_entrada
      FROM orven_pcp.lote_entrada le
     WHERE le.id_parametro_lote IN (SELECT ls.id_parametro_lote FROM orven_pcp.parametro_lote ls
                                     WHERE ls.sobra_producao = 1)
), lidas AS MATERIALIZED (
    -- cada pesagem do lote perde todas as devolucoes do lote; lotes de sobra nao sao materia-prima
    SELECT ll.id_ordem_producao, ll.id_parametro_lote, ll.sequencial_produto, ll.id_qualidade_carcaca,
           CASE WHEN :quebraLinhaProducao = 1
                THEN (SELECT r.id_linha_abate FROM orven_pec.registro_abate r
                       WHERE r.id_registro_abate = ll.id_registro_abate) END AS id_linha_abate_registro,
           sum(ll.quantidade) AS quantidade,
           sum(ll.peso) AS peso_bruto,
           sum(rt.peso_retorno * ll.quantidade) AS peso_retorno,
           bool_or(ll.menor_peso <= coalesce(rt.peso_retorno, 0)) AS tem_zeradas
      FROM lotes_lidos ll
      LEFT JOIN retornos_lote rt ON rt.id_lote_entrada_lido = ll.id_lote_entrada
     WHERE NOT EXISTS (SELECT 1 FROM lotes_sobra ls WHERE ls.id_lote_entrada = ll.id_lote_entrada)
     GROUP BY 1, 2, 3, 4, 5
), liquidas AS (
    SELECT s.id_ordem_producao, s.id_parametro_lote, s.sequencial_produto, s.id_qualidade_carcaca,
           s.id_linha_abate_registro, s.quantidade, s.peso_bruto, s.peso_retorno,
           s.quantidade AS quantidade_liquida, s.peso_bruto - coalesce(s.peso_retorno, 0) AS peso_liquido
      FROM lidas s
    UNION ALL
    -- as pesagens que a devolucao do seu lote deixa sem peso saem das liquidas
    SELECT s.id_ordem_producao, s.id_parametro_lote, s.sequencial_produto, s.id_qualidade_carcaca,
           s.id_linha_abate_registro, 0, 0, NULL, -z.quantidade, -z.peso
      FROM lidas s
     CROSS JOIN LATERAL (
           SELECT count(*) AS quantidade, sum(pz.peso_liquido) AS peso
             FROM (SELECT p.peso - coalesce((SELECT sum(d.peso_retorno) FROM orven_pec.entrada_desossa_retorno d
                                              WHERE d.id_lote_entrada_lido = p.id_lote_entrada), 0) AS peso_liquido
                     FROM orven_pec.pesagem_desossa p
                    WHERE p.id_ordem_producao = s.id_ordem_producao
                      AND p.id_parametro_lote = s.id_parametro_lote
                      AND p.sequencial_produto = s.sequencial_produto
                      AND p.id_qualidade_carcaca IS NOT DISTINCT FROM s.id_qualidade_carcaca
                      AND CASE WHEN :quebraLinhaProducao = 1
                               THEN (SELECT r.id_linha_abate FROM orven_pec.registro_abate r
                                      WHERE r.id_registro_abate = p.id_registro_abate) IS NOT DISTINCT FROM s.id_linha_abate_registro
                               ELSE true END
                      AND NOT EXISTS (SELECT 1 FROM lotes_sobra ls WHERE ls.id_lote_entrada = p.id_lote_entrada)
                    OFFSET 0) pz
            WHERE pz.peso_liquido <= 0) z
     WHERE s.tem_zeradas
), somadas AS (
    SELECT id_ordem_producao, id_parametro_lote, sequencial_produto, id_qualidade_carcaca, id_linha_abate_registro,
           sum(quantidade) AS quantidade, sum(peso_bruto) AS peso_bruto, sum(peso_retorno) AS peso_retorno,
           sum(quantidade_liquida) AS quantidade_liquida, sum(peso_liquido) AS peso_liquido
      FROM liquidas
     GROUP BY id_ordem_producao, id_parametro_lote, sequencial_produto, id_qualidade_carcaca, id_linha_abate_registro
)
SELECT s.*,
       -- nos filtros do relatorio, onde nulo nunca passa, e das empresas que o usuario pode ver
       CASE WHEN :parametro_lote = 0 THEN l.numero_lote IS NOT NULL ELSE l.numero_lote = :parametro_lote END
       AND CASE WHEN :codigo_familia = 0 THEN oe.codigo_familia IS NOT NULL ELSE oe.codigo_familia = :codigo_familia END
       AND CASE WHEN :codigo_empresa = 0 THEN oe.codigo_empresa IS NOT NULL ELSE oe.codigo_empresa = :codigo_empresa END
       AND oe.codigo_empresa IN (SELECT e.codigo_empresa FROM orven.empresas_permitidas e) AS do_relatorio
  FROM somadas s
  LEFT JOIN orven_pcp.parametro_lote l ON l.id_parametro_lote = s.id_parametro_lote
  JOIN orven_pcp.ordem_producao o ON o.id_ordem_producao = s.id_ordem_producao
  JOIN pg_temp.ordens_execucao oe ON oe.id_tabela_pcp = o.id_tabela_pcp)";

// Raw material, three levels: the run's raw material within the report's filters, of the companies the user
// may see, per entry and weighing keys (level 1); summed by the keys that decide every column of level 2
// and described once per summed row; totals of the process type and family (level 3).
const char* const relatorio = R"(WITH pesagens AS (
    -- nivel 1: a materia-prima da execucao que o relatorio le, por entrada, tipo de lote e pesagem
    SELECT m.id_ordem_producao,
           oe.id_familia,
           oe.operacao,
           o.id_procedencia,
           m.sequencial_produto,
           m.id_qualidade_carcaca,
           m.id_linha_abate_registro,
           m.quantidade,
           m.quantidade AS caixas,
           m.peso_bruto,
           m.quantidade_liquida,
           m.peso_liquido
      FROM pg_temp.materia_prima_execucao m
      JOIN orven_pcp.ordem_producao o ON o.id_ordem_producao = m.id_ordem_producao
      JOIN pg_temp.ordens_execucao oe ON oe.id_tabela_pcp = o.id_tabela_pcp
     WHERE m.do_relatorio
), {{pesagens_liquidas}}, pesagens_somadas AS (
    SELECT id_familia, operacao, id_procedencia, sequencial_produto, id_qualidade_carcaca, id_linha_abate_registro,
           sum(quantidade) AS quantidade, sum(caixas) AS caixas, sum(peso) AS peso{{somas_pesagens}}
      FROM pesagens_liquidas
     GROUP BY id_familia, operacao, id_procedencia, sequencial_produto, id_qualidade_carcaca, id_linha_abate_registro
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
           s.operacao, s.quantidade, s.caixas, s.peso{{somas_descritas}}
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
           sum(sum(quantidade)) OVER por_grupo AS quantidade_grupo{{somas_produtos}}
      FROM pesagens_descritas
     GROUP BY codigo_familia, id_linha_abate, descricao_linha_abate, nome_familia, tipo, grupo,
              codigo_produto, descricao_produto, procedencia, classificacao, tipo_processo, operacao
    WINDOW por_familia AS (PARTITION BY tipo_processo, codigo_familia),
           por_grupo AS (PARTITION BY tipo_processo, codigo_familia, tipo, grupo)
)
-- nivel 3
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
       {{parametros_cabecalho}}{{somas_resultado}}
  FROM produtos n
 ORDER BY n.tipo_processo COLLATE "C", n.procedencia COLLATE "C", n.codigo_familia, n.tipo COLLATE "C",
          n.descricao_linha_abate COLLATE "C", n.grupo COLLATE "C", n.classificacao COLLATE "C",
          n.descricao_produto COLLATE "C")";

// The run's parameters as the page header prints them: the last columns of Q_Relatorio's rows, and the
// one row of ParametrosCabecalho.
const char* const parametrosCabecalho = R"(:data_movimento AS p_data_movimento,
       :data_movimento_final AS p_data_movimento_final,
       CASE WHEN :codigo_empresa = 0 THEN '< Todas >'
            ELSE (SELECT concat(trim_scale(e.codigo_empresa), ' -  ', e.razao_social)
                    FROM orven_fis.empresa e WHERE e.codigo_empresa = :codigo_empresa) END AS p_empresa,
       session_user AS nome_usuario,
       CASE WHEN :id_tabela_pcp_mae = 0 THEN '<Todas>'
            ELSE (SELECT concat(trim_scale(m.id_tabela_pcp_mae), ' - ', m.descricao)
                    FROM orven_pcp.tabela_pcp_mae m WHERE m.id_tabela_pcp_mae = :id_tabela_pcp_mae) END AS p_tabela_mae)";

// The cuts of a run are worked out for all its blocks at once: a block is an operation and a family, and
// every total and window below is taken within one block. CODIGO_FAMILIA is the run's family (0: all).
//
// Every movement gives: ordena_grupo, apuracao (the kind of group whose products it takes; NULL: any),
// codigo_familia, nome_familia, id_grupo (the group when the branch reads groups, else the product's),
// sequencial_produto, operacao (NULL: no order, so in the block of every operation), codigo_empresa,
// id_linha_producao, numero_lote, caixas, pecas, peso, the four markers and, by contract, the contract.
const char* const cortesDaExecucao = R"(CREATE TEMP TABLE cortes_execucao AS
WITH metas AS (
    SELECT m.id_grupo, m.meta_ponderada FROM pkg_rendimento.ppl_meta_redimento_ponderada() m
), ordens AS NOT MATERIALIZED (
    -- ordens da execucao da ordem mae
    SELECT o.* FROM pg_temp.ordens_execucao o
     WHERE CASE WHEN :id_tabela_pcp_mae = 0 THEN true ELSE o.id_tabela_pcp_mae = :id_tabela_pcp_mae END
), ordens_filtradas AS NOT MATERIALIZED (
    -- ... da familia, linha e empresa da execucao
    SELECT o.* FROM ordens o
     WHERE CASE WHEN :codigo_familia = 0 THEN o.codigo_familia IS NOT NULL ELSE o.codigo_familia = :codigo_familia END
       AND CASE WHEN :id_linha_producao = 0 THEN true ELSE o.id_linha_producao = :id_linha_producao END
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
), movimentos AS (
    -- os movimentos somados por grupo, produto e o que contam antes de descritos
    SELECT mv.ordena_grupo, mv.apuracao, mv.codigo_familia, mv.nome_familia, mv.id_grupo, mv.sequencial_produto,
           mv.operacao,{{chaves_contrato}}
           max(mv.codigo_empresa) AS codigo_empresa,
           max(mv.id_linha_producao) AS id_linha_producao,
           max(mv.numero_lote) AS numero_lote,
           sum(mv.caixas) AS caixas, sum(mv.pecas) AS pecas, sum(mv.peso) AS peso,
           mv.producao, mv.sobra_periodo, mv.sobra_anterior, mv.condenacao
      FROM (
    -- producao (nao sobra)
    SELECT 0 AS ordena_grupo, 'P' AS apuracao, o.familia_corte AS codigo_familia, o.nome_familia,
           NULL::numeric AS id_grupo, le.sequencial_produto, o.operacao,
           o.codigo_empresa, o.id_linha_producao, pl.numero_lote,
           1 AS caixas, le.quantidade AS pecas, le.peso,
           1 AS producao, 0 AS sobra_periodo, 0 AS sobra_anterior, 0 AS condenacao{{contrato_do_lote}}
      FROM orven_pcp.lote_entrada le
      JOIN ordens_filtradas o ON o.id_tabela_pcp = le.id_tabela_pcp
      JOIN orven_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote{{juncao_contrato}}
     WHERE pl.origem = 'P' AND pl.rendimento = 1 AND pl.sobra_producao = 0 {{lote_producao}}
       AND CASE WHEN :parametro_lote = 0 THEN pl.numero_lote IS NOT NULL ELSE pl.numero_lote = :parametro_lote END
       AND o.data_programacao BETWEEN :data_movimento AND :data_movimento_final{{almoxarifado}}
    UNION ALL
    -- condenacao: pelo periodo do movimento
    SELECT 0, 'P', o.familia_corte, o.nome_familia, NULL, mc.sequencial_produto, o.operacao,
           o.codigo_empresa, o.id_linha_producao, NULL,
           1, mc.quantidade, mc.peso,
           0, 0, 0, 1{{sem_contrato}}
      FROM orven_pcp.movimento_condenacao mc
      JOIN ordens_filtradas o ON o.id_tabela_pcp = mc.id_tabela_pcp
     WHERE mc.data_movimento BETWEEN :data_movimento AND :data_movimento_final
    UNION ALL
    -- sobra do periodo: qualquer data de programacao
    SELECT 0, 'P', o.familia_corte, o.nome_familia, NULL, le.sequencial_produto, o.operacao,
           o.codigo_empresa, o.id_linha_producao, pl.numero_lote,
           1, le.quantidade, le.peso,
           0, 1, 0, 0{{sem_contrato}}
      FROM orven_pcp.lote_entrada le
      JOIN ordens_filtradas o ON o.id_tabela_pcp = le.id_tabela_pcp
      JOIN orven_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
     WHERE pl.origem = 'P' AND pl.rendimento = 1 AND pl.sobra_producao = 1 {{lote_producao}}
       AND CASE WHEN :parametro_lote = 0 THEN pl.numero_lote IS NOT NULL ELSE pl.numero_lote = :parametro_lote END{{almoxarifado}}
    UNION ALL
    -- sobra anterior lida pelas pesagens desta execucao
    SELECT 0, 'P', o.familia_corte, o.nome_familia, NULL, le.sequencial_produto, o.operacao,
           o.codigo_empresa, o.id_linha_producao, pl.numero_lote,
           1, le.quantidade, le.peso,
           0, 0, 1, 0{{contrato_do_lote}}
      FROM pesagens_sobra p
      JOIN orven_pcp.ordem_producao op ON op.id_ordem_producao = p.id_ordem_producao
      JOIN ordens_filtradas o ON o.id_tabela_pcp = op.id_tabela_pcp
      JOIN orven_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada
      JOIN orven_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote{{juncao_contrato}}
     WHERE pl.origem = 'P' AND pl.rendimento = 1 AND pl.sobra_producao = 1 {{lote_producao}}
       AND CASE WHEN :parametro_lote = 0 THEN pl.numero_lote IS NOT NULL ELSE pl.numero_lote = :parametro_lote END{{almoxarifado}}
    UNION ALL
    -- conta corrente de produto (grupos 'M'); de varios produtos de um lancamento fica um so
    (SELECT DISTINCT ON (cce.sequencial_material)
           0, 'M', {{familia_conta_corrente}}, NULL, pd.sequencial_produto, o.operacao,
           cce.codigo_empresa, o.id_linha_producao, NULL,
           1, cce.quantidade2, cce.quantidade,
           1, 0, 0, 0{{sem_contrato}}
      FROM orven_mat.v_conta_corrente_estoque cce
      JOIN orven_ven.conta_corrente_produto ccp ON ccp.conta_corrente_estoque = cce.sequencial_conta_corrente
      JOIN ordens o ON o.id_tabela_pcp = ccp.id_tabela_pcp
      JOIN orven_ven.produto pd ON pd.codigo_material = cce.codigo_material
                               AND pd.sequencial_produto = ccp.sequencial_produto{{condicoes_conta_corrente}}
       AND cce.operacao = 'E'
       AND o.origem = 'P'
       AND o.data_programacao BETWEEN :data_movimento AND CAST(:data_movimento_final AS timestamp) + interval '0.99999 day'
       AND CASE WHEN :id_linha_producao = 0 THEN true ELSE o.id_linha_producao = :id_linha_producao END
       AND CASE WHEN :codigo_empresa = 0 THEN cce.codigo_empresa IS NOT NULL ELSE cce.codigo_empresa = :codigo_empresa END
     ORDER BY cce.sequencial_material, pd.sequencial_produto){{sem_ordem}}
    UNION ALL
    -- grupos de rendimento padrao ('R') e de complemento ('D'): sem movimento
    SELECT CASE g.apuracao_rendimento WHEN 'R' THEN 1 ELSE 2 END, g.apuracao_rendimento, f.codigo_familia, f.descricao,
           g.id_grupo, {{produto_grupo_padrao}}, NULL, NULL, NULL, NULL,
           0, 0, 0,
           1, 0, 0, 0{{sem_contrato}}
      FROM orven_pcp.grupo g
      JOIN orven_pcp.familia f ON f.id_familia = g.id_familia
     WHERE g.apuracao_rendimento IN ('R', 'D')
       AND CASE WHEN :codigo_familia = 0 THEN f.codigo_familia IS NOT NULL ELSE f.codigo_familia = :codigo_familia END
           ) mv
     -- o produto primeiro: as linhas se distinguem logo na primeira chave
     GROUP BY mv.sequencial_produto, mv.codigo_familia, mv.operacao, mv.producao, mv.sobra_periodo, mv.sobra_anterior,
              mv.condenacao, mv.id_grupo, mv.ordena_grupo, mv.apuracao, mv.nome_familia{{agrupa_contrato}}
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
           coalesce(m.meta_ponderada, g.rendimento_padrao, 0) AS rendimento_padrao_grupo,{{chaves_contrato}}
           mv.codigo_empresa, mv.id_linha_producao, mv.numero_lote,
           mv.caixas, mv.pecas, mv.peso, mv.producao, mv.sobra_periodo, mv.sobra_anterior, mv.condenacao,
           mv.operacao IS NULL AS fora_das_ordens
      FROM movimentos mv
      JOIN operacoes ob ON ob.operacao = coalesce(mv.operacao, ob.operacao)
      LEFT JOIN orven_ven.produto pd ON pd.sequencial_produto = mv.sequencial_produto
      LEFT JOIN orven_pcp.grupo g ON g.id_grupo = coalesce(mv.id_grupo, pd.id_grupo)
      LEFT JOIN metas m ON m.id_grupo = g.id_grupo
     WHERE mv.apuracao IS NULL OR coalesce(g.apuracao_rendimento, 'P') = mv.apuracao
), pesagens_entrada AS (
    -- materia-prima da execucao, com a operacao e a familia do seu bloco
    SELECT m.id_ordem_producao, m.sequencial_produto, o.operacao, o.familia_corte AS codigo_familia,
           m.quantidade, m.peso_bruto, m.peso_retorno
      FROM pg_temp.materia_prima_execucao m
      JOIN orven_pcp.ordem_producao op ON op.id_ordem_producao = m.id_ordem_producao
      JOIN ordens o ON o.id_tabela_pcp = op.id_tabela_pcp
), {{entradas_produto}}, entradas_grupos AS (
    -- cada materia-prima conta uma vez por nivel: o seu peso e o mesmo em cada um dos seus grupos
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
), produtos AS MATERIALIZED (
    -- nivel w: por produto; calculado a parte, o plano que lhe junta a materia-prima sai mais barato
    SELECT mv.operacao_bloco, mv.tipo, mv.ordena_grupo, mv.grupo_pai, mv.apuracao_rendimento, mv.codigo_familia, mv.nome_familia,
           mv.id_grupo, mv.codigo_grupo, mv.grupo, mv.codigo_produto, mv.descricao_produto,
           mv.rendimento_padrao_produto, mv.rendimento_padrao_grupo,{{chaves_contrato}}
           max(mv.codigo_empresa) AS codigo_empresa,
           max(mv.id_linha_producao) AS id_linha_producao,
           max(mv.numero_lote) AS numero_lote,
           -- so de movimentos sem ordem (as pesagens de produto da listagem por contrato)
           bool_and(mv.fora_das_ordens) AS fora_das_ordens,
           -- producao mais sobra do periodo menos sobra anterior; e cada uma a parte
           sum(mv.caixas * (mv.producao + mv.sobra_periodo - mv.sobra_anterior)) AS caixas,
           sum(mv.pecas * (mv.producao + mv.sobra_periodo - mv.sobra_anterior)) AS pecas,
           sum(mv.peso * (mv.producao + mv.sobra_periodo - mv.sobra_anterior)) AS peso,
           sum(mv.caixas * mv.producao) AS caixas_produzidas,
           sum(mv.pecas * mv.producao) AS pecas_produzidas,
           sum(mv.peso * mv.producao) AS peso_produzidas,
           sum(mv.caixas * mv.sobra_periodo) AS caixas_sobra_periodo,
           sum(mv.pecas * mv.sobra_periodo) AS pecas_sobra_periodo,
           sum(mv.peso * mv.sobra_periodo) AS peso_sobra_periodo,
           sum(mv.caixas * mv.sobra_anterior) AS caixas_sobra_anterior,
           sum(mv.pecas * mv.sobra_anterior) AS pecas_sobra_anterior,
           sum(mv.peso * mv.sobra_anterior) AS peso_sobra_anterior,
           sum(mv.caixas * mv.condenacao) AS caixas_condenacao,
           sum(mv.pecas * mv.condenacao) AS pecas_condenacao,
           sum(mv.peso * mv.condenacao) AS peso_condenacao
      FROM movimentos_descritos mv
     GROUP BY mv.operacao_bloco, mv.tipo, mv.ordena_grupo, mv.grupo_pai, mv.apuracao_rendimento, mv.codigo_familia, mv.nome_familia,
              mv.id_grupo, mv.codigo_grupo, mv.grupo, mv.codigo_produto, mv.descricao_produto,
              mv.rendimento_padrao_produto, mv.rendimento_padrao_grupo{{agrupa_contrato}}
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
), rendimentos AS (
    -- niveis t a x3: todo total sobre linhas e tomado dentro do bloco da linha
    SELECT t.operacao_bloco, t.tipo, t.ordena_grupo, t.grupo_pai, t.apuracao_rendimento, t.codigo_familia, t.nome_familia,
           t.id_grupo, t.codigo_grupo_texto AS codigo_grupo, t.grupo, t.codigo_produto, t.descricao_produto,
           t.rendimento_padrao_produto, t.rendimento_padrao_grupo,{{colunas_contrato}}
           t.caixas, t.pecas, t.peso, t.caixas_produzidas, t.pecas_produzidas, t.peso_produzidas,
           t.caixas_sobra_periodo, t.pecas_sobra_periodo, t.peso_sobra_periodo,
           t.caixas_sobra_anterior, t.pecas_sobra_anterior, t.peso_sobra_anterior,
           t.caixas_condenacao, t.pecas_condenacao, t.peso_condenacao,
           t.codigo_empresa, t.id_linha_producao, t.numero_lote, t.fora_das_ordens,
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
           gp.descricao AS descricao_grupo_pai,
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
                              ORDER BY r.codigo_grupo COLLATE "C", r.descricao_produto COLLATE "C",{{desempate}}
                                       r.numero_lote, r.id_linha_producao) AS repeticao_grupo_pai,
           r.peso_total_producao / CASE WHEN sum(r.pecas) OVER bloco = 0 THEN 1 ELSE sum(r.pecas) OVER bloco END AS peso_medio_pc_ent_geral,
           round(CASE WHEN sum(r.caixas) OVER por_subgrupo = 0 THEN 0 ELSE sum(r.peso) OVER por_subgrupo / sum(r.caixas) OVER por_subgrupo END, 3) AS peso_medio_cx_grupo,
           round(CASE WHEN sum(r.caixas) OVER por_grupo_pai = 0 THEN 0 ELSE sum(r.peso) OVER por_grupo_pai / sum(r.caixas) OVER por_grupo_pai END, 3) AS peso_medio_cx_grupo_pai,
           round(CASE WHEN sum(r.caixas) OVER por_tipo = 0 THEN 0 ELSE sum(r.peso) OVER por_tipo / sum(r.caixas) OVER por_tipo END, 3) AS peso_medio_cx_tipo,
           round(CASE WHEN sum(r.caixas) OVER bloco = 0 THEN 0 ELSE r.peso_total_producao / sum(r.caixas) OVER bloco END, 3) AS peso_medio_cx_geral,
           -- subgrupos distintos do grupo pai
           dense_rank() OVER (por_grupo_pai ORDER BY r.codigo_grupo COLLATE "C")
             + dense_rank() OVER (por_grupo_pai ORDER BY r.codigo_grupo COLLATE "C" DESC) - 1 AS qtde_grupos
      FROM rendimentos r
      -- o grupo de codigo igual ao grupo pai (os codigos sao unicos)
      LEFT JOIN orven_pcp.grupo gp ON gp.codigo_grupo = r.grupo_pai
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

// What the cuts by export contract add to the cuts, each at its slot of cortesDaExecucao.
const char* const semOrdem = R"(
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
     WHERE pl.rendimento = 1 AND pl.sobra_producao = 0 {{lote_producao}}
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
     ORDER BY cce.sequencial_material, pd.sequencial_produto))";

// Gives each slot of cortesDaExecucao its text. contrato chooses between the listing by product
// and the one by export contract, while v brings the raw-material CTEs and the lot-type condition
// of the report variant. Both maps must name the same fourteen slots, because preenche throws for
// a slot without a piece and for a piece without a slot; a new slot needs an entry in each map,
// empty where it adds nothing. The branches of the UNION ALL are matched by position, so a column
// added to one branch has to be added to all of them.
Pecas pecasDoCorte(bool contrato, const Variante& v)
{
    // By product, the contract slots stay empty, so within a block a product's lots are summed
    // whatever sales order they belong to. Produced lots and leftovers count only if their stock
    // room belongs to the company of the lot type. Stock-account postings take the family of their
    // order, and NOT EXISTS drops those recorded in tabela_pcp_rendimento. The standard and
    // complement groups carry the group's own product, so their row can show a product code and
    // description although it has no movement.
    if (!contrato)
        return {
            {"chaves_contrato", ""},
            {"agrupa_contrato", ""},
            {"colunas_contrato", ""},
            {"contrato_do_lote", ""},
            {"juncao_contrato", ""},
            {"sem_contrato", ""},
            // a lot produced lies in a stock room of its lot type's company
            {"almoxarifado", R"(
       AND EXISTS (SELECT 1 FROM orven_mat.almoxarifado a
                    WHERE a.codigo_almoxarifado = le.codigo_almoxarifado AND a.codigo_empresa = pl.codigo_empresa))"},
            {"familia_conta_corrente", "o.familia_corte, o.nome_familia"},
            {"condicoes_conta_corrente", R"(
     WHERE CASE WHEN :codigo_familia = 0 THEN o.codigo_familia IS NOT NULL ELSE o.codigo_familia = :codigo_familia END
       -- lancamentos do fechamento da ordem nao contam
       AND NOT EXISTS (SELECT 1 FROM orven_pcp.tabela_pcp_rendimento tr
                        WHERE tr.sequencial_conta_corrente = cce.sequencial_conta_corrente))"},
            {"sem_ordem", ""},
            {"produto_grupo_padrao", "g.sequencial_produto"},
            {"desempate", ""},
            {"entradas_produto", v.entradasProduto},
            {"lote_producao", v.loteProducao},
        };
    // By contract, reference number and client join the grouping keys: a product sold under two
    // contracts gives rows of 60 kg and 40 kg instead of one of 100 kg. Only produced lots and
    // earlier leftovers can name a contract; the other branches add two NULLs to keep the columns
    // aligned. sem_ordem is filled by its own call to preenche, because slots inside a piece are
    // not looked for again and its lote_producao would stay unfilled. Its branches have no order,
    // so their operacao is NULL and movimentos_descritos repeats their rows in the block of every
    // operation.
    return {
        {"chaves_contrato", "\n           mv.numero_referencia_frigorifico, mv.cliente,"},
        {"agrupa_contrato", ", mv.numero_referencia_frigorifico, mv.cliente"},
        {"colunas_contrato", "\n           t.numero_referencia_frigorifico, t.cliente,"},
        // the contract of a produced lot, from its sales order
        {"contrato_do_lote", R"(,
           ov.numero_referencia_frigorifico,
           CASE WHEN c.codigo_cliente IS NOT NULL THEN concat(trim_scale(c.codigo_cliente), '-', c.razao_social) END AS cliente)"},
        {"juncao_contrato", R"(
      LEFT JOIN orven_ven.ordem_venda ov ON ov.id_ordem_venda = le.id_ordem_venda
      LEFT JOIN orven_fin.cliente c ON c.codigo_cliente = ov.codigo_cliente)"},
        {"sem_contrato", R"(,
           NULL::varchar AS numero_referencia_frigorifico, NULL::text AS cliente)"},
        {"almoxarifado", ""},
        // the family of the product's group, the posting's date too, and postings made at an order's
        // closing count
        {"familia_conta_corrente",
         "coalesce(fg.codigo_familia, 999), coalesce(fg.descricao, '(SEM FAMILIA)')"},
        {"condicoes_conta_corrente", R"(
      JOIN orven_pcp.grupo g ON g.id_grupo = pd.id_grupo
      JOIN orven_pcp.familia fg ON fg.id_familia = g.id_familia
     WHERE CASE WHEN :codigo_familia = 0 THEN fg.codigo_familia IS NOT NULL ELSE fg.codigo_familia = :codigo_familia END
       AND cce.data_saldo BETWEEN :data_movimento AND CAST(:data_movimento_final AS timestamp) + interval '0.99999 day')"},
        {"sem_ordem", preenche(semOrdem, {{"lote_producao", v.loteProducao}}).join(u'\n')},
        // the standard and complement groups carry no product
        {"produto_grupo_padrao", "NULL"},
        // rows of one product are numbered in the listing's order
        {"desempate", "\n                                       r.numero_referencia_frigorifico COLLATE "
                      "\"C\", r.cliente COLLATE \"C\", r.fora_das_ordens,"},
        {"entradas_produto", v.entradasProduto},
        {"lote_producao", v.loteProducao},
    };
}

// Q_Relatorio's slots for the columns that the variant adds up besides quantidade, caixas and peso.
Pecas somasDoRelatorio(const QStringList& somas)
{
    // The four slots start out empty because they must exist even when somas has no columns, as in
    // the standard variant; preenche would throw for a slot without a piece.
    Pecas pecas{
        {"somas_pesagens", ""}, {"somas_descritas", ""}, {"somas_produtos", ""}, {"somas_resultado", ""}};
    // A column has to pass through every level of the query: summed from the weighings, carried
    // along with the descriptions, summed again per product and returned. It keeps one name all
    // the way, which must be a column of the variant's pesagens_liquidas. The order of somas is
    // the order of the columns in the result.
    for (const QString& coluna : somas) {
        // arg replaces every %1, so peso_retorno becomes ", sum(peso_retorno) AS peso_retorno".
        // The comma comes first because the slot follows directly after the last fixed column; an
        // empty piece therefore leaves valid SQL behind.
        pecas["somas_pesagens"] += QStringLiteral(", sum(%1) AS %1").arg(coluna);
        pecas["somas_descritas"] += QStringLiteral(", s.") + coluna;
        // Summed a second time because produtos groups by descriptions, not identifiers: two
        // carcass qualities with the same description are two rows below and one row here. These
        // columns get no family or group totals, unlike peso and quantidade, which also have
        // window sums.
        pecas["somas_produtos"] += QStringLiteral(",\n           sum(%1) AS %1").arg(coluna);
        pecas["somas_resultado"] += QStringLiteral(", n.") + coluna;
    }
    return pecas;
}

// Level x4: the block's rows of the run's cuts.
const char* const cortesDoBloco = R"(SELECT x3.*,{{variacoes}},
       coalesce(x3.caixas, 0) + coalesce(x3.caixas_condenacao, 0) AS caixas_prod_cond,
       coalesce(x3.pecas, 0) + coalesce(x3.pecas_condenacao, 0) AS pecas_prod_cond,
       coalesce(x3.peso, 0) + coalesce(x3.peso_condenacao, 0) AS peso_prod_cond{{total_entrada_contrato}}
  FROM pg_temp.cortes_execucao x3
 WHERE x3.operacao_bloco = :OPERACAO AND x3.codigo_familia = :CODIGO_FAMILIA
 ORDER BY x3.codigo_familia, x3.tipo COLLATE "C", x3.ordena_grupo, x3.codigo_grupo COLLATE "C", x3.grupo_pai,
          {{ordem_produtos}})";

// Runs the statement that keeps a run's table for the session: drops an earlier run's, runs it with the
// memory it needs and, for a table that other statements join, gathers its statistics.
void calculaTabela(db::Query& execucao, const QString& tabela, bool estatisticas)
{
    // Everything runs on the query's own connection. A temporary table is visible only in the
    // session that made it, so a DROP or ANALYZE sent through another connection would not reach
    // the table this query creates.
    db::Database* banco = execucao.database();
    // CREATE TEMP TABLE fails if the name is already taken, so the table of an earlier run has to
    // go first; IF EXISTS covers the first run of a session. The pg_temp prefix keeps the DROP
    // from ever touching a permanent table of the same name.
    banco->exec(QStringLiteral("DROP TABLE IF EXISTS pg_temp.%1").arg(tabela));
    // Must be set before the statement is planned, since the planner weighs hashing against
    // sorting by this limit. PostgreSQL applies work_mem to each sort or hash, not to the
    // statement as a whole, so one run may use several times the amount; keep that in mind before
    // raising it.
    execucao.setServerSetting(QStringLiteral("work_mem"), QString::fromLatin1(memoriaDaExecucao));
    execucao.execSQL();
    // Autovacuum does not process temporary tables, so without this ANALYZE the planner would join
    // the table on default guesses. It has to come after the table is filled and before the first
    // statement that joins it.
    if (estatisticas)
        banco->exec(QStringLiteral("ANALYZE pg_temp.%1").arg(tabela));
}

} // namespace

// The standard variant uses the returns as the raw-material table has netted them, per lot read
// and per weighing. For a lot with 5 kg returned and weighings of 20, 30 and 4 kg, Q_Relatorio
// takes the net columns, 2 pieces and 40 kg, while the cuts take gross less returns, 3 pieces and
// 54 - 15 = 39 kg. The two parts of the report can therefore differ for the same lot, and the
// table keeps both sets of columns for that reason.
const Variante& variantePadrao()
{
    // The members are given by position: the CTEs that end in pesagens_liquidas, the extra columns
    // to sum, the CTEs that end in entradas_produto, and a condition on the types of produced
    // lots. Each CTE text starts with a name and ends with a closing parenthesis, because the
    // templates write the commas around it. Earlier CTEs inside a piece may have names of their
    // own, but the last must have the name and the columns that the template reads. The static
    // object is built on the first call, so the returned reference stays valid.
    static const Variante variante{
        R"(pesagens_liquidas AS (
    -- as pesagens que a devolucao do seu lote deixa com peso
    SELECT pe.id_familia, pe.operacao, pe.id_procedencia,
           pe.sequencial_produto, pe.id_qualidade_carcaca, pe.id_linha_abate_registro,
           pe.quantidade_liquida AS quantidade, pe.quantidade_liquida AS caixas, pe.peso_liquido AS peso
      FROM pesagens pe
     WHERE pe.quantidade_liquida > 0
))",
        {},
        R"(entradas_produto AS (
    -- pesos liquidos de zero ou menos contam
    SELECT pe.operacao, pe.sequencial_produto, pe.codigo_familia,
           sum(pe.quantidade) AS quantidade,
           sum(pe.peso_bruto) - coalesce(sum(pe.peso_retorno), 0) AS peso
      FROM pesagens_entrada pe
     GROUP BY pe.operacao, pe.sequencial_produto, pe.codigo_familia
))",
        "",
    };
    return variante;
}

// Text that creates ordens_execucao. It takes no parameters; the order numbers come from
// orven.clausula_in, which must already hold them under key 1. The family is joined with a LEFT
// JOIN, so an order without one is kept, with codigo_familia NULL, familia_corte 999 and a
// substitute name. The production line is an inner join, so an order without a matching line drops
// out of the whole run.
QStringList OrdensDaExecucao()
{
    // The text has no slots. Passing it through preenche splits it into lines, and would throw if
    // someone added a slot without giving it a piece.
    return preenche(ordensDaExecucao, {});
}

// Text that creates materia_prima_execucao; ordens_execucao must exist when it runs. A filter
// parameter of 0 means all. With :codigo_familia = 0, an order without a family enters the table,
// because the cuts count its raw material under family 999, but its do_relatorio is false and
// Q_Relatorio skips it. With :quebraLinhaProducao = 1 the slaughter line is one of the keys; with
// any other value it is NULL and the lines fall together in one row.
QStringList MateriaPrimaDaExecucao()
{
    // Traced for a lot with 5 kg returned and weighings of 20, 30 and 4 kg: lotes_lidos has 3
    // pieces, 54 kg and a lightest weighing of 4. lidas charges 5 * 3 = 15 kg and, as 4 <= 5, sets
    // tem_zeradas. liquidas gives 3 pieces and 39 kg, then a correcting row for the weighing left
    // at -1 kg: minus 1 piece, plus 1 kg. somadas arrives at 2 pieces and 40 kg, which is 15 + 25.
    // The correcting row holds 0 or NULL in the gross columns, so those sums do not move.
    return preenche(materiaPrimaDaExecucao, {});
}

// Creates the two tables that the later statements share. The caller must have given the query its
// database, the text of MateriaPrimaDaExecucao and its parameters, and must have stored the order
// numbers, since none of that happens here. The argument hides the text constant of the same name
// in this file, so inside this function the name means the query.
void CalculaMateriaPrima(db::Query& materiaPrimaDaExecucao)
{
    // A local query is enough for the orders, as their text has no parameters to be set from
    // outside. It ends with this function, while the table it made stays in the session.
    db::Query ordens;
    // The orders must be created on the connection of the raw-material query, or that query would
    // not find pg_temp.ordens_execucao.
    ordens.setDatabase(materiaPrimaDaExecucao.database());
    ordens.setSql(OrdensDaExecucao());
    // The orders come first because the raw material joins them twice: to choose the entries, and
    // at the end to work out do_relatorio.
    calculaTabela(ordens, QStringLiteral("ordens_execucao"), true);
    // Must finish before Q_Relatorio opens or the cuts are calculated. The rows and their
    // do_relatorio marks are fixed when the table is made, so new orders or filters call for both
    // tables again.
    calculaTabela(materiaPrimaDaExecucao, QStringLiteral("materia_prima_execucao"), true);
}

// The main query, one row per product, classification and the other descriptive keys. Yields are
// shares of the weight of the process type and family: 300 kg out of 1200 kg gives round(300 * 100
// / 1200, 3) = 25. Origin and slaughter line do not split that total. Window sums over the grouped
// rows put the total on every row as PESO_TOTAL, which AbreSubRelatorio passes on to the cuts. A
// quantity of 0 is replaced by 1 as divisor and a total weight of 0 gives a yield of 0, so no row
// fails on a division.
QStringList Q_Relatorio(const Variante& variante)
{
    Pecas pecas = somasDoRelatorio(variante.somas);
    // emplace leaves an entry that already exists untouched, so these two names must stay
    // different from the four that somasDoRelatorio has put in the map.
    pecas.emplace("pesagens_liquidas", variante.pesagensLiquidas);
    pecas.emplace("parametros_cabecalho", parametrosCabecalho);
    // In the filled text, group, quality and slaughter line are outer joins, so weighings without
    // them still count, with NULL or a substitute text; family, product and origin are inner joins
    // and must exist. The text keys of the ORDER BY use COLLATE "C", so the order of the rows does
    // not depend on the locale of the server.
    return preenche(relatorio, pecas);
}

// The header values as a statement of their own. Without a FROM clause it returns one row even
// when the filters leave Q_Relatorio with none, so the header still has its values. Company and
// mother order give a fixed text for 0 and otherwise a subquery, which is NULL if the code is not
// found. trim_scale removes trailing zeros, so a code stored as 5.00 prints as 5. The user is
// session_user, the login of the database connection.
QStringList ParametrosCabecalho()
{
    // The shared constant is only a select list, without SELECT, so that Q_Relatorio can place it
    // among its own columns. A column added to it shows up in both queries.
    return preenche(QStringLiteral("SELECT {{parametros_cabecalho}}"),
                    {{"parametros_cabecalho", parametrosCabecalho}});
}

// Text that fills cortes_execucao for the listing by product. Each movement has one of four
// markers set to 1, and the product level uses them as signs: 100 kg produced, 20 kg left over in
// the period and 15 kg of earlier leftovers give 100 + 20 - 15 = 105 kg. Condemned movements have
// the other three markers at 0, so their weight stays out of PESO and appears only in the
// condenacao columns. Both earlier tables must exist, since orders and raw material are read from
// them.
QStringList CortesDaExecucao(const Variante& variante)
{
    // A cut's yield is its weight over raw material. With 150 kg cut, 1000 kg of raw material in
    // its group and 1500 kg in its family, rendimento_corte is 15 and rendimento_total 10; a group
    // without raw material of its own falls back to the family. Rows of type PRODUTO take the
    // first as rendimento, the others the second, and groups marked 'R' take their standard for
    // both. A raw material may belong to several groups, so DISTINCT counts it once per parent
    // group and type, and the family total is summed before groups are joined.
    return preenche(cortesDaExecucao, pecasDoCorte(false, variante));
}

// The same statement with the contract pieces. It fills the same table, cortes_execucao, so a
// session holds one listing or the other, and the block query opened on it has to be the matching
// one. In both forms qtde_grupos counts the distinct subgroups of a parent group as the rank from
// the front plus the rank from the back minus 1: the second of three gives 2 + 2 - 1 = 3.
// PostgreSQL does not accept DISTINCT in a window count, hence the two ranks.
QStringList CortesDaExecucaoContrato(const Variante& variante)
{
    // Targets are weighted by weight in both forms. For a standard of 12 and a cut of 150 kg in a
    // subgroup of 600 kg, :METODO_RENDIMENTO_PONDERADO = 0 gives 12 * 150 / 600 = 3; another value
    // divides by the weight of the parent group instead. The product's variation is yield less
    // target, so a yield of 15 gives 12, and it is NULL where the target is 0. Groups marked 'R'
    // and 'D' have a weighted target of 0, so they add nothing to the targets summed for their
    // type.
    return preenche(cortesDaExecucao, pecasDoCorte(true, variante));
}

// Works out the cuts of all blocks in one statement, so that opening a block only has to pick
// rows. The query must carry one of the two cuts texts with its parameters set, on the connection
// where CalculaMateriaPrima has run. It has to run before the first AbreSubRelatorio, and again
// whenever the orders, the filters or the kind of listing change. As in CalculaMateriaPrima, the
// argument hides the text constant of the same name.
void CalculaCortes(db::Query& cortesDaExecucao)
{
    // read block by block, a scan of a few hundred rows each
    calculaTabela(cortesDaExecucao, QStringLiteral("cortes_execucao"), false);
}

// The cuts of one block for the listing by product. Variations in kg are taken on the raw material
// of the block: :peso_total is PESO_TOTAL of the main row, so a variation of 12 points on 1500 kg
// gives 12 / 100 * 1500 = 180 kg. The four levels, from product to type, use the same base, which
// makes their kg figures comparable with each other.
QStringList Q_SubRelatorio()
{
    // The product order comes after the fixed keys for type and group, so it only arranges
    // products inside a group. :ordena_por = 'C' sorts by code and anything else by description,
    // which also settles equal codes. The code is compared as text, so 10 comes before 9. The
    // template writes the commas around the variations, while the slot for the contract total
    // brings its own, because it may be empty.
    return preenche(
        cortesDoBloco,
        {
            {"variacoes", R"(
       x3.variacao_produto_percentual / 100 * :peso_total AS variacao_produto_kg,
       x3.variacao_grupo_percentual / 100 * :peso_total AS variacao_grupo_kg,
       x3.variacao_grupo_pai_percentual / 100 * :peso_total AS variacao_grupo_pai_kg,
       x3.variacao_tipo_percentual / 100 * :peso_total AS variacao_tipo_kg)"},
            {"total_entrada_contrato", ""},
            {"ordem_produtos",
             R"(CASE WHEN :ordena_por = 'C' THEN x3.codigo_produto ELSE x3.descricao_produto END COLLATE "C",
          x3.descricao_produto COLLATE "C")"},
        });
}

// The cuts of one block for the listing by contract. Here each level's variation is taken on that
// level's own weight: 12 points on a row of 150 kg give 18 kg, and the subgroup, parent group and
// type use their own totals. The text has neither :peso_total nor :ordena_por; products go by
// description. It reads the contract columns, so it works only on a table filled from
// CortesDaExecucaoContrato.
QStringList Q_SubRelatorioContrato()
{
    // The order relies on PostgreSQL placing NULL last and false before true in ascending order:
    // that puts rows without a contract at the end and rows of orders ahead of those without one.
    // In the extra total, coalesce stands in for a family that has no raw material in the block,
    // where the outer join leaves peso_total_ent NULL; without it the sum would be NULL as well.
    return preenche(cortesDoBloco, {
                                       {"variacoes", R"(
       x3.variacao_produto_percentual / 100 * x3.peso AS variacao_produto_kg,
       x3.variacao_grupo_percentual / 100 * x3.peso_total_grupo AS variacao_grupo_kg,
       x3.variacao_grupo_pai_percentual / 100 * x3.peso_total_grupo_pai AS variacao_grupo_pai_kg,
       x3.variacao_tipo_percentual / 100 * x3.peso_total_tipo AS variacao_tipo_kg)"},
                                       {"total_entrada_contrato", R"(,
       coalesce(x3.peso_total_ent, 0) + coalesce(x3.peso_condenacao, 0) AS peso_prod_cond_total_ent)"},
                                       {"ordem_produtos", R"(x3.descricao_produto COLLATE "C",
          -- um produto vendido por varios contratos sai sempre na mesma ordem, os sem contrato por ultimo,
          -- e a producao das ordens antes das suas pesagens sem ordem
          x3.numero_referencia_frigorifico COLLATE "C", x3.cliente COLLATE "C", x3.fora_das_ordens)"},
                                   });
}

// Opens the cuts for the block of the main query's current row, so that query must be open and
// standing on the row meant, and CalculaCortes must have run on the same connection. It serves
// both listings. Only the values that change from block to block are set here; :ordena_por is left
// to the caller. An operation and family without cuts give an open but empty query. The argument
// relatorio hides the text constant of the same name.
void AbreSubRelatorio(db::Query& subRelatorio, const db::DataSet& relatorio)
{
    // The query may still be open on an earlier block, so it is closed before its parameters
    // change and runs again with the new ones at the end.
    subRelatorio.close();
    subRelatorio.prepare();
    // The family is that of the row, not the window's filter: the block query compares with = and
    // has no case for 0, so a 0 would look for a family numbered 0 instead of all. Decimal text
    // avoids the detour through a binary double, which cannot hold every decimal value exactly.
    subRelatorio.paramByName("CODIGO_FAMILIA")
        .setAsDecimalText(relatorio.fieldByName("CODIGO_FAMILIA").asDecimalText());
    // The code from OPERACAO, such as P or R, and not the printed text of TIPO_PROCESSO, because
    // operacao_bloco holds the code.
    subRelatorio.paramByName("OPERACAO").setAsString(relatorio.fieldByName("OPERACAO").asString());
    // Only the listing by product has this parameter. It is therefore looked up with findParam and
    // skipped when absent, while the two parameters above occur in both texts and are fetched by
    // paramByName.
    if (db::Param* pesoTotal = subRelatorio.findParam("peso_total"))
        pesoTotal->setAsDecimalText(relatorio.fieldByName("PESO_TOTAL").asDecimalText());
    subRelatorio.open();
}

} // namespace U_RRendimentoDesossaSQL
