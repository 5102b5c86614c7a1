# Shared helpers for the local PostgreSQL clusters of scripts/db and scripts/test.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
DB_OWNER=demo

# initdb and the server refuse to run as root: root hands them to the postgres system user.
as_pg() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

# Makes DIR, owned by whoever runs the server.
make_pg_dir() {
    mkdir -p "$1"
    [ "$(id -u)" -ne 0 ] || chown postgres:postgres "$1"
    chmod 700 "$1"
}

# cluster_init DATA SOCKDIR
cluster_init() {
    local data=$1 sock=$2
    make_pg_dir "$data"
    mkdir -p "$sock"
    [ "$(id -u)" -ne 0 ] || chown postgres:postgres "$sock"
    as_pg "$PG_BIN/initdb" -D "$data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
}

# cluster_start DATA SOCKDIR: Unix socket only, no TCP.
cluster_start() {
    local data=$1 sock=$2
    as_pg "$PG_BIN/pg_ctl" -D "$data" -l "$data/server.log" -w -s \
        -o "-c listen_addresses='' -k '$sock' -c fsync=off" start
}

cluster_stop() {
    as_pg "$PG_BIN/pg_ctl" -D "$1" -m fast -w -s stop
}

cluster_running() {
    as_pg "$PG_BIN/pg_ctl" -D "$1" status >/dev/null 2>&1
}

# psql_admin SOCKDIR ARGS...: as the cluster's superuser.
psql_admin() {
    local sock=$1
    shift
    psql -h "$sock" -U postgres -d postgres -X -q -v ON_ERROR_STOP=1 "$@"
}

# create_database SOCKDIR NAME [demo]: roles, database, schema and, with "demo", the demo data.
create_database() {
    local sock=$1 name=$2 with_demo=${3:-}
    psql_admin "$sock" <<SQL
DO \$\$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '$DB_OWNER') THEN
        CREATE ROLE $DB_OWNER LOGIN CREATEDB;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'orven_user') THEN
        CREATE ROLE orven_user NOLOGIN;
    END IF;
END
\$\$;
GRANT orven_user TO $DB_OWNER;
CREATE DATABASE $name OWNER $DB_OWNER ENCODING 'UTF8' LOCALE 'C.UTF-8' TEMPLATE template0;
ALTER DATABASE $name SET datestyle = 'ISO, DMY';
SQL
    load_sql "$sock" "$name" "$ROOT"/database/schema/*.sql
    if [ "$with_demo" = demo ]; then
        load_sql "$sock" "$name" "$ROOT"/database/demo/*.sql
    fi
}

# load_sql SOCKDIR DB FILES...: each file in one transaction, in the order given.
load_sql() {
    local sock=$1 db=$2 f
    shift 2
    for f in "$@"; do
        [ -f "$f" ] || continue
        psql -h "$sock" -U "$DB_OWNER" -d "$db" -X -q -v ON_ERROR_STOP=1 -1 -f "$f" >/dev/null ||
            { echo "failed loading $f" >&2; return 1; }
    done
}
