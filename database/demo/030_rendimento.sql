-- Yield parameters: lot types, families, their groups and raw materials, weighted targets.
-- The deboning families (10, 20) and the offal family (30) take the quarters and offal that the
-- hanging family (50, slaughter) yields; family 40 is inactive.
--
-- Group codes: the whole part is the parent group, so 11 and 11.1 total together as group 11.
-- Each deboning family has groups of every kind the reports tell apart:
--   TIPO_GRUPO 'P' primary, 'E' secondary, 'S' by-product;
--   APURACAO_RENDIMENTO 'P' from production, 'M' from stock postings (bones), 'R' standard yield
--   (tallow), 'D' complement by difference (deboning loss).
-- METODO_MEDIA_PECA: trimmings, bones and offal, which are not counted in pieces, take their average
-- weight per head ('CB'); the other groups keep a new group's default, per piece ('PC').

-- Lot types. Lot 4 holds the quarters that deboning reads; 2 marks leftovers kept for the next
-- order; 3 holds raw material returned from deboning.
INSERT INTO orven_pcp.parametro_lote (id_parametro_lote, numero_lote, descricao, codigo_empresa, origem, operacao,
                                      rendimento, sobra_producao, retorno_materia_prima) VALUES
    (1, 1, 'DESOSSA - PRODUÇÃO', 1, 'P', 'P', 1, 0, 0),
    (2, 2, 'DESOSSA - SOBRA DE PRODUÇÃO', 1, 'P', 'P', 1, 1, 0),
    (3, 3, 'DESOSSA - RETORNO MATÉRIA-PRIMA', 1, 'P', 'P', 1, 0, 1),
    (4, 4, 'MATÉRIA-PRIMA - QUARTOS DO ABATE', 1, 'A', NULL, 0, 0, 0),
    (5, 5, 'REPROCESSO', 1, 'P', 'R', 1, 0, 0),
    (6, 6, 'RECLASSIFICAÇÃO', 1, 'P', 'C', 1, 0, 0),
    (7, 1, 'DESOSSA - PRODUÇÃO', 2, 'P', 'P', 1, 0, 0),
    (8, 4, 'MATÉRIA-PRIMA - QUARTOS DO ABATE', 2, 'A', NULL, 0, 0, 0);
-- Company 1's production lot (its parameter row names it).
UPDATE orven_pcp.parametros SET lote_producao = 1 WHERE id_parametros = 1;

INSERT INTO orven_pcp.familia (id_familia, codigo_familia, descricao, rendimento_total, peso_medio,
                               referencia_rastreabilidade, criterio_custo_mp, ordem_custo, id_familia_espelho,
                               tipo_processo, criterio_apuracao, peso_materia_prima, ativo) VALUES
    (1, 10, 'DESOSSA TRASEIRO', 92.00, 105.000, 1, 'T', 1, NULL, 'D', 'R', 'A', 1),
    (2, 20, 'DESOSSA DIANTEIRO', 90.00, 88.000, 3, 'R', 2, NULL, 'D', 'R', 'A', 1),
    (3, 30, 'MIÚDOS BOVINOS', 70.00, 20.000, NULL, 'T', 3, NULL, 'M', 'R', 'V', 1),
    (4, 40, 'DESOSSA VITELA', 0, 0, NULL, 'T', 4, NULL, 'D', 'R', 'A', 0),
    (5, 50, 'ABATE BOVINOS', 52.00, 245.000, NULL, 'T', 5, NULL, 'T', 'R', 'A', 1);

INSERT INTO orven_pcp.grupo (id_grupo, id_familia, codigo_grupo, descricao, quantidade_pecas_cabeca,
                             meta_aproveitamento, rendimento_padrao, apuracao_rendimento, codigo_tipo_movimentacao,
                             sequencial_produto, tipo_grupo, metodo_media_peca, rendimento_referencia,
                             base_rendimento_on_line, ativo) VALUES
    (1, 1, 11, 'CORTES NOBRES', 2, 98, 17.50, 'P', NULL, NULL, 'P', 'PC', NULL, 0, 1),
    (2, 1, 11.1, 'CORTES NOBRES - ALCATRA', 2, 98, 8.00, 'P', NULL, NULL, 'P', 'PC', NULL, 0, 1),
    (3, 1, 12, 'CORTES DO TRASEIRO', 2, 97, 28.00, 'P', NULL, NULL, 'P', 'PC', NULL, 0, 1),
    (4, 1, 13, 'RETALHOS', NULL, 95, 6.50, 'P', NULL, NULL, 'E', 'CB', NULL, 0, 1),
    (5, 1, 14, 'OSSOS', NULL, NULL, 16.00, 'M', 7, NULL, 'S', 'CB', NULL, 0, 1),
    (6, 1, 15, 'SEBO E APARAS', NULL, NULL, 7.00, 'R', NULL, 114, 'S', 'PC', NULL, 0, 1),
    (7, 1, 16, 'QUEBRA DESOSSA TRASEIRO', NULL, NULL, NULL, 'D', NULL, NULL, 'S', 'PC', NULL, 0, 1),
    (8, 2, 21, 'CORTES DO DIANTEIRO', 2, 97, 38.00, 'P', NULL, NULL, 'P', 'PC', NULL, 0, 1),
    (9, 2, 21.1, 'CORTES DO DIANTEIRO - PESCOÇO', 1, 97, 5.00, 'P', NULL, NULL, 'P', 'PC', NULL, 0, 1),
    (10, 2, 22, 'COSTELAS', 1, 98, 14.00, 'P', NULL, NULL, 'P', 'PC', NULL, 0, 1),
    (11, 2, 23, 'RETALHOS DIANTEIRO', NULL, 95, 7.50, 'P', NULL, NULL, 'E', 'CB', NULL, 0, 1),
    (12, 2, 24, 'OSSOS DIANTEIRO', NULL, NULL, 18.00, 'M', 7, NULL, 'S', 'CB', NULL, 0, 1),
    (13, 2, 25, 'SEBO DIANTEIRO', NULL, NULL, 6.00, 'R', NULL, 211, 'S', 'PC', NULL, 0, 1),
    (14, 2, 26, 'QUEBRA DESOSSA DIANTEIRO', NULL, NULL, NULL, 'D', NULL, NULL, 'S', 'PC', NULL, 0, 1),
    (15, 3, 31, 'MIÚDOS', 1, 99, 60.00, 'P', NULL, NULL, 'P', 'PC', NULL, 0, 1),
    (16, 3, 32, 'DESCARTE MIÚDOS', NULL, NULL, 10.00, 'P', NULL, NULL, 'S', 'CB', NULL, 0, 1),
    (17, 4, 41, 'CORTES VITELA', 2, 97, 45.00, 'P', NULL, NULL, 'P', 'PC', NULL, 0, 0),
    (18, 5, 51, 'QUARTOS TRASEIROS', 2, 99, 24.50, 'P', NULL, NULL, 'P', 'PC', NULL, 0, 1),
    (19, 5, 52, 'QUARTOS DIANTEIROS', 2, 99, 21.50, 'P', NULL, NULL, 'P', 'PC', NULL, 0, 1),
    (20, 5, 53, 'MIÚDOS DO ABATE', NULL, NULL, 3.50, 'P', NULL, NULL, 'S', 'CB', NULL, 0, 1);

-- The products of each group.
UPDATE orven_ven.produto p
   SET id_grupo = v.id_grupo
  FROM (VALUES (1, ARRAY[101, 102, 103]), (2, ARRAY[104, 105]), (3, ARRAY[106, 107, 108, 109, 110]),
               (4, ARRAY[111, 112]), (5, ARRAY[113]), (6, ARRAY[114]),
               (8, ARRAY[201, 202, 203, 204, 205]), (9, ARRAY[206]), (10, ARRAY[207, 208]), (11, ARRAY[209]),
               (12, ARRAY[210]), (13, ARRAY[211]),
               (15, ARRAY[301, 302, 303]), (16, ARRAY[304]),
               (18, ARRAY[901]), (19, ARRAY[902]), (20, ARRAY[904])) v (id_grupo, produtos)
 WHERE p.sequencial_produto = ANY (v.produtos);

-- The groups each raw material yields. CORTES NOBRES - ALCATRA (11.1) is left unmapped on purpose:
-- its yield is taken over the family's whole raw material. The ribs come out of the forequarter as
-- well as out of the plate, so COSTELAS takes both as its input, as RETALHOS DIANTEIRO does; with the
-- plate alone its cuts would outweigh their raw material.
INSERT INTO orven_pcp.grupo_materia_prima (id_grupo_materia_prima, id_grupo, sequencial_produto, rendimento) VALUES
    (1, 1, 901, 17.50),
    (2, 3, 901, 28.00),
    (3, 4, 901, 6.50),
    (4, 5, 901, 16.00),
    (5, 6, 901, 7.00),
    (6, 8, 902, 38.00),
    (7, 9, 902, 5.00),
    (8, 11, 902, 7.50),
    (9, 12, 902, 18.00),
    (10, 13, 902, 6.00),
    (11, 10, 903, 60.00),
    (12, 11, 903, 10.00),
    (13, 15, 904, 60.00),
    (14, 16, 904, 10.00),
    (15, 10, 902, 12.00);

INSERT INTO orven_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material) VALUES
    (1, 1, 7901),
    (2, 2, 7902),
    (3, 2, 7903),
    (4, 3, 7904);

INSERT INTO orven_pcp.familia_lote (id_familia_lote, id_familia, id_parametro_lote) VALUES
    (1, 1, 1), (2, 1, 2), (3, 1, 3), (4, 1, 5), (5, 1, 6), (6, 1, 7),
    (7, 2, 1), (8, 2, 2), (9, 2, 3), (10, 2, 5), (11, 2, 6),
    (12, 3, 1);

-- RETALHO BOVINO 80/20 is blended from two groups.
INSERT INTO orven_pcp.familia_composicao_produto (id_familia_composicao, sequencial_produto, id_grupo,
                                                  porcentagem_composicao, rendimento_padrao) VALUES
    (1, 112, 3, 80, 28.00),
    (2, 112, 4, 20, 6.50);

-- Side cuts of a primary product counted in other groups.
INSERT INTO orven_pcp.estrutura_corte (id_estrutura_corte, id_grupo, sequencial_produto, id_grupo_estrutura,
                                       rendimento) VALUES
    (1, 1, 101, 4, 0.35),
    (2, 1, 101, 6, 0.50),
    (3, 8, 201, 11, 0.40);

-- Weighted targets of the production groups of several products (none for the 'R' and 'D' groups).
-- A group of one product keeps its standard: without a weighted target the report weighs the
-- products' own targets by their share of the group's weight, which only a single product sums to.
INSERT INTO orven_pcp.meta_rendimento_ponderada (id_grupo, meta_ponderada) VALUES
    (1, 16.90),
    (2, 7.80),
    (3, 27.40),
    (4, 6.40),
    (8, 37.20),
    (10, 13.80),
    (15, 59.50);
