-- The demo writes explicit keys: every sequence orven_pcp.sq_<table> moves past the largest key of
-- its table (its one-column primary key), so the windows' first inserts do not collide.
DO $$
DECLARE
    s record;
BEGIN
    FOR s IN
        SELECT seq.relname AS sequencia, a.attname AS coluna, tab.relname AS tabela
          FROM pg_class seq
          JOIN pg_namespace n ON n.oid = seq.relnamespace AND n.nspname = 'orven_pcp'
          JOIN pg_class tab ON tab.relnamespace = n.oid AND tab.relkind = 'r'
                           AND 'sq_' || tab.relname = seq.relname
          JOIN pg_index i ON i.indrelid = tab.oid AND i.indisprimary AND i.indnkeyatts = 1
          JOIN pg_attribute a ON a.attrelid = tab.oid AND a.attnum = i.indkey[0]
         WHERE seq.relkind = 'S'
    LOOP
        EXECUTE format('SELECT setval(%L, coalesce((SELECT max(%I) FROM orven_pcp.%I), 0)::bigint + 1, false)',
                       'orven_pcp.' || s.sequencia, s.coluna, s.tabela);
    END LOOP;
END
$$;
