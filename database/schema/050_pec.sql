-- Slaughter and deboning (kept by the livestock module): weighings of raw material entering
-- deboning, their slaughter records and the raw material returned from deboning.

CREATE TABLE orven_pec.linha_abate (
    id_linha_abate numeric PRIMARY KEY,
    descricao      varchar(60) NOT NULL
);

CREATE TABLE orven_pec.qualidade_carcaca (
    id_qualidade_carcaca numeric PRIMARY KEY,
    descricao            varchar(60) NOT NULL
);

CREATE TABLE orven_pec.registro_abate (
    id_registro_abate numeric PRIMARY KEY,
    id_linha_abate    numeric
);
CREATE INDEX registro_abate_linha ON orven_pec.registro_abate (id_linha_abate);

-- One row per raw-material weighing of a production-order entry.
CREATE TABLE orven_pec.pesagem_desossa (
    id_pesagem_desossa   numeric PRIMARY KEY,
    id_ordem_producao    numeric NOT NULL,
    sequencial_produto   numeric NOT NULL REFERENCES orven_ven.produto (sequencial_produto),
    id_parametro_lote    numeric NOT NULL,
    id_lote_entrada      numeric,
    id_qualidade_carcaca numeric,
    id_registro_abate    numeric,
    peso                 numeric NOT NULL DEFAULT 0
);
-- The yield report reads a run's weighings through this index alone, in its order: it holds every
-- column the report reads, so the weighings of an order's entry lot come together and are summed as they
-- come, without a sort or a hash over all of them.
CREATE INDEX pesagem_desossa_ordem ON orven_pec.pesagem_desossa
    (id_ordem_producao, id_parametro_lote, sequencial_produto, id_qualidade_carcaca, id_lote_entrada, id_registro_abate)
    INCLUDE (peso);
-- Covers the order of a leftover lot's weighings, which the yield report's cuts read lot by lot.
CREATE INDEX pesagem_desossa_lote_entrada ON orven_pec.pesagem_desossa (id_lote_entrada) INCLUDE (id_ordem_producao);
CREATE INDEX pesagem_desossa_parametro_lote ON orven_pec.pesagem_desossa (id_parametro_lote);
CREATE INDEX pesagem_desossa_produto ON orven_pec.pesagem_desossa (sequencial_produto);
CREATE INDEX pesagem_desossa_registro_abate ON orven_pec.pesagem_desossa (id_registro_abate);
-- An order weighs few products, qualities and lot types: the yield report sums the weighings by these
-- together, and the planner has to know how few groups that makes to keep them in memory.
CREATE STATISTICS orven_pec.pesagem_desossa_chaves (ndistinct)
    ON id_ordem_producao, id_parametro_lote, sequencial_produto, id_qualidade_carcaca
    FROM orven_pec.pesagem_desossa;

-- Raw material returned from deboning to stock: ID_LOTE_ENTRADA_LIDO is the entry lot that was read,
-- ID_LOTE_ENTRADA_RETORNO the entry lot that holds the returned material.
CREATE TABLE orven_pec.entrada_desossa_retorno (
    id_entrada_desossa_retorno numeric PRIMARY KEY,
    id_ordem_producao          numeric NOT NULL,
    id_lote_entrada_lido       numeric,
    id_lote_entrada_retorno    numeric,
    peso_retorno               numeric NOT NULL DEFAULT 0,
    qtde_pecas_retorno         numeric NOT NULL DEFAULT 0
);
CREATE INDEX entrada_desossa_retorno_ordem ON orven_pec.entrada_desossa_retorno (id_ordem_producao);
CREATE INDEX entrada_desossa_retorno_lido ON orven_pec.entrada_desossa_retorno (id_lote_entrada_lido);
CREATE INDEX entrada_desossa_retorno_retorno ON orven_pec.entrada_desossa_retorno (id_lote_entrada_retorno);

-- Livestock parameters of a company.
CREATE TABLE orven_pec.parametros (
    codigo_empresa                 numeric PRIMARY KEY,
    utiliza_pistola_classificadora numeric NOT NULL DEFAULT 0
);
