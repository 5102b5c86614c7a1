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
    (4, 'ANTÔNIO FERREIRA LIMA', NULL, 'D'),
    (5, 'PEDRO HENRIQUE COSTA', 'phcosta', 'D'),
    (6, 'LUCIANA MOREIRA DIAS', 'lmdias', 'A');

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

-- Production-module parameters: company 1 weighs targets by subgroup and ties raw-material lots to
-- the physical reception; company 2 weighs by group and has not yet chosen the movement types of its
-- deboning and product weighing. Codes are those of the demo's movement types, layouts and motives
-- above (company 1's production lot is named with the lot types, in 030_rendimento.sql); blocking of
-- inactive products is off.
INSERT INTO orven_pcp.parametros (id_parametros, codigo_empresa, metodo_rendimento_ponderado,
                                  relaciona_recepcao_com_op, id_motivo_estorno, lote_producao,
                                  id_tipo_movim_pesagem_produto, producao, desossa, reprocessamento,
                                  reprocessamento_saida, reclassificacao, reclassificacao_saida, expedicao,
                                  entrada_balanco_produto, saida_balanco_produto, id_layout_exp, layout_pallet,
                                  layout_quarteio, codigo_barras_padrao, mascara_codigo_rastreabilidade,
                                  tara_gancheira) VALUES
    (1, 1, 0, 1, 1, NULL, 1, 1, 2, 3, 4, 5, 6, 8, 9, 10, 1, 3, 4, 1, 'ssss/dd/mm/aa-XX-Y-Z', 0.5),
    (2, 2, 1, 0, 2, NULL, NULL, 1, NULL, NULL, NULL, NULL, NULL, 8, NULL, NULL, 6, NULL, NULL, NULL, NULL, 0);

-- The rest as a new row of the window starts, and as the window keeps it: with the expiry alert off it holds
-- no expiry days.
UPDATE orven_pcp.parametros SET
    atualiza_tara_embalagem = 1, impressao_automatica_miudos = 1, impressao_automatica_tendal = 1,
    limite_peso_minimo = 50, limite_peso_maximo = 100, imp_etiqueta_montagem_pallet = 1,
    pecas_maxima_gancheira = 12, limite_peso_minimo_quarteio = 50, informa_camara_enderecamento = 1,
    desmontar_gancheira_automatic = 1, padrao_etq_rastreabilidade = 'N', desmontar_pallet_comp_padrao = 'S',
    permite_inf_par_ad_imp_eq_int = 1, dias_limite_prod_retroativa = 5, layout_ficha_comercial = 'A',
    layout_ficha_exportacao = 'A', layout_ficha_fabrica = 'A', layout_ficha_pd = 'A',
    finaliza_ordem_automatico = 0, informar_layout_reprocesso = 0, impressao_automatica_producao = 0,
    dias_limite_producao = 0, utiliza_estocagem_producao = 0, utiliza_estocagem_miudos = 0,
    utiliza_data_producao_item = 0, tara_fixa_desossa = 0, tara_carretilha = 0, producao_por_local = 0,
    usa_ordem_producao_generica = 0, utiliza_controle_producao = 0, utiliza_motivo_estorno = 0,
    filtrar_ordem_venda_linha = 0, quantidade_max_etiq_multipla = 0, utiliza_pallet_inventario = 0,
    utiliza_data_base_inventario = 0, desclassifica_carcarca_ph = 0, permite_leitura_pallet_invent = 0,
    ordem_producao_quarteio = 0, informar_endereco = 0, utiliza_quebra_frio_desossa = 0,
    exibir_fator_ficha = 0, utiliza_bloq_mot_desclas_quart = 0, utiliza_quebra_frio_expedicao = 0,
    exige_produto_materia_prima_op = 0, imprime_etiq_estoque_quartos = 0, produto_vencido_inventario = 0,
    dias_avencer_inventario = NULL, utiliza_permissao_pallet_misto = 0, controla_producao_terminal = 0,
    utiliza_bloq_destino_pallet_ov = 0, data_abate_mercado_destino = 0, utiliza_quarteio_expedicao = 0,
    reclas_produtos_entr_desossa = 0, imprimir_etq_gancheira_pallet = 0, localiza_materia_prima_desossa = 0,
    validar_padrao_etq_rastreab = 0, desmontar_pallet_ler_etq_exp = 0, bloqueia_quarteio_pesagem_conf = 0,
    utiliza_controle_paradas = 0, ultimas_conferencias_carcacas = 0, exibir_peso_abate = 0,
    bloqueio_produtos_inativos = 0, utiliza_bloq_quarteio_dt_abate = 0, dias_bloqueio_quarteio_abate = 0,
    limite_tempo_estorno_etiqueta = 0, nao_utiliza_saida_ender = 0, utiliza_coleta_amostra_lote = 0,
    apenas_etiq_almox_prod_desossa = 0;

-- Scale models: a generic one, whose weight string the station's scale copies as a template, and a fixed one.
INSERT INTO orven_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, caracter_inicio, caracter_fim,
                               posicao_carater_estabilizacao, caracter_peso, posicao_inicio_peso, tamanho_peso,
                               casas_decimais_peso, utiliza_estabilizacao_balanca, quantidade_verificacao_peso,
                               protocolo_captura_peso, forma_envio_peso, posicao_inicio_seq_pesagem,
                               tamanho_seq_pesagem) VALUES
    (1, 'TOLEDO 9091', 'G', E'\x02', E'\x0D', 2, 'E', 4, 6, 3, 1, 3, 0, 0, NULL, NULL),
    (2, 'FILIZOLA ID-M', 'F', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, 0, 0, NULL, NULL),
    (3, 'PRIX TOLEDO PRT1', 'G', E'\x02', E'\x03', 1, 'S', 3, 7, 3, 1, 2, 1, 1, 10, 2);

INSERT INTO orven_pcp.antena_rfid (id_antena_rfid, descricao, tipo_comunicacao, ip, porta, delimitador_rfid,
                                   modelo_leitor, tempo_leitura) VALUES
    (1, 'ANTENA PORTAL CÂMARA 1', 'T', '10.0.0.31', 5084, ';', 2, 500),
    (2, 'ANTENA EXPEDIÇÃO', 'S', NULL, NULL, ';', 1, 300);

INSERT INTO orven_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, nome_alias,
                                         terminal_sem_porta_serial, utiliza_estabilizacao_balancao,
                                         usa_spool_impressao_etiqueta, permite_enderecar_camara, terminal_dif,
                                         utiliza_terminal_desossa, trocar_prod_balanca_zerada, plc_comunicacao,
                                         ativa_leitor_2, tipo_leitor, porta_leitor, bits_segundos_leitor,
                                         bits_dados_leitor, paridade_leitor, bits_parada_leitor,
                                         controle_fluxo_leitor, string_inicio_leitor, string_fim_leitor,
                                         tamanho_string_leitor, enviar_feedback_leitor_serial, tipo_leitor_2,
                                         env_feedback_leitor_serial_2, qtde_impressoras_estacao,
                                         porta_impressora_1, porta_impressora_2, resolucao_impressora_zebra,
                                         utiliza_leitor_ph, tipo_leitor_ph, equip_clas_utiliza, utiliza_rfid,
                                         id_antena_rfid) VALUES
    (1, 1, 'DESOSSA-PC01', 'BALANÇA ENTRADA DESOSSA', 0, 1, 0, 0, 0, 1, 0, 0, 0, 'S', 'COM1', '9600', '8',
     'Nenhum', '1', 'Nenhum', E'\x02', E'\x0D\x0A', 13, 0, 'S', 0, 1, 'LPT1', NULL, 1, 0, 'S', 0, 1, 1),
    (2, 1, 'DESOSSA-PC02', 'BALANÇA SAÍDA DESOSSA', 0, 0, 1, 0, 0, 2, 1, 0, 1, 'L', NULL, NULL, NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, 0, 'S', 0, 2, 'COM2', 'COM3', 2, 1, 'S', 0, 0, NULL),
    (3, 2, 'ABATE-PC01', 'TIPIFICAÇÃO CARCAÇAS', 1, 0, 0, 0, 0, 0, 0, 0, 0, 'S', 'COM1', '9600', '8', 'Nenhum',
     '1', 'Nenhum', NULL, NULL, NULL, 0, 'S', 0, 1, 'PRN', NULL, 1, 0, 'S', 1, 0, NULL);

INSERT INTO orven_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca,
                                              descricao_balanca, comunicacao, caracter_estab, posicoes_estab,
                                              posicoes_peso, tamanho_string, inicio_string, fim_string,
                                              numero_decimais, quantidade_verificacao_peso,
                                              utiliza_estabilizacao_balanca, padrao, protocolo_captura_peso,
                                              comando_leitura_balanca, forma_envio_peso, porta, bits_segundos,
                                              bits_dados, paridade, bits_parada, controle_fluxo,
                                              detectar_porta_serial, ip, ip_porta) VALUES
    (1, 1, 1, 'TOLEDO 9091', 'S', 'E', 2, 4, 6, E'\x02', E'\x0D', 3, 3, 1, 1, 0, NULL, 0, 'COM2', '9600', '8',
     'Nenhum', '1', 'Nenhum', 0, NULL, NULL),
    (2, 2, 2, 'FILIZOLA ID-M', 'I', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 1, 0, NULL, 0, NULL, NULL,
     NULL, NULL, NULL, NULL, 0, '10.0.0.52', 4001),
    (3, 2, 1, 'TOLEDO 9091 MESA 2', 'S', 'E', 2, 4, 6, E'\x02', E'\x0D', 3, 3, 1, 0, 0, NULL, 0, 'COM1',
     '19200', '8', 'Nenhum', '1,5', 'Nenhum', 0, NULL, NULL);

INSERT INTO orven_pcp.parametro_balanca_rfid (id_parametro_balanca_rfid, id_parametro_balanca, id_antena_rfid,
                                              padrao) VALUES
    (1, 1, 1, 1);

-- Parties: cattle suppliers and the export clients.
INSERT INTO orven_ven.entidade (id_entidade, nome) VALUES
    (1, 'AGROPECUÁRIA BOA VISTA LTDA'),
    (2, 'FAZENDA SANTA RITA');

INSERT INTO orven_fin.cliente (codigo_cliente, razao_social) VALUES
    (1, 'AL RAYAN MEAT TRADING LLC'),
    (2, 'SHANGHAI FOOD IMPORT CO LTD');

-- The lists beside the parameter rows: company 1 numbers its labels with its initials, lets the demo user
-- release scheduling and reverse any label, and lets Luciana change how pallets are dismantled.
INSERT INTO orven_pcp.parametro_numero_etiqueta (id_parametro_numero_etiqueta, codigo_empresa, empresa,
                                                 formato_numero_caixa, imprime_empresa, numero_etiqueta) VALUES
    (1, 1, 'FVV', '000000000', 1, '1'),
    (2, 1, 'FVV2', '0000000', 0, '500000');

INSERT INTO orven_pcp.parametro_usuario_liberacao (id_parametro_usuario_liberacao, codigo_empresa, usuario,
                                                   tipo_permissao) VALUES
    (1, 1, 'demo', 'A'),
    (2, 2, 'jcpereira', 'L');

INSERT INTO orven_pcp.parametro_usuario_estorno (id_parametro_usuario_estorno, codigo_empresa, usuario,
                                                 tipo_permissao_estorno, forma_leitura) VALUES
    (1, 1, 'demo', 'T', 'A'),
    (2, 2, 'jcpereira', 'U', 'L');

INSERT INTO orven_pcp.parametros_usuario_pallet (id_parametros_usuario_pallet, codigo_empresa, usuario) VALUES
    (1, 1, 'lmdias');
