-- Mirror families: the groups of a family that mirrors another are copies of the mirrored family's groups
-- (ID_GRUPO_ESPELHO names the source), with products of their own in orven_pcp.grupo_espelho_produto.

-- (Re)builds the copies of family p_id_familia from the groups of p_id_familia_espelho (NULL: it mirrors
-- none, and every copy goes). Commits nothing: it belongs to the caller's transaction.
--   - A copy whose source is not a group of p_id_familia_espelho goes, with its products, its cut
--     structures and its raw-material rows.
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
    deslocamento numeric;
    fonte        orven_pcp.grupo;
    copia        numeric;
BEGIN
    SELECT array_agg(c.id_grupo) INTO orfas
      FROM orven_pcp.grupo c
     WHERE c.id_familia = p_id_familia AND c.id_grupo_espelho > 0
       AND NOT EXISTS (SELECT 1 FROM orven_pcp.grupo s
                        WHERE s.id_grupo = c.id_grupo_espelho AND s.id_familia = p_id_familia_espelho);
    IF orfas IS NOT NULL THEN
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
