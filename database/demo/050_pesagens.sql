-- Raw material entering deboning: slaughter records, the quarters read at the deboning scales and
-- the quarters sent back to stock.
--
-- A weighing's id is its entry's id times 100 plus its number within the entry, and the quarter it
-- reads (its entry lot) carries the same id. Weights come from the id, so every load is the same,
-- scaled by the carcass: steers are the heaviest, cows the lightest.

INSERT INTO orven_pec.linha_abate (id_linha_abate, descricao) VALUES
    (1, 'LINHA 1 - NOVILHOS'),
    (2, 'LINHA 2 - VACAS');

INSERT INTO orven_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES
    (1, 'NOVILHO PRECOCE'),
    (2, 'VACA'),
    (3, 'BOI CASTRADO');

-- Own slaughter brings 10 quarters per entry (the last without a slaughter record), bought quarters
-- 4, reprocessing and reclassification 6, offal 5, company 2 8.
INSERT INTO orven_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, id_parametro_lote,
                                       id_lote_entrada, id_qualidade_carcaca, id_registro_abate, peso)
SELECT w.id,
       o.id_ordem_producao,
       w.produto,
       lote.id_parametro_lote,
       w.id,
       w.qualidade,
       CASE WHEN o.id_procedencia = 1 AND k < 10 THEN w.id END,
       round(CASE w.produto
                 WHEN 901 THEN 92 + w.id * 7 % 29 + w.id % 4 * 0.25
                 WHEN 902 THEN 78 + w.id * 11 % 23 + w.id % 4 * 0.25
                 WHEN 903 THEN 21 + w.id % 7 + w.id % 2 * 0.5
                 ELSE 16 + w.id % 5 + w.id % 3 * 0.5
             END
             -- BOI CASTRADO, NOVILHO PRECOCE, VACA; bought quarters of unknown carcass as they come
             * CASE w.qualidade WHEN 3 THEN 1.06 WHEN 1 THEN 0.96 WHEN 2 THEN 0.90 ELSE 1 END, 1)
  FROM orven_pcp.ordem_producao o
  JOIN orven_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
  JOIN orven_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
  -- the weighing's lot: the production lot of the operation
  JOIN orven_pcp.parametro_lote lote
    ON lote.codigo_empresa = l.codigo_empresa AND lote.origem = 'P' AND lote.sobra_producao = 0
   AND lote.retorno_materia_prima = 0 AND lote.operacao = t.operacao
 CROSS JOIN LATERAL generate_series(1, CASE
                                           WHEN t.id_linha_producao = 3 THEN 5
                                           WHEN t.id_linha_producao = 4 THEN 8
                                           WHEN t.operacao <> 'P' THEN 6
                                           WHEN o.id_procedencia = 2 THEN 4
                                           ELSE 10
                                       END) k
 CROSS JOIN LATERAL (SELECT o.id_ordem_producao * 100 + k AS id,
                            CASE t.id_linha_producao
                                WHEN 2 THEN CASE WHEN k % 4 = 0 THEN 903 ELSE 902 END
                                WHEN 3 THEN 904
                                ELSE 901
                            END AS produto,
                            CASE WHEN o.id_procedencia = 1 AND t.id_linha_producao <> 3 THEN 1 + k % 3
                                 WHEN o.id_procedencia = 2 AND k % 2 = 0 THEN 2
                            END AS qualidade) w;

INSERT INTO orven_pec.registro_abate (id_registro_abate, id_linha_abate)
SELECT id_registro_abate, 1 + id_registro_abate % 2
  FROM orven_pec.pesagem_desossa
 WHERE id_registro_abate IS NOT NULL;

-- The quarters read: lots of the slaughter in the raw-material chamber.
INSERT INTO orven_pcp.lote_entrada (id_lote_entrada, sequencial_produto, id_parametro_lote, id_tabela_pcp,
                                    codigo_almoxarifado, id_ordem_venda, quantidade, peso)
SELECT p.id_lote_entrada, p.sequencial_produto, mp.id_parametro_lote, NULL, a.codigo_almoxarifado, NULL, 1, p.peso
  FROM orven_pec.pesagem_desossa p
  JOIN orven_pcp.parametro_lote l ON l.id_parametro_lote = p.id_parametro_lote
  JOIN orven_pcp.parametro_lote mp ON mp.codigo_empresa = l.codigo_empresa AND mp.origem = 'A'
  JOIN orven_mat.almoxarifado a ON a.codigo_empresa = l.codigo_empresa
   AND a.descricao = CASE l.codigo_empresa WHEN 1 THEN 'CÂMARA DE MATÉRIA-PRIMA' ELSE 'CÂMARA DE PRODUTO ACABADO' END;

-- Returns: in production orders whose number within their line leaves 2 when divided by 6, every
-- entry sends part of its first quarter back to stock, as a lot of returned raw material that the
-- order itself produced. Orders 108 and 208 have two entries, each with a return.
INSERT INTO orven_pcp.lote_entrada (id_lote_entrada, sequencial_produto, id_parametro_lote, id_tabela_pcp,
                                    codigo_almoxarifado, id_ordem_venda, quantidade, peso)
SELECT 2000000 + o.id_ordem_producao, p.sequencial_produto, 3, o.id_tabela_pcp, 2, NULL, 1,
       15.5 + o.id_tabela_pcp % 4
  FROM orven_pcp.ordem_producao o
  JOIN orven_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
  JOIN orven_pec.pesagem_desossa p ON p.id_pesagem_desossa = o.id_ordem_producao * 100 + 1
 WHERE t.id_linha_producao IN (1, 2) AND t.operacao = 'P' AND t.id_tabela_pcp % 100 BETWEEN 1 AND 20
   AND t.id_tabela_pcp % 100 % 6 = 2;

INSERT INTO orven_pec.entrada_desossa_retorno (id_entrada_desossa_retorno, id_ordem_producao, id_lote_entrada_lido,
                                               id_lote_entrada_retorno, peso_retorno, qtde_pecas_retorno)
SELECT le.id_lote_entrada - 2000000,
       le.id_lote_entrada - 2000000,
       (le.id_lote_entrada - 2000000) * 100 + 1,
       le.id_lote_entrada,
       le.peso,
       le.quantidade
  FROM orven_pcp.lote_entrada le
 WHERE le.id_parametro_lote = 3;
