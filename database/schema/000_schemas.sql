-- Schemas of the ERP's data and one schema per server package.
CREATE SCHEMA orven;
CREATE SCHEMA orven_pcp;
CREATE SCHEMA orven_ven;
CREATE SCHEMA orven_fis;
CREATE SCHEMA orven_pec;
CREATE SCHEMA orven_mat;
CREATE SCHEMA orven_rh;
CREATE SCHEMA orven_fin;

-- Rows of the per-session tables; users reach them only through the views
-- of the same names in the data schemas.
CREATE SCHEMA orven_sessao;

CREATE SCHEMA pkg_orven;
CREATE SCHEMA pkg_erro;
CREATE SCHEMA pkg_inconsistencia_contabil;
CREATE SCHEMA pkg_rendimento;
CREATE SCHEMA pkg_notificacao;
CREATE SCHEMA pkg_parametro_balanca;
CREATE SCHEMA pkg_produto;
CREATE SCHEMA pkg_grupo;

-- Application users are members of orven_user; everything created later by
-- the schema owner is open to them (the per-session rows excepted).
GRANT USAGE ON SCHEMA orven, orven_pcp, orven_ven, orven_fis, orven_pec, orven_mat, orven_rh, orven_fin,
    pkg_orven, pkg_erro, pkg_inconsistencia_contabil, pkg_rendimento, pkg_notificacao,
    pkg_parametro_balanca, pkg_produto, pkg_grupo
    TO orven_user;
ALTER DEFAULT PRIVILEGES IN SCHEMA orven, orven_pcp, orven_ven, orven_fis, orven_pec, orven_mat, orven_rh, orven_fin
    GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO orven_user;
ALTER DEFAULT PRIVILEGES IN SCHEMA orven, orven_pcp, orven_ven, orven_fis, orven_pec, orven_mat, orven_rh, orven_fin
    GRANT USAGE, SELECT ON SEQUENCES TO orven_user;
