-- Products of the plant: the raw material that enters deboning (quarters and offal), the cuts and
-- by-products that come out, and two products not yet tied to a yield group.
-- Yields are percentages of the raw material: RENDIMENTO_PADRAO for production, RENDIMENTO_REPROCESSO
-- for reprocessing and reclassification. Each product is put into its yield group (ID_GRUPO) in
-- 030_rendimento.sql, after the groups, some of which name a product as their standard.

INSERT INTO orven_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_classificacao, ativo,
                               rendimento_padrao, rendimento_reprocesso, rendimento_composto) VALUES
    -- DESOSSA TRASEIRO
    (101, '1001', 'PICANHA', NULL, 'S', 3.20, 3.00, 0),
    (102, '1002', 'CONTRAFILÉ', NULL, 'S', 9.50, 9.00, 0),
    (103, '1003', 'FILÉ MIGNON', NULL, 'S', 2.60, 2.40, 0),
    (104, '1004', 'ALCATRA', NULL, 'S', 6.00, 5.80, 0),
    (105, '1005', 'MAMINHA', NULL, 'S', 1.80, 1.70, 0),
    (106, '1006', 'COXÃO MOLE', NULL, 'S', 8.50, 8.20, 0),
    (107, '1007', 'COXÃO DURO', NULL, 'S', 6.80, 6.50, 0),
    (108, '1008', 'PATINHO', NULL, 'S', 6.20, 6.00, 0),
    (109, '1009', 'LAGARTO', NULL, 'S', 2.60, 2.50, 0),
    (110, '1010', 'MÚSCULO TRASEIRO', NULL, 'S', 3.80, 3.60, 0),
    (111, '1011', 'RETALHO BOVINO', NULL, 'S', 5.50, 6.50, 0),
    (112, '1012', 'RETALHO BOVINO 80/20', NULL, 'S', 1.00, 1.20, 1),
    (113, '1013', 'OSSO BOVINO', 'CSO', 'S', 16.00, 16.00, 0),
    (114, '1014', 'SEBO BOVINO', NULL, 'S', 7.00, 7.00, 0),
    -- DESOSSA DIANTEIRO
    (201, '2001', 'ACÉM', NULL, 'S', 12.00, 11.50, 0),
    (202, '2002', 'PALETA', NULL, 'S', 14.00, 13.50, 0),
    (203, '2003', 'PEITO', NULL, 'S', 6.50, 6.20, 0),
    (204, '2004', 'MÚSCULO DIANTEIRO', NULL, 'S', 4.20, 4.00, 0),
    (205, '2005', 'CUPIM', NULL, 'S', 1.50, 1.40, 0),
    (206, '2006', 'PESCOÇO', NULL, 'S', 5.00, 4.80, 0),
    (207, '2007', 'COSTELA JANELA', NULL, 'S', 9.00, 8.60, 0),
    (208, '2008', 'COSTELA PONTA DE AGULHA', NULL, 'S', 5.00, 4.80, 0),
    (209, '2009', 'RETALHO DIANTEIRO', NULL, 'S', 7.50, 8.00, 0),
    (210, '2010', 'OSSO DIANTEIRO', 'CSO', 'S', 18.00, 18.00, 0),
    (211, '2011', 'SEBO DIANTEIRO', NULL, 'S', 6.00, 6.00, 0),
    -- MIÚDOS BOVINOS
    (301, '3001', 'FÍGADO BOVINO', NULL, 'S', 40.00, 38.00, 0),
    (302, '3002', 'CORAÇÃO BOVINO', NULL, 'S', 12.00, 11.00, 0),
    (303, '3003', 'LÍNGUA BOVINA', NULL, 'S', 8.00, 7.50, 0),
    (304, '3004', 'GORDURA DE MIÚDOS', NULL, 'S', 10.00, 10.00, 0),
    -- Raw material of deboning, yielded by the slaughter (PONTA DE AGULHA BOVINA belongs to no group)
    (901, '9001', 'QUARTO TRASEIRO BOVINO', NULL, 'S', 24.50, 24.50, 0),
    (902, '9002', 'QUARTO DIANTEIRO BOVINO', NULL, 'S', 21.50, 21.50, 0),
    (903, '9003', 'PONTA DE AGULHA BOVINA', NULL, 'S', NULL, NULL, 0),
    (904, '9004', 'MIÚDOS BOVINOS IN NATURA', NULL, 'S', 3.50, 3.50, 0),
    -- Not in any yield group yet
    (951, '9501', 'CARNE MOÍDA BOVINA', NULL, 'S', NULL, NULL, 0),
    (952, '9502', 'HAMBÚRGUER BOVINO', NULL, 'N', NULL, NULL, 0),
    -- Quarters that deboning sends back to stock
    (961, '9601', 'QUARTO TRASEIRO RETORNO', 'CCO', 'D', NULL, NULL, 0),
    (962, '9602', 'PONTA DE AGULHA RETORNO', 'CCO', 'D', NULL, NULL, 0),
    (963, '9603', 'QUARTO DIANTEIRO RETORNO', 'CCO', 'D', NULL, NULL, 0);

-- Every product is a stock material of its own.
INSERT INTO orven_mat.material (codigo_material, nome)
SELECT 7000 + sequencial_produto, descricao FROM orven_ven.produto;

UPDATE orven_ven.produto SET codigo_material = 7000 + sequencial_produto;

-- The piece each returned quarter is; PONTA DE AGULHA RETORNO is none of them.
UPDATE orven_ven.produto SET tipo_peca = 1 WHERE sequencial_produto IN (901, 961);
UPDATE orven_ven.produto SET tipo_peca = 3 WHERE sequencial_produto IN (902, 963);

-- Quarters that may come back from deboning to stock; their quarter labels are printed.
INSERT INTO orven_pcp.parametros_produto_retorno (id_parametros_produto_retorno, id_parametros, sequencial_produto,
                                                  tipo_peca_retorno, retorno_mp_etiqueta_por_peca) VALUES
    (1, 1, 901, 1, 1),
    (2, 1, 902, 3, 0);

UPDATE orven_ven.produto SET imprime_etiqueta_quarteio = 1 WHERE sequencial_produto IN (901, 902);
