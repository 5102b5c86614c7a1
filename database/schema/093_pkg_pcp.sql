-- Server routines of production: weighted yield targets, workstation copy and the accounting
-- inconsistencies.

-- Weighted yield target (percent) of each group that has one.
CREATE FUNCTION pkg_rendimento.ppl_meta_redimento_ponderada()
    RETURNS TABLE (id_grupo numeric, meta_ponderada numeric)
    LANGUAGE sql STABLE
    AS $$ SELECT m.id_grupo, m.meta_ponderada FROM orven_pcp.meta_rendimento_ponderada m $$;

-- Copies a workstation with its scales and RFID antennas to another computer, in the destination company
-- (the source's when none is given). Copies go column by column through a record, so columns added to
-- these tables later are copied too.
CREATE FUNCTION pkg_parametro_balanca.copiarparametrobalanca(id_parametro_balanca_origem double precision,
                                                             estacao_destino text,
                                                             codigo_empresa_destino numeric DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql
    AS $$
DECLARE
    origem  orven_pcp.parametro_balanca;
    destino varchar := upper(trim(estacao_destino));
    novo_id numeric;
    empresa numeric;
BEGIN
    SELECT * INTO origem FROM orven_pcp.parametro_balanca b
     WHERE b.id_parametro_balanca = id_parametro_balanca_origem;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Estação de trabalho de origem % não encontrada.', id_parametro_balanca_origem;
    END IF;
    IF coalesce(destino, '') = '' THEN
        RAISE EXCEPTION 'Informe o nome do computador de destino.';
    END IF;
    empresa := coalesce(codigo_empresa_destino, origem.codigo_empresa);
    IF EXISTS (SELECT 1 FROM orven_pcp.parametro_balanca b
                WHERE b.codigo_empresa = empresa AND upper(b.estacao) = destino) THEN
        RAISE EXCEPTION 'Já existe estação de trabalho para o computador % nesta empresa.', destino;
    END IF;

    novo_id := nextval('orven_pcp.sq_parametro_balanca');
    INSERT INTO orven_pcp.parametro_balanca
    SELECT (jsonb_populate_record(NULL::orven_pcp.parametro_balanca,
                                  to_jsonb(origem)
                                  || jsonb_build_object('id_parametro_balanca', novo_id, 'estacao', destino,
                                                        'codigo_empresa', empresa))).*;

    INSERT INTO orven_pcp.parametro_balanca_item
    SELECT (jsonb_populate_record(NULL::orven_pcp.parametro_balanca_item,
                                  to_jsonb(i)
                                  || jsonb_build_object('id_parametro_balanca_item',
                                                        nextval('orven_pcp.sq_parametro_balanca_item'),
                                                        'id_parametro_balanca', novo_id))).*
      FROM orven_pcp.parametro_balanca_item i
     WHERE i.id_parametro_balanca = origem.id_parametro_balanca;

    INSERT INTO orven_pcp.parametro_balanca_rfid
    SELECT (jsonb_populate_record(NULL::orven_pcp.parametro_balanca_rfid,
                                  to_jsonb(r)
                                  || jsonb_build_object('id_parametro_balanca_rfid',
                                                        nextval('orven_pcp.sq_parametro_balanca_rfid'),
                                                        'id_parametro_balanca', novo_id))).*
      FROM orven_pcp.parametro_balanca_rfid r
     WHERE r.id_parametro_balanca = origem.id_parametro_balanca;
END
$$;

-- The online accounting writes its inconsistencies into the session's
-- orven_fis.inconsistencia_contabilizacao when a posting fails; recording them needs nothing more.
CREATE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS void
    LANGUAGE sql
    AS $$ SELECT $$;

-- Clears the session's inconsistencies.
CREATE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void
    LANGUAGE sql
    AS $$ DELETE FROM orven_fis.inconsistencia_contabilizacao $$;
