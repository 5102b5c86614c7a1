-- Scheduled database jobs: the catalogue that the windows read as DBA_JOBS, kept through
-- pkg_notificacao. Nothing runs the jobs here; the catalogue keeps what was scheduled.

CREATE TABLE orven.job_agendado (
    job       numeric PRIMARY KEY,
    what      varchar(4000) NOT NULL,
    next_date timestamp(0) NOT NULL,
    interval  varchar(200),
    last_date timestamp(0)
);
-- Only pkg_notificacao changes the catalogue.
REVOKE INSERT, UPDATE, DELETE ON orven.job_agendado FROM orven_user;

CREATE VIEW public.dba_jobs AS
    SELECT job, last_date, next_date, interval, what FROM orven.job_agendado;
GRANT SELECT ON public.dba_jobs TO orven_user;

-- Schedules job number JOB (an existing number is refused): P_WHAT first at P_NEXTDATE, then as
-- P_INTERVAL says.
CREATE FUNCTION pkg_notificacao.criar_job_notificacao(job double precision, p_nextdate timestamp,
                                                      p_interval text, p_what text) RETURNS void
    LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog
    AS $$
INSERT INTO orven.job_agendado (job, what, next_date, interval) VALUES ($1, $4, $2, $3)
$$;

-- Removes job number JOB; a number without a job is already gone.
CREATE FUNCTION pkg_notificacao.drop_job_notificacao(job double precision) RETURNS void
    LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog
    AS $$ DELETE FROM orven.job_agendado j WHERE j.job = $1 $$;

-- Body of the inactive-product blocking job. The blocking itself belongs to the sales module;
-- this stand-in only lets the job's body run.
CREATE FUNCTION pkg_produto.bloqueio_produtos_inativos() RETURNS void
    LANGUAGE sql
    AS $$ SELECT $$;
