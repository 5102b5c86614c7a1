-- Demo plant: two companies of one group. Company 1 is the plant the reports cover (allowed in
-- orven.empresas_permitidas); company 2 is a sister plant the reports must never show.

INSERT INTO orven_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES
    (1, 'FRIGORÍFICO VALE VERDE LTDA', decode(
        '89504e470d0a1a0a0000000d49484452000000600000003008020000006174e898000000bb4944415478daeddacb0d83300c' ||
        '00d00cc1b9937438c6639c6ee0de7b88201f509d67f94aa43c91af53f6ed252b5910000204081020408000f5654400fa15a9' ||
        'c7ba407125d6028ad6580228fa2239508c88b440273b9fd2a80b68ec27ff0ad4dcd51c468d403d33d7a4096ed21459e6e99c' ||
        '6f2115d0908d25a046a0cff1be3f01017a0a68e00a5d6fca1f648801b2cc03b2939e0174cf59cc693e3590fb20378aeea455' ||
        '35d4c55456d5e6bdeef0bac3fb200908102040800065ca2fadd37ebf2f0054390000000049454e44ae426082',
        'hex')),
    (2, 'FRIGORÍFICO SERRA AZUL S.A.', NULL);

INSERT INTO orven.empresas_permitidas (codigo_empresa) VALUES (1);

INSERT INTO orven.config_orven (id, gerar_estoque_abate) VALUES (1, 'N');

-- The demo role owns the database and may do everything.
INSERT INTO orven.permissao_usuario (username, no_insert, no_update, no_delete) VALUES
    ('demo', 0, 0, 0);

INSERT INTO orven_rh.funcionario (codigo_funcionario, nome, username, situacao) VALUES
    (1, 'USUÁRIO DEMONSTRAÇÃO', 'demo', 'A'),
    (2, 'JOÃO CARLOS PEREIRA', 'jcpereira', 'A'),
    (3, 'MARIA APARECIDA SOUZA', NULL, 'A'),
    (4, 'ANTÔNIO FERREIRA LIMA', NULL, 'D');

-- Production-module parameters: company 1 weighs targets by subgroup and ties raw-material lots to
-- the physical reception; company 2 weighs by group.
INSERT INTO orven_pcp.parametros (id_parametros, codigo_empresa, metodo_rendimento_ponderado,
                                  relaciona_recepcao_com_op) VALUES
    (1, 1, 0, 1),
    (2, 2, 1, 0);

INSERT INTO orven_pec.parametros (codigo_empresa, utiliza_pistola_classificadora) VALUES
    (1, 0),
    (2, 0);

INSERT INTO orven_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES
    (1, 1, 'CÂMARA DE PRODUTO ACABADO'),
    (2, 1, 'CÂMARA DE MATÉRIA-PRIMA'),
    (3, 2, 'CÂMARA DE PRODUTO ACABADO');

INSERT INTO orven_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao) VALUES
    (1, 1, 'RUA A - PORTA PALLET 01'),
    (2, 1, 'RUA A - PORTA PALLET 02'),
    (3, 2, 'TRILHO 01');

INSERT INTO orven_mat.especie (codigo_especie, descricao, incide_valor_custo) VALUES
    (1, 'PRODUTO ACABADO', 1),
    (2, 'MATÉRIA-PRIMA', 1),
    (3, 'SUBPRODUTO', 0);

INSERT INTO orven_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, especie_relacionada, operacao,
                                         codigo_especie) VALUES
    (1, 'ENTRADA PRODUÇÃO', 'PRODUÇÃO', 'E', 1),
    (2, 'SAÍDA MATÉRIA-PRIMA DESOSSA', 'PRODUÇÃO', 'S', 2),
    (3, 'ENTRADA REPROCESSO', 'REPROCESSO', 'E', 1),
    (4, 'SAÍDA REPROCESSO', 'REPROCESSO', 'S', 1),
    (5, 'ENTRADA RECLASSIFICAÇÃO', 'RECLASSIFICAÇÃO', 'E', 1),
    (6, 'SAÍDA RECLASSIFICAÇÃO', 'RECLASSIFICAÇÃO', 'S', 1),
    (7, 'ENTRADA OSSOS DESOSSA', 'PRODUÇÃO', 'E', 3),
    (8, 'SAÍDA EXPEDIÇÃO', 'EXPEDIÇÃO', 'S', 1),
    (9, 'ENTRADA BALANÇO', 'INVENTÁRIO', 'E', 1),
    (10, 'SAÍDA BALANÇO', 'INVENTÁRIO', 'S', 1);

INSERT INTO orven_mat.motivo_bloqueio_material (id_motivo_bloqueio_material, descricao, ativo, tipo) VALUES
    (1, 'PRODUTO SEM MOVIMENTAÇÃO', 1, 'I'),
    (2, 'PRODUTO FORA DE LINHA', 1, 'I');

INSERT INTO orven_ven.layout_exp (id_layout_exp, descricao, ativo, codigo_empresa) VALUES
    (1, 'ETIQUETA CAIXA PADRÃO', 1, 1),
    (2, 'ETIQUETA CAIXA EXPORTAÇÃO', 1, 1),
    (3, 'ETIQUETA PALLET', 1, 1),
    (4, 'ETIQUETA QUARTO', 1, 1),
    (5, 'ETIQUETA CAIXA ANTIGA', 0, 1),
    (6, 'ETIQUETA CAIXA PADRÃO', 1, 2);

INSERT INTO orven_pcp.motivo_estorno_producao (id_motivo_estorno, descricao) VALUES
    (1, 'ERRO DE PESAGEM'),
    (2, 'ETIQUETA DANIFICADA');

INSERT INTO orven_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave, descricao) VALUES
    (1, 'ID_LOTE_ENTRADA', 'CÓDIGO DE BARRAS DA CAIXA'),
    (2, 'ID_PALLET', 'CÓDIGO DE BARRAS DO PALLET');

INSERT INTO orven_pcp.balanca (id_balanca, descricao) VALUES
    (1, 'TOLEDO 9091'),
    (2, 'FILIZOLA ID-M');

INSERT INTO orven_pcp.antena_rfid (id_antena_rfid, descricao) VALUES
    (1, 'ANTENA PORTAL CÂMARA 1');

INSERT INTO orven_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao) VALUES
    (1, 1, 'DESOSSA-PC01'),
    (2, 1, 'DESOSSA-PC02');

INSERT INTO orven_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca) VALUES
    (1, 1, 1),
    (2, 2, 2);

INSERT INTO orven_pcp.parametro_balanca_rfid (id_parametro_balanca_rfid, id_parametro_balanca, id_antena_rfid) VALUES
    (1, 1, 1);

-- Parties: cattle suppliers and the export clients.
INSERT INTO orven_ven.entidade (id_entidade, nome) VALUES
    (1, 'AGROPECUÁRIA BOA VISTA LTDA'),
    (2, 'FAZENDA SANTA RITA');

INSERT INTO orven_fin.cliente (codigo_cliente, razao_social) VALUES
    (1, 'AL RAYAN MEAT TRADING LLC'),
    (2, 'SHANGHAI FOOD IMPORT CO LTD');
