-- A large deboning plant for the yield query benchmark: 20 families, 2,000 orders in February and
-- March 2024, 200,000 raw-material weighings, produced lots, leftovers, returns, condemnations, stock
-- postings and contracts. Run on an empty database made from the schema. The setting planta.escala
-- (default 1) multiplies the orders, the lots, the slaughter records and the weighings: 10 gives a plant
-- of 20,000 orders and 2,000,000 weighings, a year's worth or a larger plant.
CREATE FUNCTION pg_temp.escala() RETURNS integer LANGUAGE sql STABLE
    AS $$ SELECT coalesce(nullif(current_setting('planta.escala', true), ''), '1')::integer $$;
INSERT INTO orven_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Modelo');
INSERT INTO orven.empresas_permitidas VALUES (1);
INSERT INTO orven_pcp.parametros (id_parametros, codigo_empresa, metodo_rendimento_ponderado) VALUES (1, 1, 0);
INSERT INTO orven_pcp.linha_producao VALUES (10, 'Desossa', 1, 'D');
INSERT INTO orven_pcp.procedencia VALUES (1, 'Própria'), (2, 'Terceiros');
INSERT INTO orven_pec.qualidade_carcaca VALUES (1, 'Boa'), (2, 'Regular');
INSERT INTO orven_pec.linha_abate VALUES (1, 'Linha A'), (2, 'Linha B');
INSERT INTO orven_pec.registro_abate SELECT r, 1 + r % 2 FROM generate_series(1, 1000 * pg_temp.escala()) r;
INSERT INTO orven_mat.almoxarifado VALUES (1, 1, 'Câmara');
INSERT INTO orven_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, operacao) VALUES (1, 'Entrada', 'E');
INSERT INTO orven_pcp.parametro_lote (id_parametro_lote, numero_lote, descricao, codigo_empresa, origem, rendimento,
                                      sobra_producao) VALUES
    (1, 1, 'Corte', 1, 'P', 1, 0), (2, 2, 'Sobra', 1, 'P', 1, 1), (3, 3, 'Matéria-prima', 1, 'E', 0, 0);
INSERT INTO orven_fin.cliente VALUES (1, 'Importadora');
INSERT INTO orven_ven.ordem_venda VALUES (1, 1, 1, 'EXP-1');

INSERT INTO orven_pcp.familia (id_familia, codigo_familia, descricao)
    SELECT f, f, 'Família ' || f FROM generate_series(1, 20) f;
-- Per family f: parent codes 10f+1..10f+3 with two 'P' subgroups each, a by-product, an 'R', a 'D'
-- and an 'M' group (group id = 100f + k).
INSERT INTO orven_pcp.grupo (id_grupo, id_familia, codigo_grupo, descricao, tipo_grupo, apuracao_rendimento,
                             rendimento_padrao, codigo_tipo_movimentacao)
    SELECT 100 * f + k, f,
           CASE WHEN k <= 6 THEN 10 * f + (k + 1) / 2 + 0.1 * (2 - k % 2) ELSE 10 * f + k - 3 END,
           'Grupo ' || k, CASE WHEN k <= 6 THEN 'P' ELSE 'S' END,
           (ARRAY['P', 'P', 'P', 'P', 'P', 'P', 'P', 'R', 'D', 'M'])[k], 5 + k, 1
      FROM generate_series(1, 20) f, generate_series(1, 10) k;
-- Raw materials 1000f + 1..2; one cut per group 1000f + 100 + k (material of the same number).
INSERT INTO orven_ven.produto (sequencial_produto, codigo_produto, descricao, id_grupo)
    SELECT 1000 * f + r, (1000 * f + r)::text, 'Matéria-prima ' || f || '/' || r, NULL
      FROM generate_series(1, 20) f, generate_series(1, 2) r;
INSERT INTO orven_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, id_grupo,
                               rendimento_padrao, rendimento_reprocesso)
    SELECT 1000 * f + 100 + k, (1000 * f + 100 + k)::text, 'Corte ' || f || '/' || k, 1000 * f + 100 + k,
           100 * f + k, 3 + k, 4 + k
      FROM generate_series(1, 20) f, generate_series(1, 10) k WHERE k <> 8 AND k <> 9;
INSERT INTO orven_pcp.grupo_materia_prima
    SELECT row_number() OVER (), 100 * f + k, 1000 * f + r, NULL
      FROM generate_series(1, 20) f, generate_series(1, 7) k, generate_series(1, 2) r;
INSERT INTO orven_pcp.meta_rendimento_ponderada SELECT 100 * f + 1, 7.5 FROM generate_series(1, 20) f;

-- Orders 1..2000 (times the scale): family 1 + o % 20, one entry each, every tenth a reprocessing.
INSERT INTO orven_pcp.tabela_pcp (id_tabela_pcp, descricao, data_programacao, id_linha_producao, id_familia, operacao)
    SELECT o, 'OP ' || o, timestamp '2024-02-01' + (o % 60) * interval '1 day', 10, 1 + o % 20,
           CASE WHEN o % 10 = 0 THEN 'R' ELSE 'P' END
      FROM generate_series(1, 2000 * pg_temp.escala()) o;
INSERT INTO orven_pcp.ordem_producao SELECT o, o, 1 + o % 2, NULL FROM generate_series(1, 2000 * pg_temp.escala()) o;

-- Raw entry lots 1..20000 (times the scale; ten weighings each), a leftover lot every 50th; returns on
-- every 20th lot.
INSERT INTO orven_pcp.lote_entrada (id_lote_entrada, sequencial_produto, id_parametro_lote, quantidade, peso)
    SELECT l, 1000 * (1 + (l / 10) % 20) + 1 + l % 2, CASE WHEN l % 50 = 0 THEN 2 ELSE 3 END, 1, 100
      FROM generate_series(1, 20000 * pg_temp.escala()) l;
INSERT INTO orven_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, id_parametro_lote,
                                       id_lote_entrada, id_qualidade_carcaca, id_registro_abate, peso)
    SELECT w, 1 + w % (2000 * pg_temp.escala()), 1000 * (1 + (1 + w % (2000 * pg_temp.escala())) % 20) + 1 + w % 2, 3,
           1 + w % (20000 * pg_temp.escala()), 1 + w % 2,
           CASE WHEN w % 3 = 0 THEN NULL ELSE 1 + w % (1000 * pg_temp.escala()) END, 80 + w % 60
      FROM generate_series(1, 200000 * pg_temp.escala()) w;
INSERT INTO orven_pec.entrada_desossa_retorno (id_entrada_desossa_retorno, id_ordem_producao, id_lote_entrada_lido,
                                               peso_retorno, qtde_pecas_retorno)
    SELECT l, 1 + l % (2000 * pg_temp.escala()), l, 5, 1 FROM generate_series(20, 20000 * pg_temp.escala(), 20) l;

-- Produced lots: 20 per order over the family's cuts, a leftover every 25th, a contract every 7th.
INSERT INTO orven_pcp.lote_entrada (id_lote_entrada, sequencial_produto, id_parametro_lote, id_tabela_pcp,
                                    codigo_almoxarifado, id_ordem_venda, quantidade, peso)
    SELECT 100000 * pg_temp.escala() + 20 * o + k, 1000 * (1 + o % 20) + 100 + 1 + k % 7, CASE WHEN k = 0 AND o % 25 = 0 THEN 2 ELSE 1 END,
           o, 1, CASE WHEN k % 7 = 0 THEN 1 END, 1 + k % 3, 10 + k
      FROM generate_series(1, 2000 * pg_temp.escala()) o, generate_series(0, 19) k;
INSERT INTO orven_pcp.movimento_condenacao
    SELECT o, o, 1000 * (1 + o % 20) + 101, timestamp '2024-02-01' + (o % 60) * interval '1 day', 1, 2
      FROM generate_series(1, 2000 * pg_temp.escala()) o;
-- Manual-entry postings of the 'M' group's cut, tied to each order.
INSERT INTO orven_mat.conta_corrente_estoque (sequencial_conta_corrente, sequencial_material, codigo_material,
                                              codigo_empresa, codigo_tipo_movimentacao, operacao, data_saldo,
                                              quantidade, quantidade2)
    SELECT o, o, 1000 * (1 + o % 20) + 110, 1, 1, 'E', timestamp '2024-02-01' + (o % 60) * interval '1 day', 4, 2
      FROM generate_series(1, 2000 * pg_temp.escala()) o;
INSERT INTO orven_ven.conta_corrente_produto SELECT o, o, o, 1000 * (1 + o % 20) + 110 FROM generate_series(1, 2000 * pg_temp.escala()) o;
-- A plant in use has had its statistics gathered by autovacuum, the clause list included, which then
-- holds the orders of an earlier run by another session (this one, which ends here).
INSERT INTO orven.clausula_in (chave, numero)
    SELECT 1, id_tabela_pcp FROM orven_pcp.tabela_pcp WHERE data_programacao < '2024-03-01';
ANALYZE orven_fis.empresa, orven.empresas_permitidas, orven_pcp.parametros, orven_pcp.linha_producao,
        orven_pcp.procedencia, orven_pec.qualidade_carcaca, orven_pec.linha_abate, orven_pec.registro_abate,
        orven_mat.almoxarifado, orven_pcp.parametro_lote, orven_fin.cliente, orven_ven.ordem_venda,
        orven_pcp.familia, orven_pcp.grupo, orven_ven.produto, orven_pcp.grupo_materia_prima,
        orven_pcp.meta_rendimento_ponderada, orven_pcp.tabela_pcp, orven_pcp.ordem_producao,
        orven_pcp.lote_entrada, orven_pec.pesagem_desossa, orven_pec.entrada_desossa_retorno,
        orven_pcp.movimento_condenacao, orven_mat.conta_corrente_estoque, orven_ven.conta_corrente_produto,
        orven_sessao.clausula_in;
