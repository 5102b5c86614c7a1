-- Production lines, lot types, production orders and their entries, entry lots, condemnations and
-- product weighings (kept by the production module), as the yield reports read them.

-- TIPO_PROCESSO 'D' deboning, others as the yield families.
CREATE TABLE orven_pcp.linha_producao (
    id_linha_producao numeric PRIMARY KEY,
    descricao         varchar(60) NOT NULL,
    codigo_empresa    numeric NOT NULL,
    tipo_processo     varchar(1) NOT NULL DEFAULT 'D'
);
CREATE INDEX linha_producao_empresa ON orven_pcp.linha_producao (codigo_empresa, tipo_processo);

-- Origin of the raw material of an order entry.
CREATE TABLE orven_pcp.procedencia (
    id_procedencia numeric PRIMARY KEY,
    descricao      varchar(60) NOT NULL
);

-- Lot types. ORIGEM 'P' production; RENDIMENTO 1 counts for yield; SOBRA_PRODUCAO 1 leftover;
-- RETORNO_MATERIA_PRIMA other than 0: returned raw material.
CREATE TABLE orven_pcp.parametro_lote (
    id_parametro_lote     numeric PRIMARY KEY,
    numero_lote           numeric NOT NULL,
    descricao             varchar(60),
    codigo_empresa        numeric NOT NULL,
    origem                varchar(1),
    operacao              varchar(1),
    rendimento            numeric NOT NULL DEFAULT 0,
    sobra_producao        numeric NOT NULL DEFAULT 0,
    retorno_materia_prima numeric NOT NULL DEFAULT 0
);
CREATE INDEX parametro_lote_numero ON orven_pcp.parametro_lote (numero_lote);
CREATE INDEX parametro_lote_empresa ON orven_pcp.parametro_lote (codigo_empresa);

-- Mother production orders.
CREATE TABLE orven_pcp.tabela_pcp_mae (
    id_tabela_pcp_mae numeric PRIMARY KEY,
    descricao         varchar(100),
    data_programacao  timestamp(0) NOT NULL,
    id_linha_producao numeric NOT NULL
);
CREATE INDEX tabela_pcp_mae_programacao ON orven_pcp.tabela_pcp_mae (data_programacao);
CREATE INDEX tabela_pcp_mae_linha ON orven_pcp.tabela_pcp_mae (id_linha_producao);

-- Production orders. OPERACAO 'P' production, 'R' reprocessing, 'C' and others reclassification;
-- ORIGEM 'P' for orders of production.
CREATE TABLE orven_pcp.tabela_pcp (
    id_tabela_pcp     numeric PRIMARY KEY,
    descricao         varchar(100),
    data_programacao  timestamp(0) NOT NULL,
    id_linha_producao numeric NOT NULL,
    id_familia        numeric,
    id_tabela_pcp_mae numeric,
    operacao          varchar(1) NOT NULL DEFAULT 'P',
    origem            varchar(1) NOT NULL DEFAULT 'P'
);
CREATE INDEX tabela_pcp_programacao ON orven_pcp.tabela_pcp (data_programacao);
CREATE INDEX tabela_pcp_linha ON orven_pcp.tabela_pcp (id_linha_producao);
CREATE INDEX tabela_pcp_familia ON orven_pcp.tabela_pcp (id_familia);
CREATE INDEX tabela_pcp_ordem_mae ON orven_pcp.tabela_pcp (id_tabela_pcp_mae);

-- Entries of a production order: each weighing and each return points to one.
CREATE TABLE orven_pcp.ordem_producao (
    id_ordem_producao   numeric PRIMARY KEY,
    id_tabela_pcp       numeric NOT NULL,
    id_procedencia      numeric NOT NULL,
    id_recepcao_produto numeric
);
CREATE INDEX ordem_producao_tabela_pcp ON orven_pcp.ordem_producao (id_tabela_pcp);
CREATE INDEX ordem_producao_procedencia ON orven_pcp.ordem_producao (id_procedencia);
CREATE INDEX ordem_producao_recepcao ON orven_pcp.ordem_producao (id_recepcao_produto);

-- Entry lots: a labelled box or piece in stock, produced by an order or read by a weighing.
CREATE TABLE orven_pcp.lote_entrada (
    id_lote_entrada     numeric PRIMARY KEY,
    sequencial_produto  numeric NOT NULL REFERENCES orven_ven.produto (sequencial_produto),
    id_parametro_lote   numeric NOT NULL,
    id_tabela_pcp       numeric,
    codigo_almoxarifado numeric,
    id_ordem_venda      numeric,
    quantidade          numeric NOT NULL DEFAULT 1,
    peso                numeric NOT NULL DEFAULT 0
);
CREATE INDEX lote_entrada_tabela_pcp ON orven_pcp.lote_entrada (id_tabela_pcp);
CREATE INDEX lote_entrada_parametro_lote ON orven_pcp.lote_entrada (id_parametro_lote);
CREATE INDEX lote_entrada_produto ON orven_pcp.lote_entrada (sequencial_produto);
CREATE INDEX lote_entrada_almoxarifado ON orven_pcp.lote_entrada (codigo_almoxarifado);
CREATE INDEX lote_entrada_ordem_venda ON orven_pcp.lote_entrada (id_ordem_venda);

CREATE TABLE orven_pcp.movimento_condenacao (
    id_movimento_condenacao numeric PRIMARY KEY,
    id_tabela_pcp           numeric NOT NULL,
    sequencial_produto      numeric NOT NULL REFERENCES orven_ven.produto (sequencial_produto),
    data_movimento          timestamp(0) NOT NULL,
    quantidade              numeric NOT NULL DEFAULT 0,
    peso                    numeric NOT NULL DEFAULT 0
);
CREATE INDEX movimento_condenacao_tabela_pcp ON orven_pcp.movimento_condenacao (id_tabela_pcp);
CREATE INDEX movimento_condenacao_produto ON orven_pcp.movimento_condenacao (sequencial_produto);

-- Product weighings outside deboning orders.
CREATE TABLE orven_pcp.pesagem_produto (
    id_pesagem_produto numeric PRIMARY KEY,
    sequencial_produto numeric NOT NULL REFERENCES orven_ven.produto (sequencial_produto),
    id_parametro_lote  numeric NOT NULL,
    codigo_empresa     numeric NOT NULL,
    id_linha_producao  numeric,
    data_movimento     timestamp(0) NOT NULL,
    quantidade_pecas   numeric NOT NULL DEFAULT 0,
    peso               numeric NOT NULL DEFAULT 0
);
CREATE INDEX pesagem_produto_movimento ON orven_pcp.pesagem_produto (codigo_empresa, data_movimento);
CREATE INDEX pesagem_produto_produto ON orven_pcp.pesagem_produto (sequencial_produto);
CREATE INDEX pesagem_produto_parametro_lote ON orven_pcp.pesagem_produto (id_parametro_lote);

-- Products of an order.
CREATE TABLE orven_pcp.item_tabela_pcp (
    id_item_tabela_pcp numeric PRIMARY KEY,
    id_tabela_pcp      numeric NOT NULL,
    sequencial_produto numeric NOT NULL REFERENCES orven_ven.produto (sequencial_produto)
);
CREATE INDEX item_tabela_pcp_tabela_pcp ON orven_pcp.item_tabela_pcp (id_tabela_pcp);
CREATE INDEX item_tabela_pcp_produto ON orven_pcp.item_tabela_pcp (sequencial_produto);

-- Stock postings made when an order was closed.
CREATE TABLE orven_pcp.tabela_pcp_rendimento (
    id_tabela_pcp_rendimento  numeric PRIMARY KEY,
    id_tabela_pcp             numeric NOT NULL,
    sequencial_conta_corrente numeric NOT NULL
);
CREATE INDEX tabela_pcp_rendimento_tabela_pcp ON orven_pcp.tabela_pcp_rendimento (id_tabela_pcp);
CREATE INDEX tabela_pcp_rendimento_conta ON orven_pcp.tabela_pcp_rendimento (sequencial_conta_corrente);
