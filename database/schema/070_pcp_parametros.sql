-- Production-module parameters of a company, their child lists and the weighing workstations.
-- Only keys, links and the columns that the reports and the shared routines read are here; the
-- windows that edit these tables add their other columns.

CREATE TABLE orven_pcp.parametros (
    id_parametros               numeric PRIMARY KEY,
    codigo_empresa              numeric NOT NULL,
    -- 0: a product's standard yield weighed by its share of its subgroup; 1: of its group.
    metodo_rendimento_ponderado numeric,
    relaciona_recepcao_com_op   numeric
);
CREATE SEQUENCE orven_pcp.sq_parametros;
CREATE INDEX parametros_empresa ON orven_pcp.parametros (codigo_empresa);

CREATE TABLE orven_pcp.parametro_numero_etiqueta (
    id_parametro_numero_etiqueta numeric PRIMARY KEY,
    codigo_empresa               numeric NOT NULL
);
CREATE SEQUENCE orven_pcp.sq_parametro_numero_etiqueta;
CREATE INDEX parametro_numero_etiqueta_empresa ON orven_pcp.parametro_numero_etiqueta (codigo_empresa);

CREATE TABLE orven_pcp.parametro_usuario_liberacao (
    id_parametro_usuario_liberacao numeric PRIMARY KEY,
    codigo_empresa                 numeric NOT NULL
);
CREATE SEQUENCE orven_pcp.sq_parametro_usuario_liberacao;
CREATE INDEX parametro_usuario_liberacao_empresa ON orven_pcp.parametro_usuario_liberacao (codigo_empresa);

CREATE TABLE orven_pcp.parametro_usuario_estorno (
    id_parametro_usuario_estorno numeric PRIMARY KEY,
    codigo_empresa               numeric NOT NULL
);
CREATE SEQUENCE orven_pcp.sq_parametro_usuario_estorno;
CREATE INDEX parametro_usuario_estorno_empresa ON orven_pcp.parametro_usuario_estorno (codigo_empresa);

CREATE TABLE orven_pcp.parametros_usuario_pallet (
    id_parametros_usuario_pallet numeric PRIMARY KEY,
    codigo_empresa               numeric NOT NULL
);
CREATE SEQUENCE orven_pcp.sq_parametros_usuario_pallet;
CREATE INDEX parametros_usuario_pallet_empresa ON orven_pcp.parametros_usuario_pallet (codigo_empresa);

CREATE TABLE orven_pcp.parametros_produto_retorno (
    id_parametros_produto_retorno numeric PRIMARY KEY,
    id_parametros                 numeric NOT NULL,
    sequencial_produto            numeric NOT NULL
);
CREATE SEQUENCE orven_pcp.sq_parametros_produto_retorno;
CREATE INDEX parametros_produto_retorno_parametros ON orven_pcp.parametros_produto_retorno (id_parametros);

-- Lookups of the parameter windows, kept by other parts of the ERP.
CREATE TABLE orven_pcp.motivo_estorno_producao (
    id_motivo_estorno numeric PRIMARY KEY,
    descricao         varchar(60) NOT NULL
);

CREATE TABLE orven_pcp.parametro_codigo_barras (
    id_parametro_codigo_barras numeric PRIMARY KEY,
    campo_chave                varchar(60),
    descricao                  varchar(100)
);

-- Weighing workstations: ESTACAO is the computer's name.
CREATE TABLE orven_pcp.parametro_balanca (
    id_parametro_balanca numeric PRIMARY KEY,
    codigo_empresa       numeric NOT NULL,
    estacao              varchar(60)
);
CREATE SEQUENCE orven_pcp.sq_parametro_balanca;
CREATE INDEX parametro_balanca_empresa ON orven_pcp.parametro_balanca (codigo_empresa, estacao);

-- Scale models.
CREATE TABLE orven_pcp.balanca (
    id_balanca numeric PRIMARY KEY,
    descricao  varchar(60) NOT NULL
);

CREATE TABLE orven_pcp.parametro_balanca_item (
    id_parametro_balanca_item numeric PRIMARY KEY,
    id_parametro_balanca      numeric NOT NULL,
    id_balanca                numeric
);
CREATE SEQUENCE orven_pcp.sq_parametro_balanca_item;
CREATE INDEX parametro_balanca_item_estacao ON orven_pcp.parametro_balanca_item (id_parametro_balanca);

CREATE TABLE orven_pcp.antena_rfid (
    id_antena_rfid numeric PRIMARY KEY,
    descricao      varchar(60) NOT NULL
);

CREATE TABLE orven_pcp.parametro_balanca_rfid (
    id_parametro_balanca_rfid numeric PRIMARY KEY,
    id_parametro_balanca      numeric NOT NULL,
    id_antena_rfid            numeric
);
CREATE SEQUENCE orven_pcp.sq_parametro_balanca_rfid;
CREATE INDEX parametro_balanca_rfid_estacao ON orven_pcp.parametro_balanca_rfid (id_parametro_balanca);
