-- Text shown to the user for a database error message: a sentence for the common errors, in the session's
-- language (pkg_orven.get_idioma), otherwise the message itself. The server writes its messages in its
-- own language (lc_messages), so each error is known by its English and its Spanish form; the first
-- sentence whose forms match wins.
CREATE FUNCTION pkg_erro.mensagem_erro(mensagem text) RETURNS text
    LANGUAGE sql STABLE
    AS $$
SELECT coalesce(
    (SELECT CASE pkg_orven.get_idioma() WHEN 2 THEN s.espanhol WHEN 3 THEN s.ingles ELSE s.portugues END
       FROM (VALUES
        (1, ARRAY['%duplicate key value violates unique constraint%',
                  '%llave duplicada viola restricción de unicidad%'],
         'Registro já cadastrado: o valor informado já existe.',
         'Registro ya existente: el valor informado ya existe.',
         'Record already exists: the value entered already exists.'),
        -- A delete that rows of another table still point at; the primary message names no key.
        (2, ARRAY['update or delete on table % violates foreign key constraint %',
                  'update o delete en % viola la llave foránea %'],
         'O registro não pode ser excluído: existem outros registros que dependem dele.',
         'El registro no puede ser eliminado: existen otros registros que dependen de él.',
         'The record cannot be deleted: other records depend on it.'),
        (3, ARRAY['%violates foreign key constraint%', '%viola la llave foránea%'],
         'Registro relacionado não encontrado: verifique os códigos informados.',
         'Registro relacionado no encontrado: verifique los códigos informados.',
         'Related record not found: check the codes entered.'),
        (4, ARRAY['%violates not-null constraint%', '%viola la restricción de no nulo%'],
         'Campo obrigatório não informado.',
         'Campo obligatorio no informado.',
         'Required field not filled in.'),
        (5, ARRAY['%violates check constraint%', '%viola la restricción «check»%'],
         'Valor não permitido para o campo.',
         'Valor no permitido para el campo.',
         'Value not allowed for the field.'),
        (6, ARRAY['%value too long for type%', '%el valor es demasiado largo para el tipo%'],
         'O valor informado excede o tamanho do campo.',
         'El valor informado excede el tamaño del campo.',
         'The value entered exceeds the size of the field.'),
        (7, ARRAY['%numeric field overflow%', '%out of range for type%',
                  '%desbordamiento de campo numeric%', '%fuera de rango para el tipo%'],
         'O valor numérico informado excede o tamanho do campo.',
         'El valor numérico informado excede el tamaño del campo.',
         'The number entered exceeds the size of the field.'),
        (8, ARRAY['%date/time field value out of range%', '%valor de hora/fecha fuera de rango%'],
         'Data ou hora inválida.',
         'Fecha u hora inválida.',
         'Invalid date or time.'),
        (9, ARRAY['%invalid input syntax%', '%sintaxis de entrada no%válida%'],
         'Valor informado inválido.',
         'Valor informado inválido.',
         'Invalid value entered.'),
        (10, ARRAY['%division by zero%', '%división por cero%'],
         'Divisão por zero.',
         'División por cero.',
         'Division by zero.'),
        (11, ARRAY['%deadlock detected%', '%could not serialize access%', '%could not obtain lock%',
                   '%lock timeout%', '%se ha detectado un deadlock%', '%no se pudo serializar el acceso%',
                   '%no se pudo bloquear un candado%', '%tiempo de espera de candados%'],
         'Registro em uso por outro usuário. Tente novamente.',
         'Registro en uso por otro usuario. Intente nuevamente.',
         'Record in use by another user. Try again.'),
        (12, ARRAY['%permission denied%', '%permiso denegado%', '%se ha denegado el permiso%'],
         'Usuário sem permissão para executar esta operação.',
         'Usuario sin permiso para ejecutar esta operación.',
         'The user is not allowed to perform this operation.'),
        -- libpq's own words, in the language of the program's environment.
        (13, ARRAY['%server closed the connection%', '%no connection to the server%',
                   '%el servidor ha cerrado la conexión%', '%no hay conexión con el servidor%'],
         'A conexão com o banco de dados foi perdida.',
         'Se perdió la conexión con la base de datos.',
         'The connection to the database was lost.')
       ) AS s (ordem, formas, portugues, espanhol, ingles)
      WHERE mensagem LIKE ANY (s.formas)
      ORDER BY s.ordem
      LIMIT 1),
    mensagem)
$$;
