-- Mirror families: the groups of a family that mirrors another are copies of the mirrored family's groups
-- (ID_GRUPO_ESPELHO names the source), with products of their own in orven_pcp.grupo_espelho_produto.

-- A group code as the user reads it: 11.1 as "11,1".
CREATE FUNCTION pkg_grupo.texto_codigo(p_codigo numeric) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT replace(trim_scale(p_codigo)::text, '.', ',') $$;

-- What keeps the groups p_grupos from being deleted together: the first row, other than their own rows,
-- that names one of them, told as "O grupo 112 (cópia do grupo 12) da família 70 está em uso na composição
-- do produto 1012 - RETALHO BOVINO 80/20"; NULL when none does. A group's own rows go with it: its mirror
-- products, the cut structures it owns and its raw-material rows.
CREATE FUNCTION pkg_grupo.uso_grupos(p_grupos numeric[]) RETURNS text
    LANGUAGE sql STABLE
    AS $$
SELECT format('O grupo %s%s da família %s está em uso %s', pkg_grupo.texto_codigo(g.codigo_grupo),
              ' (cópia do grupo ' || pkg_grupo.texto_codigo(s.codigo_grupo) || ')', f.codigo_familia, u.uso)
  FROM orven_pcp.grupo g
  JOIN orven_pcp.familia f ON f.id_familia = g.id_familia
  LEFT JOIN orven_pcp.grupo s ON s.id_grupo = g.id_grupo_espelho
  CROSS JOIN LATERAL (
      SELECT 1 AS ordem, p.codigo_produto AS chave,
             format('como grupo do produto %s - %s', p.codigo_produto, p.descricao) AS uso
        FROM orven_ven.produto p
       WHERE p.id_grupo = g.id_grupo
      UNION ALL
      SELECT 2, p.codigo_produto, format('na composição do produto %s - %s', p.codigo_produto, p.descricao)
        FROM orven_pcp.familia_composicao_produto c
        JOIN orven_ven.produto p ON p.sequencial_produto = c.sequencial_produto
       WHERE c.id_grupo = g.id_grupo
      UNION ALL
      SELECT 3, p.codigo_produto,
             format('na estrutura de corte do produto %s - %s no grupo %s', p.codigo_produto, p.descricao,
                    pkg_grupo.texto_codigo(o.codigo_grupo))
        FROM orven_pcp.estrutura_corte e
        JOIN orven_ven.produto p ON p.sequencial_produto = e.sequencial_produto
        JOIN orven_pcp.grupo o ON o.id_grupo = e.id_grupo
       WHERE e.id_grupo_estrutura = g.id_grupo AND e.id_grupo <> ALL (p_grupos)
      UNION ALL
      SELECT 4 + c.on_line, k.codigo_grupo::text,
             format('na composição %sdo grupo %s - %s', CASE c.on_line WHEN 1 THEN 'on-line ' END,
                    pkg_grupo.texto_codigo(k.codigo_grupo), k.descricao)
        FROM (SELECT x.id_grupo, x.id_grupo_filho, 0 AS on_line FROM orven_pcp.composicao_grupo x
              UNION ALL
              SELECT x.id_grupo, x.id_grupo_filho, 1 FROM orven_pcp.composicao_grupo_on_line x) c
        JOIN orven_pcp.grupo k ON k.id_grupo = c.id_grupo
       WHERE g.id_grupo IN (c.id_grupo, c.id_grupo_filho)
      UNION ALL
      SELECT 6, c.codigo_grupo::text,
             format('como origem do grupo %s da família %s', pkg_grupo.texto_codigo(c.codigo_grupo),
                    cf.codigo_familia)
        FROM orven_pcp.grupo c
        JOIN orven_pcp.familia cf ON cf.id_familia = c.id_familia
       WHERE c.id_grupo_espelho = g.id_grupo AND c.id_grupo <> ALL (p_grupos)
      UNION ALL
      SELECT 7, NULL, 'na meta de rendimento ponderada'
        FROM orven_pcp.meta_rendimento_ponderada m
       WHERE m.id_grupo = g.id_grupo) u
 WHERE g.id_grupo = ANY (p_grupos)
 ORDER BY g.codigo_grupo, u.ordem, u.chave COLLATE "C"
 LIMIT 1
$$;

-- (Re)builds the copies of family p_id_familia from the groups of p_id_familia_espelho (NULL: it mirrors
-- none, and every copy goes). Commits nothing: it belongs to the caller's transaction.
--   - A copy whose source is not a group of p_id_familia_espelho goes, with its products, its cut
--     structures and its raw-material rows; while anything else names one of those copies, nothing changes
--     and the call fails (SQLSTATE P0001) with a message for the user that says what names it.
--   - A source without a copy gets one with the source's columns and a copy of each of its cut structures
--     (without a yield); an existing copy takes the source's structure and keeps its own utilisation
--     target, standard yield, reference yield and active flag.
--   - Each copy lists the products of its source: a product new to it takes the product's own yields, the
--     yields of the products it had are kept.
--   - Copy codes are the sources' plus one whole offset, kept from one call to the next while it gives every
--     copy a code no other group holds, so that copies share a whole part exactly when their sources do.
CREATE FUNCTION pkg_grupo.gerar_espelho_grupo_rendimento(p_id_familia numeric, p_id_familia_espelho numeric)
    RETURNS void
    LANGUAGE plpgsql
    AS $$
DECLARE
    orfas        numeric[];
    uso          text;
    deslocamento numeric;
    fonte        orven_pcp.grupo;
    copia        numeric;
BEGIN
    -- Locked, so that nothing comes to name them between the check and the delete.
    SELECT array_agg(o.id_grupo) INTO orfas
      FROM (SELECT c.id_grupo
              FROM orven_pcp.grupo c
             WHERE c.id_familia = p_id_familia AND c.id_grupo_espelho > 0
               AND NOT EXISTS (SELECT 1 FROM orven_pcp.grupo s
                                WHERE s.id_grupo = c.id_grupo_espelho AND s.id_familia = p_id_familia_espelho)
               FOR UPDATE OF c) o;
    IF orfas IS NOT NULL THEN
        uso := pkg_grupo.uso_grupos(orfas);
        IF uso IS NOT NULL THEN
            RAISE EXCEPTION 'Atenção! %. Remova esse uso antes de alterar a Família Espelho.', uso;
        END IF;
        DELETE FROM orven_pcp.grupo_espelho_produto WHERE id_grupo = ANY (orfas);
        DELETE FROM orven_pcp.estrutura_corte WHERE id_grupo = ANY (orfas);
        DELETE FROM orven_pcp.grupo_materia_prima WHERE id_grupo = ANY (orfas);
        DELETE FROM orven_pcp.grupo WHERE id_grupo = ANY (orfas);
    END IF;

    -- The whole offset that most copies have (a source whose code changed has another).
    SELECT c.codigo_grupo - s.codigo_grupo
      INTO deslocamento
      FROM orven_pcp.grupo c
      JOIN orven_pcp.grupo s ON s.id_grupo = c.id_grupo_espelho
     WHERE c.id_familia = p_id_familia AND c.id_grupo_espelho > 0
       AND c.codigo_grupo - s.codigo_grupo = trunc(c.codigo_grupo - s.codigo_grupo)
     GROUP BY 1
     ORDER BY count(*) DESC, 1
     LIMIT 1;
    -- Kept only while no source's new code is held by a group other than that source's copy.
    IF deslocamento IS NULL OR EXISTS (
           SELECT 1
             FROM orven_pcp.grupo s
             JOIN orven_pcp.grupo o ON o.codigo_grupo = s.codigo_grupo + deslocamento
            WHERE s.id_familia = p_id_familia_espelho
              AND NOT (o.id_familia = p_id_familia AND o.id_grupo_espelho = s.id_grupo)) THEN
        -- A new one takes every copy above every code in use: none is held while the copies move.
        SELECT 100 * (floor((max(g.codigo_grupo) - min(s.codigo_grupo)) / 100) + 1)
          INTO deslocamento
          FROM orven_pcp.grupo g
          LEFT JOIN orven_pcp.grupo s ON s.id_grupo = g.id_grupo AND s.id_familia = p_id_familia_espelho;
    END IF;
    deslocamento := trim_scale(deslocamento);

    UPDATE orven_pcp.grupo c
       SET codigo_grupo = s.codigo_grupo + deslocamento,
           descricao = s.descricao,
           quantidade_pecas_cabeca = s.quantidade_pecas_cabeca,
           apuracao_rendimento = s.apuracao_rendimento,
           codigo_tipo_movimentacao = s.codigo_tipo_movimentacao,
           sequencial_produto = s.sequencial_produto,
           tipo_grupo = s.tipo_grupo,
           metodo_media_peca = s.metodo_media_peca,
           base_rendimento_on_line = s.base_rendimento_on_line
      FROM orven_pcp.grupo s
     WHERE s.id_grupo = c.id_grupo_espelho AND c.id_familia = p_id_familia
       AND s.id_familia = p_id_familia_espelho;

    FOR fonte IN
        SELECT s.* FROM orven_pcp.grupo s
         WHERE s.id_familia = p_id_familia_espelho
           AND NOT EXISTS (SELECT 1 FROM orven_pcp.grupo c
                            WHERE c.id_familia = p_id_familia AND c.id_grupo_espelho = s.id_grupo)
         ORDER BY s.codigo_grupo
    LOOP
        copia := nextval('orven_pcp.sq_grupo');
        INSERT INTO orven_pcp.grupo (id_grupo, id_familia, codigo_grupo, descricao, quantidade_pecas_cabeca,
                                     meta_aproveitamento, rendimento_padrao, apuracao_rendimento,
                                     codigo_tipo_movimentacao, sequencial_produto, tipo_grupo, metodo_media_peca,
                                     rendimento_referencia, base_rendimento_on_line, ativo, id_grupo_espelho)
        VALUES (copia, p_id_familia, fonte.codigo_grupo + deslocamento, fonte.descricao,
                fonte.quantidade_pecas_cabeca, fonte.meta_aproveitamento, fonte.rendimento_padrao,
                fonte.apuracao_rendimento, fonte.codigo_tipo_movimentacao, fonte.sequencial_produto,
                fonte.tipo_grupo, fonte.metodo_media_peca, fonte.rendimento_referencia,
                fonte.base_rendimento_on_line, fonte.ativo, fonte.id_grupo);
        INSERT INTO orven_pcp.estrutura_corte (id_estrutura_corte, id_grupo, sequencial_produto, id_grupo_estrutura,
                                               rendimento)
        SELECT nextval('orven_pcp.sq_estrutura_corte'), copia, e.sequencial_produto, e.id_grupo_estrutura, NULL
          FROM orven_pcp.estrutura_corte e
         WHERE e.id_grupo = fonte.id_grupo
         ORDER BY e.id_estrutura_corte;
    END LOOP;

    DELETE FROM orven_pcp.grupo_espelho_produto e
     USING orven_pcp.grupo c
     WHERE e.id_grupo = c.id_grupo AND c.id_familia = p_id_familia AND c.id_grupo_espelho > 0
       AND NOT EXISTS (SELECT 1 FROM orven_ven.produto p
                        WHERE p.sequencial_produto = e.sequencial_produto AND p.id_grupo = c.id_grupo_espelho);
    INSERT INTO orven_pcp.grupo_espelho_produto (id_grupo, sequencial_produto, rendimento_padrao,
                                                 rendimento_reprocesso)
    SELECT c.id_grupo, p.sequencial_produto, p.rendimento_padrao, p.rendimento_reprocesso
      FROM orven_pcp.grupo c
      JOIN orven_ven.produto p ON p.id_grupo = c.id_grupo_espelho
     WHERE c.id_familia = p_id_familia AND c.id_grupo_espelho > 0
       AND NOT EXISTS (SELECT 1 FROM orven_pcp.grupo_espelho_produto e
                        WHERE e.id_grupo = c.id_grupo AND e.sequencial_produto = p.sequencial_produto);
END
$$;
