-- Materials and stock (kept by the materials module): what the production parameters and the
-- yield reports read.

CREATE TABLE orven_mat.material (
    codigo_material numeric PRIMARY KEY,
    nome            varchar(100) NOT NULL
);

CREATE TABLE orven_mat.especie (
    codigo_especie     numeric PRIMARY KEY,
    descricao          varchar(60),
    incide_valor_custo numeric NOT NULL DEFAULT 0
);

-- OPERACAO 'E' entry, 'S' exit.
CREATE TABLE orven_mat.tipo_movimentacao (
    codigo_tipo_movimentacao numeric PRIMARY KEY,
    descricao                varchar(60) NOT NULL,
    especie_relacionada      varchar(60),
    operacao                 varchar(1) NOT NULL CHECK (operacao IN ('E', 'S')),
    codigo_especie           numeric
);
CREATE INDEX tipo_movimentacao_especie ON orven_mat.tipo_movimentacao (codigo_especie);

CREATE TABLE orven_mat.almoxarifado (
    codigo_almoxarifado numeric PRIMARY KEY,
    codigo_empresa      numeric NOT NULL,
    descricao           varchar(60)
);
CREATE INDEX almoxarifado_empresa ON orven_mat.almoxarifado (codigo_empresa);

CREATE TABLE orven_mat.endereco_almoxarifado (
    id_endereco_almoxarifado numeric PRIMARY KEY,
    codigo_almoxarifado      numeric,
    descricao                varchar(60)
);

-- TIPO 'I': motives of inactive products.
CREATE TABLE orven_mat.motivo_bloqueio_material (
    id_motivo_bloqueio_material numeric PRIMARY KEY,
    descricao                   varchar(60) NOT NULL,
    ativo                       numeric NOT NULL DEFAULT 1,
    tipo                        varchar(1)
);

-- Stock postings. QUANTIDADE is the weight, QUANTIDADE2 the pieces; OPERACAO 'E' entry, 'S' exit.
CREATE TABLE orven_mat.conta_corrente_estoque (
    sequencial_conta_corrente numeric PRIMARY KEY,
    sequencial_material       numeric NOT NULL,
    codigo_material           numeric NOT NULL,
    codigo_empresa            numeric NOT NULL,
    codigo_tipo_movimentacao  numeric,
    operacao                  varchar(1) NOT NULL CHECK (operacao IN ('E', 'S')),
    data_saldo                timestamp(0) NOT NULL,
    quantidade                numeric NOT NULL DEFAULT 0,
    quantidade2               numeric NOT NULL DEFAULT 0
);
CREATE INDEX conta_corrente_estoque_material ON orven_mat.conta_corrente_estoque (codigo_material);
CREATE INDEX conta_corrente_estoque_saldo ON orven_mat.conta_corrente_estoque (codigo_empresa, data_saldo);
CREATE INDEX conta_corrente_estoque_tipo ON orven_mat.conta_corrente_estoque (codigo_tipo_movimentacao);

CREATE VIEW orven_mat.v_conta_corrente_estoque AS SELECT * FROM orven_mat.conta_corrente_estoque;
