-- Text shown to the user for a database error message: a Portuguese sentence for the common
-- errors, otherwise the message itself.
CREATE FUNCTION pkg_erro.mensagem_erro(mensagem text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$
SELECT CASE
    WHEN mensagem LIKE '%duplicate key value violates unique constraint%' THEN
        'Registro já cadastrado: o valor informado já existe.'
    -- A delete that rows of another table still point at; the primary message names no key.
    WHEN mensagem LIKE 'update or delete on table %' AND mensagem LIKE '%violates foreign key constraint%' THEN
        'O registro não pode ser excluído: existem outros registros que dependem dele.'
    WHEN mensagem LIKE '%violates foreign key constraint%' THEN
        'Registro relacionado não encontrado: verifique os códigos informados.'
    WHEN mensagem LIKE '%violates not-null constraint%' THEN
        'Campo obrigatório não informado.'
    WHEN mensagem LIKE '%violates check constraint%' THEN
        'Valor não permitido para o campo.'
    WHEN mensagem LIKE '%value too long for type%' THEN
        'O valor informado excede o tamanho do campo.'
    WHEN mensagem LIKE '%numeric field overflow%' OR mensagem LIKE '%out of range for type%' THEN
        'O valor numérico informado excede o tamanho do campo.'
    WHEN mensagem LIKE '%date/time field value out of range%' THEN
        'Data ou hora inválida.'
    WHEN mensagem LIKE '%invalid input syntax%' THEN
        'Valor informado inválido.'
    WHEN mensagem LIKE '%division by zero%' THEN
        'Divisão por zero.'
    WHEN mensagem LIKE '%deadlock detected%' OR mensagem LIKE '%could not serialize access%'
      OR mensagem LIKE '%could not obtain lock%' OR mensagem LIKE '%lock timeout%' THEN
        'Registro em uso por outro usuário. Tente novamente.'
    WHEN mensagem LIKE '%permission denied%' THEN
        'Usuário sem permissão para executar esta operação.'
    WHEN mensagem LIKE '%server closed the connection%' OR mensagem LIKE '%no connection to the server%' THEN
        'A conexão com o banco de dados foi perdida.'
    ELSE mensagem
END
$$;
