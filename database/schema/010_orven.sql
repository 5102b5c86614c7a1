-- Companies, the company list of the reports, the ERP's configuration row and the users' rights.

CREATE TABLE orven_fis.empresa (
    codigo_empresa numeric PRIMARY KEY,
    razao_social   varchar(100) NOT NULL,
    logotipo       bytea
);

-- Companies that the reports may show.
CREATE TABLE orven.empresas_permitidas (
    codigo_empresa numeric PRIMARY KEY
);

-- One row at most: "id" only keeps it so.
CREATE TABLE orven.config_orven (
    id                  integer PRIMARY KEY DEFAULT 1 CHECK (id = 1),
    gerar_estoque_abate varchar(1)
);

-- Rights of a database user (session_user); a user without a row is denied everything.
-- Flags: 1 denies, 0 grants.
CREATE TABLE orven.permissao_usuario (
    username  varchar(30) PRIMARY KEY,
    no_insert numeric NOT NULL DEFAULT 1 CHECK (no_insert IN (0, 1)),
    no_update numeric NOT NULL DEFAULT 1 CHECK (no_update IN (0, 1)),
    no_delete numeric NOT NULL DEFAULT 1 CHECK (no_delete IN (0, 1))
);
-- Users read their rights; only the schema owner grants them.
REVOKE INSERT, UPDATE, DELETE ON orven.permissao_usuario FROM orven_user;

-- Oracle's one-row table, for the constant selects the windows carry.
CREATE VIEW public.dual AS SELECT 'X'::varchar(1) AS dummy;
GRANT SELECT ON public.dual TO orven_user;

CREATE TABLE orven_fin.cliente (
    codigo_cliente numeric PRIMARY KEY,
    razao_social   varchar(100) NOT NULL
);

CREATE TABLE orven_rh.funcionario (
    codigo_funcionario numeric PRIMARY KEY,
    nome               varchar(100) NOT NULL,
    username           varchar(30),
    situacao           varchar(1) NOT NULL DEFAULT 'A'
);
-- A login names one employee: the user lists of the production parameters name employees by it.
CREATE UNIQUE INDEX funcionario_username ON orven_rh.funcionario (username);
