-- Production lines and the production orders of October and November 2026.
--
-- Order ids tell their line: 101-120 and 201-220 are the production orders ('P') of the two
-- deboning lines, every third day; 131, 132, 231 reprocessing ('R'); 141, 241 reclassification
-- ('C'); 301-306 the offal line; 401-404 company 2. Order 100 (September) only leaves a leftover
-- that order 101 uses.

INSERT INTO orven_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES
    (1, 'DESOSSA BOVINOS', 1, 'D'),
    (2, 'DESOSSA DIANTEIRO', 1, 'D'),
    (3, 'MIÚDOS BOVINOS', 1, 'M'),
    (4, 'DESOSSA BOVINOS', 2, 'D');

INSERT INTO orven_pcp.procedencia (id_procedencia, descricao) VALUES
    (1, 'ABATE PRÓPRIO'),
    (2, 'COMPRA DE TERCEIROS');

-- Mother orders: one per line and fortnight, named after their first day.
INSERT INTO orven_pcp.tabela_pcp_mae (id_tabela_pcp_mae, descricao, data_programacao, id_linha_producao)
SELECT linha * 10 + q,
       concat('PROGRAMAÇÃO ', l.descricao, ' ', to_char(dia, 'DD/MM/YYYY')),
       dia,
       linha
  FROM generate_series(1, 2) linha
  JOIN orven_pcp.linha_producao l ON l.id_linha_producao = linha
 CROSS JOIN generate_series(1, 4) q
 CROSS JOIN LATERAL (SELECT timestamp '2026-10-01' + ((q - 1) * 15 + linha - 1) * interval '1 day' AS dia) d;

-- Production orders of the two deboning lines: every fifth order has no mother order.
INSERT INTO orven_pcp.tabela_pcp (id_tabela_pcp, descricao, data_programacao, id_linha_producao, id_familia,
                                  id_tabela_pcp_mae, operacao, origem)
SELECT linha * 100 + n,
       concat(f.descricao, ' ', to_char(dia, 'DD/MM/YYYY')),
       dia,
       linha,
       linha,
       CASE WHEN n % 5 <> 0 THEN linha * 10 + (n - 1) / 5 + 1 END,
       'P',
       'P'
  FROM generate_series(1, 2) linha
  JOIN orven_pcp.familia f ON f.id_familia = linha
 CROSS JOIN generate_series(1, 20) n
 CROSS JOIN LATERAL (SELECT timestamp '2026-10-01' + ((n - 1) * 3 + linha - 1) * interval '1 day' AS dia) d;

INSERT INTO orven_pcp.tabela_pcp (id_tabela_pcp, descricao, data_programacao, id_linha_producao, id_familia,
                                  id_tabela_pcp_mae, operacao, origem) VALUES
    (100, 'DESOSSA TRASEIRO 28/09/2026', '2026-09-28', 1, 1, NULL, 'P', 'P'),
    (131, 'REPROCESSO TRASEIRO 15/10/2026', '2026-10-15', 1, 1, NULL, 'R', 'P'),
    (132, 'REPROCESSO TRASEIRO 12/11/2026', '2026-11-12', 1, 1, NULL, 'R', 'P'),
    (231, 'REPROCESSO DIANTEIRO 05/11/2026', '2026-11-05', 2, 2, NULL, 'R', 'P'),
    (141, 'RECLASSIFICAÇÃO TRASEIRO 22/10/2026', '2026-10-22', 1, 1, NULL, 'C', 'P'),
    (241, 'RECLASSIFICAÇÃO DIANTEIRO 19/11/2026', '2026-11-19', 2, 2, NULL, 'C', 'P');

INSERT INTO orven_pcp.tabela_pcp (id_tabela_pcp, descricao, data_programacao, id_linha_producao, id_familia,
                                  id_tabela_pcp_mae, operacao, origem)
SELECT 300 + n, concat('MIÚDOS ', to_char(dia, 'DD/MM/YYYY')), dia, 3, 3, NULL::numeric, 'P', 'P'
  FROM generate_series(1, 6) n
 CROSS JOIN LATERAL (SELECT timestamp '2026-10-03' + (n - 1) * interval '10 days' AS dia) d
UNION ALL
SELECT 400 + n, concat('DESOSSA TRASEIRO ', to_char(dia, 'DD/MM/YYYY')), dia, 4, 1, NULL, 'P', 'P'
  FROM generate_series(1, 4) n
 CROSS JOIN LATERAL (SELECT timestamp '2026-10-05' + (n - 1) * interval '15 days' AS dia) d;

-- Physical receptions of bought quarters.
INSERT INTO orven_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, data_recepcao,
                                        numero_nota_entrada)
SELECT id_tabela_pcp,
       1,
       1 + id_tabela_pcp % 2,
       data_programacao - interval '1 day',
       45000 + id_tabela_pcp
  FROM orven_pcp.tabela_pcp
 WHERE id_linha_producao IN (1, 2) AND operacao = 'P' AND id_tabela_pcp % 100 BETWEEN 1 AND 20
   AND id_tabela_pcp % 4 = 0;

-- Order entries: one of the plant's own slaughter per order; every fourth production order of the
-- deboning lines takes a second entry of bought quarters, tied to its reception.
INSERT INTO orven_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, id_procedencia, id_recepcao_produto)
SELECT id_tabela_pcp * 10 + 1, id_tabela_pcp, 1, NULL FROM orven_pcp.tabela_pcp
UNION ALL
SELECT id_recepcao_produto * 10 + 2, id_recepcao_produto, 2, id_recepcao_produto FROM orven_ven.recepcao_produto;

-- Export contracts.
INSERT INTO orven_ven.ordem_venda (id_ordem_venda, codigo_empresa, codigo_cliente, numero_referencia_frigorifico)
VALUES
    (1, 1, 1, 'EXP-0145/26'),
    (2, 1, 2, 'EXP-0163/26');
