-- What deboning produced: boxes of cuts, leftovers kept for the next order, condemned cuts, bones
-- posted straight to stock and product weighings outside the orders.

-- Raw material of each order, gross, before any output is recorded.
CREATE TEMP TABLE materia_prima_ordem ON COMMIT DROP AS
SELECT o.id_tabela_pcp, sum(p.peso) AS peso
  FROM orven_pec.pesagem_desossa p
  JOIN orven_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao
 GROUP BY o.id_tabela_pcp;

-- Boxes of cuts: every product of the family's production groups, in one to three boxes, near its
-- target yield (the reprocessing yield outside production). Cuts of November's primary groups go
-- to the export contracts.
INSERT INTO orven_pcp.lote_entrada (id_lote_entrada, sequencial_produto, id_parametro_lote, id_tabela_pcp,
                                    codigo_almoxarifado, id_ordem_venda, quantidade, peso)
SELECT 1000000 + row_number() OVER (ORDER BY t.id_tabela_pcp, pr.sequencial_produto, caixa),
       pr.sequencial_produto,
       lote.id_parametro_lote,
       t.id_tabela_pcp,
       a.codigo_almoxarifado,
       CASE WHEN t.data_programacao >= '2026-11-01' AND g.id_grupo = 1 THEN 1
            WHEN t.data_programacao >= '2026-11-01' AND g.id_grupo = 10 THEN 2 END,
       1 + (t.id_tabela_pcp + pr.sequencial_produto + caixa) % 4,
       round(mp.peso
             * CASE t.operacao WHEN 'P' THEN pr.rendimento_padrao ELSE pr.rendimento_reprocesso END / 100
             * (0.94 + (t.id_tabela_pcp * 7 + pr.sequencial_produto) % 11 * 0.01)
             / (1 + (t.id_tabela_pcp + pr.sequencial_produto) % 3), 3)
  FROM orven_pcp.tabela_pcp t
  JOIN materia_prima_ordem mp ON mp.id_tabela_pcp = t.id_tabela_pcp
  JOIN orven_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
  JOIN orven_pcp.grupo g ON g.id_familia = t.id_familia AND g.apuracao_rendimento = 'P'
  JOIN orven_ven.produto pr ON pr.id_grupo = g.id_grupo
  JOIN orven_pcp.parametro_lote lote
    ON lote.codigo_empresa = l.codigo_empresa AND lote.origem = 'P' AND lote.sobra_producao = 0
   AND lote.retorno_materia_prima = 0 AND lote.operacao = t.operacao
  JOIN orven_mat.almoxarifado a
    ON a.codigo_empresa = l.codigo_empresa AND a.descricao = 'CÂMARA DE PRODUTO ACABADO'
 CROSS JOIN LATERAL generate_series(1, 1 + (t.id_tabela_pcp + pr.sequencial_produto) % 3) caixa;

-- Leftovers: every third production order of the deboning lines (and September's order 100)
-- keeps a box of COXÃO MOLE or ACÉM for the next order of its line, which reads it at its scale.
INSERT INTO orven_pcp.lote_entrada (id_lote_entrada, sequencial_produto, id_parametro_lote, id_tabela_pcp,
                                    codigo_almoxarifado, id_ordem_venda, quantidade, peso)
SELECT 3000000 + id_tabela_pcp,
       CASE id_linha_producao WHEN 1 THEN 106 ELSE 201 END,
       2,
       id_tabela_pcp,
       1,
       NULL,
       3,
       18.4 + id_tabela_pcp % 5
  FROM orven_pcp.tabela_pcp
 WHERE id_linha_producao IN (1, 2) AND operacao = 'P' AND id_tabela_pcp % 100 % 3 = 0
   AND id_tabela_pcp % 100 BETWEEN 1 AND 20
    OR id_tabela_pcp = 100;

INSERT INTO orven_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, id_parametro_lote,
                                       id_lote_entrada, id_qualidade_carcaca, id_registro_abate, peso)
SELECT ((le.id_tabela_pcp + 1) * 10 + 1) * 100 + 50, (le.id_tabela_pcp + 1) * 10 + 1, le.sequencial_produto, 1,
       le.id_lote_entrada, NULL, NULL, le.peso
  FROM orven_pcp.lote_entrada le
 WHERE le.id_parametro_lote = 2;

-- Condemned cuts in every fourth production order of the deboning lines.
INSERT INTO orven_pcp.movimento_condenacao (id_movimento_condenacao, id_tabela_pcp, sequencial_produto,
                                            data_movimento, quantidade, peso)
SELECT id_tabela_pcp,
       id_tabela_pcp,
       CASE id_linha_producao WHEN 1 THEN 110 ELSE 204 END,
       data_programacao + interval '8 hours',
       1 + id_tabela_pcp % 2,
       4.2 + id_tabela_pcp % 3 * 1.1
  FROM orven_pcp.tabela_pcp
 WHERE id_linha_producao IN (1, 2) AND operacao = 'P' AND id_tabela_pcp % 100 % 4 = 1;

-- Bones go to stock by posting, not by box: one posting per order of the deboning lines of
-- company 1, tied to the order; every fifth production order adds a posting at its closing.
INSERT INTO orven_mat.conta_corrente_estoque (sequencial_conta_corrente, sequencial_material, codigo_material,
                                              codigo_empresa, codigo_tipo_movimentacao, operacao, data_saldo,
                                              quantidade, quantidade2)
SELECT t.id_tabela_pcp * 10 + 1, t.id_tabela_pcp * 10 + 1, pr.codigo_material, 1, 7, 'E',
       t.data_programacao + interval '14 hours',
       round(mp.peso * 0.16 * (0.95 + t.id_tabela_pcp % 7 * 0.01), 3),
       8 + t.id_tabela_pcp % 5
  FROM orven_pcp.tabela_pcp t
  JOIN materia_prima_ordem mp ON mp.id_tabela_pcp = t.id_tabela_pcp
  JOIN orven_ven.produto pr ON pr.sequencial_produto = CASE t.id_linha_producao WHEN 1 THEN 113 ELSE 210 END
 WHERE t.id_linha_producao IN (1, 2)
UNION ALL
SELECT t.id_tabela_pcp * 10 + 2, t.id_tabela_pcp * 10 + 2, pr.codigo_material, 1, 7, 'E',
       t.data_programacao + interval '20 hours',
       3.5 + t.id_tabela_pcp % 3,
       1
  FROM orven_pcp.tabela_pcp t
  JOIN orven_ven.produto pr ON pr.sequencial_produto = CASE t.id_linha_producao WHEN 1 THEN 113 ELSE 210 END
 WHERE t.id_linha_producao IN (1, 2) AND t.operacao = 'P' AND t.id_tabela_pcp % 100 % 5 = 0;

INSERT INTO orven_ven.conta_corrente_produto (id_conta_corrente_produto, conta_corrente_estoque, id_tabela_pcp,
                                              sequencial_produto)
SELECT c.sequencial_conta_corrente, c.sequencial_conta_corrente, div(c.sequencial_conta_corrente, 10),
       pr.sequencial_produto
  FROM orven_mat.conta_corrente_estoque c
  JOIN orven_ven.produto pr ON pr.codigo_material = c.codigo_material;

INSERT INTO orven_pcp.tabela_pcp_rendimento (id_tabela_pcp_rendimento, id_tabela_pcp, sequencial_conta_corrente)
SELECT div(sequencial_conta_corrente, 10), div(sequencial_conta_corrente, 10), sequencial_conta_corrente
  FROM orven_mat.conta_corrente_estoque
 WHERE sequencial_conta_corrente % 10 = 2;

-- Bones weighed into stock without an order.
INSERT INTO orven_mat.conta_corrente_estoque (sequencial_conta_corrente, sequencial_material, codigo_material,
                                              codigo_empresa, codigo_tipo_movimentacao, operacao, data_saldo,
                                              quantidade, quantidade2) VALUES
    (900001, 900001, 7113, 1, 7, 'E', '2026-10-10 16:00', 45.2, 4),
    (900002, 900002, 7113, 1, 7, 'E', '2026-10-31 16:00', 38.7, 3),
    (900003, 900003, 7113, 1, 7, 'E', '2026-11-20 16:00', 51.0, 5);

-- Trimmings weighed outside the deboning orders.
INSERT INTO orven_pcp.pesagem_produto (id_pesagem_produto, sequencial_produto, id_parametro_lote, codigo_empresa,
                                       id_linha_producao, data_movimento, quantidade_pecas, peso)
SELECT n, 111, 1, 1, 1, timestamp '2026-10-05 10:00' + (n - 1) * interval '7 days', 1, 22.5 + n
  FROM generate_series(1, 8) n
UNION ALL
SELECT 8 + n, 209, 1, 1, NULL, timestamp '2026-10-08 10:00' + (n - 1) * interval '20 days', 1, 18.25 + n
  FROM generate_series(1, 3) n;
