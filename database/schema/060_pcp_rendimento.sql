-- Yield parameters: families, their groups, lots and raw materials, mirror products, compositions
-- and cut structures. Percentages are on a 0 to 100 scale. The windows set the defaults.
-- Every column that names a family, a group, a product (or a lot, a material, a movement type) is a foreign
-- key: no row points at nothing, and what is named is deleted only once nothing names it (the yield windows
-- delete a group's own rows first).

-- TIPO_PROCESSO 'D' deboning, 'T' hanging, 'B' external processing, 'M' offal, 'I' processed.
-- ID_FAMILIA_ESPELHO: the family this one mirrors. CODIGO_FAMILIA is a whole number that the report's
-- family filter (a whole-number edit of at most nine digits) can name.
-- A family is deleted only once nothing points at it (its groups, lots, raw materials, orders, the families
-- that mirror it): its groups carry unique codes and products that would be left pointing at no family.
CREATE TABLE orven_pcp.familia (
    id_familia                 numeric PRIMARY KEY,
    codigo_familia             numeric(9, 0),
    descricao                  varchar(60),
    rendimento_total           numeric,
    peso_medio                 numeric,
    referencia_rastreabilidade numeric,
    criterio_custo_mp          varchar(1),
    ordem_custo                numeric,
    id_familia_espelho         numeric REFERENCES orven_pcp.familia (id_familia),
    tipo_processo              varchar(1),
    criterio_apuracao          varchar(1),
    peso_materia_prima         varchar(1),
    ativo                      numeric
);
CREATE SEQUENCE orven_pcp.sq_familia;
-- Codes are unique among the families that have one (an empty code may repeat).
CREATE UNIQUE INDEX familia_codigo ON orven_pcp.familia (codigo_familia);
CREATE INDEX familia_espelho ON orven_pcp.familia (id_familia_espelho);
CREATE INDEX familia_ativo ON orven_pcp.familia (ativo, codigo_familia);

-- TIPO_GRUPO 'P' primary, 'E' secondary, 'S' by-product. APURACAO_RENDIMENTO 'P' (or empty)
-- production movement, 'R' standard yield, 'M' manual entry, 'D' complement by difference.
-- CODIGO_GRUPO: its whole part is the parent group. ID_GRUPO_ESPELHO: source of a mirror copy.
CREATE TABLE orven_pcp.grupo (
    id_grupo                 numeric PRIMARY KEY,
    id_familia               numeric NOT NULL REFERENCES orven_pcp.familia (id_familia),
    codigo_grupo             numeric NOT NULL UNIQUE,
    descricao                varchar(60),
    quantidade_pecas_cabeca  numeric,
    meta_aproveitamento      numeric,
    rendimento_padrao        numeric,
    apuracao_rendimento      varchar(1),
    codigo_tipo_movimentacao numeric REFERENCES orven_mat.tipo_movimentacao,
    sequencial_produto       numeric REFERENCES orven_ven.produto (sequencial_produto),
    tipo_grupo               varchar(1),
    metodo_media_peca        varchar(2),
    rendimento_referencia    numeric,
    base_rendimento_on_line  numeric,
    ativo                    numeric,
    id_grupo_espelho         numeric REFERENCES orven_pcp.grupo (id_grupo)
);
CREATE SEQUENCE orven_pcp.sq_grupo;
CREATE INDEX grupo_familia ON orven_pcp.grupo (id_familia, ativo);
CREATE INDEX grupo_espelho ON orven_pcp.grupo (id_grupo_espelho);
CREATE INDEX grupo_produto ON orven_pcp.grupo (sequencial_produto);
CREATE INDEX grupo_tipo_movimentacao ON orven_pcp.grupo (codigo_tipo_movimentacao);
-- The parent group of a subgroup is found by the whole part of its code.
CREATE INDEX grupo_codigo_pai ON orven_pcp.grupo (trunc(codigo_grupo));

-- Tables made before the groups and families that they name.
ALTER TABLE orven_ven.produto ADD FOREIGN KEY (id_grupo) REFERENCES orven_pcp.grupo (id_grupo);
ALTER TABLE orven_pcp.tabela_pcp ADD FOREIGN KEY (id_familia) REFERENCES orven_pcp.familia (id_familia);

-- Groups that a raw-material product yields, with an optional yield.
CREATE TABLE orven_pcp.grupo_materia_prima (
    id_grupo_materia_prima numeric PRIMARY KEY,
    id_grupo               numeric NOT NULL REFERENCES orven_pcp.grupo (id_grupo),
    sequencial_produto     numeric NOT NULL REFERENCES orven_ven.produto (sequencial_produto),
    rendimento             numeric,
    UNIQUE (sequencial_produto, id_grupo)
);
CREATE SEQUENCE orven_pcp.sq_grupo_materia_prima;
CREATE INDEX grupo_materia_prima_grupo ON orven_pcp.grupo_materia_prima (id_grupo);

-- Lots valid for a family.
CREATE TABLE orven_pcp.familia_lote (
    id_familia_lote   numeric PRIMARY KEY,
    id_familia        numeric NOT NULL REFERENCES orven_pcp.familia (id_familia),
    id_parametro_lote numeric NOT NULL REFERENCES orven_pcp.parametro_lote
);
CREATE SEQUENCE orven_pcp.sq_familia_lote;
CREATE INDEX familia_lote_familia ON orven_pcp.familia_lote (id_familia);
CREATE INDEX familia_lote_parametro_lote ON orven_pcp.familia_lote (id_parametro_lote);

-- Raw materials of a family.
CREATE TABLE orven_pcp.familia_materia_prima (
    id_familia_materia_prima numeric PRIMARY KEY,
    id_familia               numeric NOT NULL REFERENCES orven_pcp.familia (id_familia),
    codigo_material          numeric NOT NULL REFERENCES orven_mat.material
);
CREATE SEQUENCE orven_pcp.sq_familia_materia_prima;
CREATE INDEX familia_materia_prima_familia ON orven_pcp.familia_materia_prima (id_familia);
CREATE INDEX familia_materia_prima_material ON orven_pcp.familia_materia_prima (codigo_material);

-- Products of a mirror group with the mirror's own yields.
CREATE TABLE orven_pcp.grupo_espelho_produto (
    id_grupo              numeric NOT NULL REFERENCES orven_pcp.grupo (id_grupo),
    sequencial_produto    numeric NOT NULL REFERENCES orven_ven.produto (sequencial_produto),
    rendimento_padrao     numeric,
    rendimento_reprocesso numeric,
    PRIMARY KEY (id_grupo, sequencial_produto)
);
CREATE INDEX grupo_espelho_produto_produto ON orven_pcp.grupo_espelho_produto (sequencial_produto);

-- Yield of a composed product: its groups with their share and standard yield.
CREATE TABLE orven_pcp.familia_composicao_produto (
    id_familia_composicao  numeric PRIMARY KEY,
    sequencial_produto     numeric NOT NULL REFERENCES orven_ven.produto (sequencial_produto),
    id_grupo               numeric NOT NULL REFERENCES orven_pcp.grupo (id_grupo),
    porcentagem_composicao numeric,
    rendimento_padrao      numeric,
    UNIQUE (sequencial_produto, id_grupo)
);
CREATE SEQUENCE orven_pcp.sq_familia_composicao_produto;
CREATE INDEX familia_composicao_produto_grupo ON orven_pcp.familia_composicao_produto (id_grupo);

-- A group composed of other groups or of products (one of the two per row).
CREATE TABLE orven_pcp.composicao_grupo (
    id_composicao_grupo numeric PRIMARY KEY,
    id_grupo            numeric NOT NULL REFERENCES orven_pcp.grupo (id_grupo),
    id_grupo_filho      numeric REFERENCES orven_pcp.grupo (id_grupo),
    sequencial_produto  numeric REFERENCES orven_ven.produto (sequencial_produto)
);
CREATE SEQUENCE orven_pcp.sq_composicao_grupo;
CREATE INDEX composicao_grupo_grupo ON orven_pcp.composicao_grupo (id_grupo);
CREATE INDEX composicao_grupo_filho ON orven_pcp.composicao_grupo (id_grupo_filho);
CREATE INDEX composicao_grupo_produto ON orven_pcp.composicao_grupo (sequencial_produto);

CREATE TABLE orven_pcp.composicao_grupo_on_line (
    id_composicao_grupo_on_line numeric PRIMARY KEY,
    id_grupo                    numeric NOT NULL REFERENCES orven_pcp.grupo (id_grupo),
    id_grupo_filho              numeric REFERENCES orven_pcp.grupo (id_grupo)
);
CREATE INDEX composicao_grupo_on_line_grupo ON orven_pcp.composicao_grupo_on_line (id_grupo);
CREATE INDEX composicao_grupo_on_line_filho ON orven_pcp.composicao_grupo_on_line (id_grupo_filho);

-- Cut structure: the groups that a product of the owning group ID_GRUPO yields, with the yield.
CREATE TABLE orven_pcp.estrutura_corte (
    id_estrutura_corte numeric PRIMARY KEY,
    id_grupo           numeric NOT NULL REFERENCES orven_pcp.grupo (id_grupo),
    sequencial_produto numeric NOT NULL REFERENCES orven_ven.produto (sequencial_produto),
    id_grupo_estrutura numeric NOT NULL REFERENCES orven_pcp.grupo (id_grupo),
    rendimento         numeric,
    UNIQUE (id_grupo, sequencial_produto, id_grupo_estrutura)
);
CREATE SEQUENCE orven_pcp.sq_estrutura_corte;
CREATE INDEX estrutura_corte_produto ON orven_pcp.estrutura_corte (sequencial_produto, id_grupo_estrutura);
CREATE INDEX estrutura_corte_grupo_estrutura ON orven_pcp.estrutura_corte (id_grupo_estrutura);

-- Weighted yield targets per group, percent; read through pkg_rendimento.
CREATE TABLE orven_pcp.meta_rendimento_ponderada (
    id_grupo       numeric PRIMARY KEY REFERENCES orven_pcp.grupo (id_grupo),
    meta_ponderada numeric NOT NULL
);
