-- Per-session tables, private to each database session as Oracle's global temporary tables were.
--
-- Each row lives in schema orven_sessao with the identity of the session that wrote it: the backend's
-- pid and a key drawn once per session (a pid reused by a later session comes with another key).
-- A view under the public name shows, changes and deletes only the current session's rows and fills
-- the identity itself, so plain SELECT/INSERT/UPDATE/DELETE on the public name work as before.
-- Rows of ended sessions are never visible; every insert also removes those whose backend is gone.
--
-- The key is kept in the session setting orven.sessao_chave rather than read from the statistics
-- views, which hide a backend's start time from a session that has switched roles (SET ROLE). A key
-- drawn in a transaction that rolls back goes with that transaction's rows; RESET ALL or DISCARD ALL
-- start a new key and so leave the earlier rows behind, as a new Oracle session would.

CREATE FUNCTION orven.sessao_chave() RETURNS text
    LANGUAGE plpgsql STABLE
    AS $$
DECLARE
    chave text := current_setting('orven.sessao_chave', true);
BEGIN
    IF coalesce(chave, '') = '' THEN
        chave := set_config('orven.sessao_chave', gen_random_uuid()::text, false);
    END IF;
    RETURN chave;
END
$$;

-- Statement trigger of every per-session table: removes rows whose backend no longer runs, and rows
-- of an earlier session under this backend's pid. Locked rows are skipped: another session is
-- already removing them. In a repeatable-read transaction (a report's snapshot), rows that another
-- session removed after the snapshot began cannot be removed again: the server refuses with a
-- serialization failure, so this removal is given up, left to that session and to later ones, and the
-- insert goes on. It runs once per session and table (the first insert), so that a session
-- writing many rows one by one does not scan the table again for each of them.
CREATE FUNCTION orven_sessao.remove_sessoes_encerradas() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog
    AS $$
DECLARE
    marca text := 'orven.sessao_limpa_' || TG_TABLE_NAME;
BEGIN
    IF current_setting(marca, true) = orven.sessao_chave() THEN
        RETURN NULL;
    END IF;
    PERFORM set_config(marca, orven.sessao_chave(), false);
    BEGIN
        EXECUTE format(
            'DELETE FROM %1$I.%2$I WHERE ctid IN ('
            '  SELECT ctid FROM %1$I.%2$I s'
            '   WHERE s.sessao_pid <> ALL (ARRAY(SELECT a.pid FROM pg_stat_get_activity(NULL) a WHERE a.pid IS NOT NULL))'
            '      OR (s.sessao_pid = pg_backend_pid() AND s.sessao_chave <> orven.sessao_chave())'
            '     FOR UPDATE SKIP LOCKED)',
            TG_TABLE_SCHEMA, TG_TABLE_NAME);
    EXCEPTION WHEN serialization_failure THEN
        NULL;
    END;
    RETURN NULL;
END
$$;

-- Lists of values that the report windows hand to their queries, by key (CHAVE).
CREATE TABLE orven_sessao.clausula_in (
    sessao_pid    integer     NOT NULL DEFAULT pg_backend_pid(),
    sessao_chave  text        NOT NULL DEFAULT orven.sessao_chave(),
    chave         numeric     NOT NULL,
    numero        numeric,
    data          timestamp(0),
    caracter      varchar(4000)
);
CREATE INDEX clausula_in_sessao_chave ON orven_sessao.clausula_in (sessao_pid, chave, numero);
CREATE TRIGGER remove_sessoes_encerradas AFTER INSERT ON orven_sessao.clausula_in
    FOR EACH STATEMENT EXECUTE FUNCTION orven_sessao.remove_sessoes_encerradas();

-- The session is compared with values computed once per statement (sub-selects), not with the
-- function calls themselves: the planner would otherwise look the current pid and key up in the
-- table's statistics, find only the sessions that ANALYZE happened to sample, and expect no rows at
-- all, which sends every query that joins the list into nested loops over its "one" row.
CREATE VIEW orven.clausula_in AS
    SELECT chave, numero, data, caracter
      FROM orven_sessao.clausula_in
     WHERE sessao_pid = (SELECT pg_backend_pid()) AND sessao_chave = (SELECT orven.sessao_chave());

-- Connection parameters that the host hands to a library ("*BDE*" plus a key).
CREATE TABLE orven_sessao.orven_session (
    sessao_pid    integer     NOT NULL DEFAULT pg_backend_pid(),
    sessao_chave  text        NOT NULL DEFAULT orven.sessao_chave(),
    name          varchar(100) NOT NULL,
    c_value       varchar(4000),
    n_value       numeric
);
CREATE INDEX orven_session_sessao ON orven_sessao.orven_session (sessao_pid, n_value);
CREATE TRIGGER remove_sessoes_encerradas AFTER INSERT ON orven_sessao.orven_session
    FOR EACH STATEMENT EXECUTE FUNCTION orven_sessao.remove_sessoes_encerradas();

CREATE VIEW orven.orven_session AS
    SELECT name, c_value, n_value
      FROM orven_sessao.orven_session
     WHERE sessao_pid = pg_backend_pid() AND sessao_chave = orven.sessao_chave();

-- Inconsistencies of the online accounting, listed after a failed posting and then cleared.
CREATE TABLE orven_sessao.inconsistencia_contabilizacao (
    sessao_pid     integer     NOT NULL DEFAULT pg_backend_pid(),
    sessao_chave   text        NOT NULL DEFAULT orven.sessao_chave(),
    codigo_empresa numeric,
    data           timestamp(0),
    chave          numeric,
    especie        varchar(20),
    documento      varchar(60),
    descricao_erro varchar(4000)
);
CREATE INDEX inconsistencia_contabilizacao_sessao ON orven_sessao.inconsistencia_contabilizacao (sessao_pid);
CREATE TRIGGER remove_sessoes_encerradas AFTER INSERT ON orven_sessao.inconsistencia_contabilizacao
    FOR EACH STATEMENT EXECUTE FUNCTION orven_sessao.remove_sessoes_encerradas();

CREATE VIEW orven_fis.inconsistencia_contabilizacao AS
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM orven_sessao.inconsistencia_contabilizacao
     WHERE sessao_pid = pg_backend_pid() AND sessao_chave = orven.sessao_chave();
