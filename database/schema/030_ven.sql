-- Products, label layouts, receptions and sales (kept by the sales module).

-- ID_GRUPO, RENDIMENTO_PADRAO, RENDIMENTO_REPROCESSO: the product's yield group (its key comes with the
-- groups, in 060_pcp_rendimento.sql) and its targets in percent, written by the yield parameters.
-- CODIGO_PRODUTO is text that usually holds digits.
CREATE TABLE orven_ven.produto (
    sequencial_produto    numeric PRIMARY KEY,
    codigo_produto        varchar(20) NOT NULL UNIQUE,
    descricao             varchar(100) NOT NULL,
    codigo_material       numeric,
    tipo_classificacao    varchar(3),
    ativo                 varchar(1),
    id_grupo              numeric,
    rendimento_padrao     numeric,
    rendimento_reprocesso numeric,
    rendimento_composto   numeric NOT NULL DEFAULT 0,
    imprime_etiqueta_quarteio numeric(1), -- 1: its quarter labels are printed
    tipo_peca             numeric         -- the piece it is: 1 hindquarter, 2 "P.A.", 3 forequarter
);
CREATE INDEX produto_material ON orven_ven.produto (codigo_material);
CREATE INDEX produto_grupo ON orven_ven.produto (id_grupo);
CREATE INDEX produto_descricao ON orven_ven.produto (descricao);

CREATE VIEW orven_ven.v_produto AS SELECT * FROM orven_ven.produto;

CREATE TABLE orven_ven.layout_exp (
    id_layout_exp  numeric PRIMARY KEY,
    descricao      varchar(100) NOT NULL,
    ativo          numeric NOT NULL DEFAULT 1,
    codigo_empresa numeric
);
CREATE INDEX layout_exp_empresa ON orven_ven.layout_exp (codigo_empresa);

-- Suppliers and other parties.
CREATE TABLE orven_ven.entidade (
    id_entidade numeric PRIMARY KEY,
    nome        varchar(100) NOT NULL
);

CREATE TABLE orven_ven.recepcao_produto (
    id_recepcao_produto numeric PRIMARY KEY,
    codigo_empresa      numeric NOT NULL,
    id_entidade         numeric,
    data_recepcao       timestamp(0),
    numero_nota_entrada numeric
);
CREATE INDEX recepcao_produto_empresa ON orven_ven.recepcao_produto (codigo_empresa);
CREATE INDEX recepcao_produto_entidade ON orven_ven.recepcao_produto (id_entidade);

-- Sales orders; NUMERO_REFERENCIA_FRIGORIFICO is the export contract's reference.
CREATE TABLE orven_ven.ordem_venda (
    id_ordem_venda                numeric PRIMARY KEY,
    codigo_empresa                numeric,
    codigo_cliente                numeric,
    numero_referencia_frigorifico varchar(30)
);
CREATE INDEX ordem_venda_cliente ON orven_ven.ordem_venda (codigo_cliente);

-- Stock postings of products, tied to the production order that made them.
CREATE TABLE orven_ven.conta_corrente_produto (
    id_conta_corrente_produto numeric PRIMARY KEY,
    conta_corrente_estoque    numeric NOT NULL,
    id_tabela_pcp             numeric,
    sequencial_produto        numeric NOT NULL REFERENCES orven_ven.produto (sequencial_produto)
);
CREATE INDEX conta_corrente_produto_estoque ON orven_ven.conta_corrente_produto (conta_corrente_estoque);
CREATE INDEX conta_corrente_produto_ordem ON orven_ven.conta_corrente_produto (id_tabela_pcp);
CREATE INDEX conta_corrente_produto_produto ON orven_ven.conta_corrente_produto (sequencial_produto);
