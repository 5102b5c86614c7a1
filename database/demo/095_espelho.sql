-- Family 70 mirrors DESOSSA TRASEIRO (10): its groups are copies of family 10's with targets of their own,
-- made by the server as the yield window makes them. It has no orders. After the sequences, which give
-- the family and its copies their keys.
INSERT INTO orven_pcp.familia (id_familia, codigo_familia, descricao, rendimento_total, peso_medio,
                               referencia_rastreabilidade, criterio_custo_mp, ordem_custo, id_familia_espelho,
                               tipo_processo, criterio_apuracao, peso_materia_prima, ativo)
VALUES (nextval('orven_pcp.sq_familia'), 70, 'DESOSSA TRASEIRO ESPELHO', 92.00, 105.000, NULL, 'T', 6, 1, 'D', 'R',
        'A', 1);
SELECT pkg_grupo.gerar_espelho_grupo_rendimento(f.id_familia, f.id_familia_espelho)
  FROM orven_pcp.familia f
 WHERE f.codigo_familia = 70;
UPDATE orven_pcp.grupo c
   SET meta_aproveitamento = c.meta_aproveitamento - 1
  FROM orven_pcp.familia f
 WHERE f.id_familia = c.id_familia AND f.codigo_familia = 70;
