-- Schemas of the ERP's data and one schema per server package.
CREATE SCHEMA orven;
CREATE SCHEMA orven_pcp;
CREATE SCHEMA orven_ven;
CREATE SCHEMA orven_fis;
CREATE SCHEMA orven_pec;
CREATE SCHEMA orven_mat;
CREATE SCHEMA orven_rh;
CREATE SCHEMA orven_fin;
