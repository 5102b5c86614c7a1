-- Session state: the current company, the user's rights, the date style and the server clock.

-- The company lives in the session setting orven.empresa; NULL when none was set.
CREATE FUNCTION pkg_orven.get_empresa() RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT nullif(current_setting('orven.empresa', true), '')::numeric $$;

-- double precision takes integer, numeric and float arguments alike.
CREATE FUNCTION pkg_orven.set_empresa(empresa double precision) RETURNS void
    LANGUAGE sql
    AS $$ SELECT set_config('orven.empresa', coalesce(empresa::text, ''), false) $$;

-- The language of the texts the server gives the user (pkg_erro.mensagem_erro) lives in the session setting
-- orven.idioma, which a library sets as it binds: 1 Portuguese (also when unset or unknown), 2 Spanish,
-- 3 English.
CREATE FUNCTION pkg_orven.get_idioma() RETURNS integer
    LANGUAGE sql STABLE
    AS $$
SELECT CASE current_setting('orven.idioma', true) WHEN '2' THEN 2 WHEN '3' THEN 3 ELSE 1 END
$$;

CREATE FUNCTION pkg_orven.set_idioma(idioma numeric) RETURNS void
    LANGUAGE sql
    AS $$ SELECT set_config('orven.idioma', coalesce(idioma::text, ''), false) $$;

-- Rights of session_user: 1 denies. A user without a row is denied.
CREATE FUNCTION pkg_orven.get_no_insert() RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT coalesce((SELECT no_insert FROM orven.permissao_usuario WHERE username = session_user), 1) $$;

CREATE FUNCTION pkg_orven.get_no_update() RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT coalesce((SELECT no_update FROM orven.permissao_usuario WHERE username = session_user), 1) $$;

CREATE FUNCTION pkg_orven.get_no_delete() RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT coalesce((SELECT no_delete FROM orven.permissao_usuario WHERE username = session_user), 1) $$;

-- Dates are read and written day first, as the windows type them.
CREATE FUNCTION orven.set_nls_parameters() RETURNS void
    LANGUAGE sql
    AS $$ SELECT set_config('datestyle', 'ISO, DMY', false) $$;

-- A time of day held as a fraction of a day, as "HH:MM" (to the nearest minute; hours past 24 go on counting).
CREATE FUNCTION orven.converte_numero_em_horas(numero double precision) RETURNS varchar
    LANGUAGE sql IMMUTABLE
    AS $$
SELECT lpad((m / 60)::text, greatest(2, length((m / 60)::text)), '0') || ':' || lpad((m % 60)::text, 2, '0')
  FROM (SELECT round(numero * 1440)::bigint AS m) minutos
$$;

-- The server's clock (SYSDATE), to the second. Tests move it with the session setting
-- orven.clock_offset, an interval such as '3 hours'.
CREATE FUNCTION orven.server_clock() RETURNS timestamp
    LANGUAGE sql VOLATILE
    AS $$
SELECT date_trunc('second',
                  clock_timestamp()::timestamp
                  + coalesce(nullif(current_setting('orven.clock_offset', true), ''), '0')::interval)
$$;
