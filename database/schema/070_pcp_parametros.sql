-- Production-module parameters of a company, their child lists and the weighing workstations.
-- The child lists and workstations hold only keys, links and what the reports read; the windows that
-- edit them add their other columns.
-- Every column that names a row of another table (a company, a movement type, a layout, a lot, a user, a
-- station, a scale model, an antenna, ...) is a foreign key, checked at once: no row is saved naming one that
-- is gone, and whatever deletes removes the rows that name a thing first (a station's scales and antennas
-- before the station). The blocking job's number is the one exception: it names a job of the database's
-- scheduler (dba_jobs), whose jobs the save itself drops and makes.

-- Lookups of the parameter windows, kept by other parts of the ERP.
CREATE TABLE orven_pcp.motivo_estorno_producao (
    id_motivo_estorno numeric PRIMARY KEY,
    descricao         varchar(60) NOT NULL
);

CREATE TABLE orven_pcp.parametro_codigo_barras (
    id_parametro_codigo_barras numeric PRIMARY KEY,
    campo_chave                varchar(60),
    descricao                  varchar(100)
);

-- One row per company (nothing enforces it: a second row is the company's own business). Codes are
-- numbers: movement types of orven_mat.tipo_movimentacao, label layouts of orven_ven.layout_exp;
-- flags are 1 yes, 0 no. A row is deleted only once its return products are.
CREATE TABLE orven_pcp.parametros (
    id_parametros                  numeric PRIMARY KEY,
    codigo_empresa                 numeric NOT NULL REFERENCES orven_fis.empresa,
    -- Stock movement types.
    id_tipo_movim_pesagem_produto  numeric REFERENCES orven_mat.tipo_movimentacao,
    producao                       numeric REFERENCES orven_mat.tipo_movimentacao,
    desossa                        numeric REFERENCES orven_mat.tipo_movimentacao,
    reprocessamento                numeric REFERENCES orven_mat.tipo_movimentacao,
    reprocessamento_saida          numeric REFERENCES orven_mat.tipo_movimentacao,
    reclassificacao                numeric REFERENCES orven_mat.tipo_movimentacao,
    reclassificacao_saida          numeric REFERENCES orven_mat.tipo_movimentacao,
    recepcao_entrada               numeric REFERENCES orven_mat.tipo_movimentacao,
    recepcao_devolucao             numeric REFERENCES orven_mat.tipo_movimentacao,
    recepcao_entrada_material      numeric REFERENCES orven_mat.tipo_movimentacao,
    recepcao_transferencia_exp     numeric REFERENCES orven_mat.tipo_movimentacao,
    recepcao_compra_produtos       numeric REFERENCES orven_mat.tipo_movimentacao,
    recepcao_importacao_produto    numeric REFERENCES orven_mat.tipo_movimentacao,
    recepcao_cancelamento_nfe      numeric REFERENCES orven_mat.tipo_movimentacao,
    tipo_mov_quarteio_entrada      numeric REFERENCES orven_mat.tipo_movimentacao,
    tipo_mov_quarteio_saida        numeric REFERENCES orven_mat.tipo_movimentacao,
    tp_mov_quarteio_auto_ajuste_e  numeric REFERENCES orven_mat.tipo_movimentacao,
    tp_mov_quarteio_auto_ajuste_s  numeric REFERENCES orven_mat.tipo_movimentacao,
    estorno_entrada                numeric REFERENCES orven_mat.tipo_movimentacao,
    estorno_saida                  numeric REFERENCES orven_mat.tipo_movimentacao,
    expedicao                      numeric REFERENCES orven_mat.tipo_movimentacao,
    estorno_expedicao              numeric REFERENCES orven_mat.tipo_movimentacao,
    utiliza_quebra_frio_expedicao  numeric,
    tp_mov_expedicao_ajuste_entda  numeric REFERENCES orven_mat.tipo_movimentacao,
    tp_mov_expedicao_ajuste_saida  numeric REFERENCES orven_mat.tipo_movimentacao,
    tipo_mov_entrada_remessa       numeric REFERENCES orven_mat.tipo_movimentacao,
    tipo_mov_saida_remessa_armazem numeric REFERENCES orven_mat.tipo_movimentacao,
    tipo_mov_estorno_ent_remessa   numeric REFERENCES orven_mat.tipo_movimentacao,
    tipo_mov_estorno_saida_remessa numeric REFERENCES orven_mat.tipo_movimentacao,
    tp_mov_entrada_beneficiamento  numeric REFERENCES orven_mat.tipo_movimentacao,
    tp_mov_saida_beneficiamento    numeric REFERENCES orven_mat.tipo_movimentacao,
    decomposicao_entrada           numeric REFERENCES orven_mat.tipo_movimentacao,
    decomposicao_saida             numeric REFERENCES orven_mat.tipo_movimentacao,
    requisicao_estorno             numeric REFERENCES orven_mat.tipo_movimentacao,
    abate                          numeric REFERENCES orven_mat.tipo_movimentacao,
    devolucao                      numeric REFERENCES orven_mat.tipo_movimentacao,
    tp_mov_est_ent_beneficiamento  numeric REFERENCES orven_mat.tipo_movimentacao,
    tp_mov_estsaida_beneficiamento numeric REFERENCES orven_mat.tipo_movimentacao,
    -- Read by the list for their descriptions; no window writes them.
    miudos                         numeric REFERENCES orven_mat.tipo_movimentacao,
    compras                        numeric REFERENCES orven_mat.tipo_movimentacao,
    transferencia_entrada          numeric REFERENCES orven_mat.tipo_movimentacao,
    transferencia_saida            numeric REFERENCES orven_mat.tipo_movimentacao,
    pesagem_desossa                numeric REFERENCES orven_mat.tipo_movimentacao,
    tipo_mov_industrializado       numeric REFERENCES orven_mat.tipo_movimentacao,
    lote_producao                  numeric REFERENCES orven_pcp.parametro_lote,
    -- Inventory and box addressing.
    entrada_balanco_produto        numeric REFERENCES orven_mat.tipo_movimentacao,
    saida_balanco_produto          numeric REFERENCES orven_mat.tipo_movimentacao,
    utiliza_pallet_inventario      numeric,
    utiliza_data_base_inventario   numeric,
    permite_leitura_pallet_invent  numeric,
    produto_vencido_inventario     numeric,
    dias_avencer_inventario        numeric,
    informar_endereco              numeric,
    informa_camara_enderecamento   numeric,
    nao_utiliza_saida_ender        numeric,
    -- Production.
    percentual_variacao_peso       numeric,
    hora_inicio_dia                double precision, -- fraction of a day
    finaliza_ordem_automatico      numeric,
    utiliza_data_producao_item     numeric,
    usa_ordem_producao_generica    numeric,
    utiliza_controle_producao      numeric,
    filtrar_ordem_venda_linha      numeric,
    relaciona_recepcao_com_op      numeric,
    exibir_fator_ficha             numeric,
    exige_produto_materia_prima_op numeric,
    utiliza_controle_paradas       numeric,
    tempo_ocioso_ctrl_paradas      numeric, -- minutes
    id_motivo_estorno              numeric REFERENCES orven_pcp.motivo_estorno_producao,
    permite_inf_par_ad_imp_eq_int  numeric,
    dias_limite_prod_retroativa    numeric,
    certificado_recepcao_etiqueta  numeric,
    utiliza_coleta_amostra_lote    numeric,
    quantidade_segunda_via         numeric,
    confirmar_produto_saida_prod   numeric,
    layout_ficha_comercial         varchar(1),
    layout_ficha_exportacao        varchar(1),
    layout_ficha_fabrica           varchar(1),
    layout_ficha_pd                varchar(1),
    inicio_producao                timestamp(0),
    inicio_estoque                 timestamp(0),
    utiliza_estocagem_producao     numeric,
    utiliza_estocagem_miudos       numeric,
    producao_por_local             numeric,
    controla_producao_terminal     numeric,
    -- Blocking of inactive products: the hour is a fraction of a day, the job a number of dba_jobs.
    bloqueio_produtos_inativos     numeric,
    qtde_meses_bloqueio_produto    numeric,
    id_motivo_bloqueio_produto     numeric REFERENCES orven_mat.motivo_bloqueio_material,
    hora_bloqueio_produto          double precision,
    numero_job_bloqueio_produto    numeric,
    -- Labels.
    id_layout_exp                  numeric REFERENCES orven_ven.layout_exp,
    layout_pallet                  numeric REFERENCES orven_ven.layout_exp,
    layout_pallet_ean              numeric REFERENCES orven_ven.layout_exp,
    layout_pallet_homogeneo        numeric REFERENCES orven_ven.layout_exp,
    layout_pallet_peso             numeric REFERENCES orven_ven.layout_exp,
    peso_medio_pallet              numeric,
    codigo_barras_padrao           numeric REFERENCES orven_pcp.parametro_codigo_barras,
    layout_porcionado              numeric REFERENCES orven_ven.layout_exp,
    id_layout_porcionado_final     numeric REFERENCES orven_ven.layout_exp,
    layout_gancheira               numeric REFERENCES orven_ven.layout_exp,
    layout_corte_menor             numeric REFERENCES orven_ven.layout_exp,
    id_layout_etq_pre_pesagem      numeric REFERENCES orven_ven.layout_exp,
    mascara_codigo_rastreabilidade varchar(30),
    atualiza_tara_embalagem        numeric,
    informar_layout_reprocesso     numeric,
    impressao_automatica_producao  numeric,
    impressao_automatica_miudos    numeric,
    impressao_automatica_tendal    numeric,
    imp_etiqueta_montagem_pallet   numeric,
    quantidade_max_etiq_multipla   numeric, -- 0: no limit
    utiliza_motivo_estorno         numeric,
    sql_codigo_barras              text,
    sql_carne_com_osso             text,
    -- Production entry.
    dias_limite_producao           numeric,
    limite_peso_minimo             numeric, -- percent
    limite_peso_maximo             numeric, -- percent
    pecas_maxima_gancheira         numeric,
    desclassifica_carcarca_ph      numeric,
    ph_minimo                      numeric,
    ph_maximo                      numeric,
    utiliza_quebra_frio_desossa    numeric,
    tp_mov_desossa_ajuste_entrada  numeric REFERENCES orven_mat.tipo_movimentacao,
    tp_mov_desossa_ajuste_saida    numeric REFERENCES orven_mat.tipo_movimentacao,
    data_abate_mercado_destino     numeric,
    reclas_produtos_entr_desossa   numeric,
    localiza_materia_prima_desossa numeric,
    apenas_etiq_almox_prod_desossa numeric,
    -- Quartering.
    layout_quarteio                numeric REFERENCES orven_ven.layout_exp,
    limite_peso_minimo_quarteio    numeric, -- percent
    ordem_producao_quarteio        numeric,
    utiliza_bloq_mot_desclas_quart numeric,
    utiliza_quarteio_expedicao     numeric,
    padrao_etq_rastreabilidade     varchar(1), -- 'N' numeric, 'A' alphanumeric carcass band
    validar_padrao_etq_rastreab    numeric,
    data_producao_igual_data_abate numeric,
    imprime_etiq_estoque_quartos   numeric, -- 0 slaughter label, 1 every product, 2 chosen products
    bloqueia_quarteio_pesagem_conf numeric, -- 0 never, 1 every divergent carcass, 2 chosen carcasses
    endereco_almox_quarteio        numeric REFERENCES orven_mat.endereco_almoxarifado,
    utiliza_bloq_quarteio_dt_abate numeric,
    dias_bloqueio_quarteio_abate   numeric,
    -- Weighing, pallets, carcass check weighing, permissions.
    tara_carretilha                numeric,
    tara_gancheira                 numeric,
    tara_fixa_desossa              numeric,
    utiliza_bloq_destino_pallet_ov numeric,
    utiliza_permissao_pallet_misto numeric,
    desmontar_pallet_ler_etq_exp   numeric,
    desmontar_pallet_comp_padrao   varchar(1), -- 'S' yes, 'N' no, 'P' only authorised employees
    desmontar_gancheira_automatic  numeric,
    imprimir_etq_gancheira_pallet  numeric,
    exibir_peso_abate              numeric,
    ultimas_conferencias_carcacas  numeric,
    quantidade_pesagens_exibicao   numeric,
    limite_tempo_estorno_etiqueta  numeric, -- seconds
    -- Yield report: 0 a product's standard yield weighed by its share of its subgroup; 1 of its group.
    metodo_rendimento_ponderado    numeric,
    utilizar_meta_rend_grupo_mp    numeric
);
CREATE SEQUENCE orven_pcp.sq_parametros;
CREATE INDEX parametros_empresa ON orven_pcp.parametros (codigo_empresa);

-- Label numbers of a company: what its labels print beside the box number and the number's format.
CREATE TABLE orven_pcp.parametro_numero_etiqueta (
    id_parametro_numero_etiqueta numeric PRIMARY KEY,
    codigo_empresa               numeric NOT NULL REFERENCES orven_fis.empresa,
    empresa                      varchar(20),
    formato_numero_caixa         varchar(30),
    imprime_empresa              numeric(1) CHECK (imprime_empresa IN (0, 1)),
    numero_etiqueta              varchar(30)
);
CREATE SEQUENCE orven_pcp.sq_parametro_numero_etiqueta;
CREATE INDEX parametro_numero_etiqueta_empresa ON orven_pcp.parametro_numero_etiqueta (codigo_empresa);

-- Users (logins of orven_rh.funcionario) who may release or disable production scheduling: TIPO_PERMISSAO
-- 'A' both, 'D' disable, 'L' release.
CREATE TABLE orven_pcp.parametro_usuario_liberacao (
    id_parametro_usuario_liberacao numeric PRIMARY KEY,
    codigo_empresa                 numeric NOT NULL REFERENCES orven_fis.empresa,
    usuario                        varchar(30) REFERENCES orven_rh.funcionario (username),
    tipo_permissao                 varchar(1)
);
CREATE SEQUENCE orven_pcp.sq_parametro_usuario_liberacao;
CREATE UNIQUE INDEX parametro_usuario_liberacao_empresa ON orven_pcp.parametro_usuario_liberacao (codigo_empresa, usuario);

-- Users who may reverse production labels: TIPO_PERMISSAO_ESTORNO 'T' any label, 'U' only the last one;
-- FORMA_LEITURA 'L' reader, 'M' typed, 'A' both.
CREATE TABLE orven_pcp.parametro_usuario_estorno (
    id_parametro_usuario_estorno numeric PRIMARY KEY,
    codigo_empresa               numeric NOT NULL REFERENCES orven_fis.empresa,
    usuario                      varchar(30) REFERENCES orven_rh.funcionario (username),
    tipo_permissao_estorno       varchar(1),
    forma_leitura                varchar(1)
);
CREATE SEQUENCE orven_pcp.sq_parametro_usuario_estorno;
CREATE UNIQUE INDEX parametro_usuario_estorno_empresa ON orven_pcp.parametro_usuario_estorno (codigo_empresa, usuario);

-- Users who may change how a pallet is dismantled.
CREATE TABLE orven_pcp.parametros_usuario_pallet (
    id_parametros_usuario_pallet numeric PRIMARY KEY,
    codigo_empresa               numeric NOT NULL REFERENCES orven_fis.empresa,
    usuario                      varchar(30) REFERENCES orven_rh.funcionario (username)
);
CREATE SEQUENCE orven_pcp.sq_parametros_usuario_pallet;
CREATE UNIQUE INDEX parametros_usuario_pallet_empresa ON orven_pcp.parametros_usuario_pallet (codigo_empresa, usuario);

-- Products accepted back from deboning as raw material: TIPO_PECA_RETORNO 1 hindquarter, 2 "P.A.",
-- 3 forequarter; RETORNO_MP_ETIQUETA_POR_PECA 1 prints one label per piece.
CREATE TABLE orven_pcp.parametros_produto_retorno (
    id_parametros_produto_retorno numeric PRIMARY KEY,
    id_parametros                 numeric NOT NULL REFERENCES orven_pcp.parametros,
    sequencial_produto            numeric NOT NULL REFERENCES orven_ven.produto (sequencial_produto),
    tipo_peca_retorno             numeric,
    retorno_mp_etiqueta_por_peca  numeric(1) NOT NULL DEFAULT 0
);
CREATE SEQUENCE orven_pcp.sq_parametros_produto_retorno;
CREATE INDEX parametros_produto_retorno_parametros ON orven_pcp.parametros_produto_retorno (id_parametros);
CREATE INDEX parametros_produto_retorno_produto ON orven_pcp.parametros_produto_retorno (sequencial_produto);

-- Scale models: ROTINA 'G' is a generic model whose weight string follows the template columns; any
-- other routine is a fixed model.
CREATE TABLE orven_pcp.balanca (
    id_balanca                    numeric PRIMARY KEY,
    nome_modelo_balanca           varchar(60) NOT NULL,
    rotina                        varchar(1),
    caracter_inicio               varchar(10),
    caracter_fim                  varchar(10),
    posicao_carater_estabilizacao numeric(5),
    caracter_peso                 varchar(10),
    posicao_inicio_peso           numeric(5),
    tamanho_peso                  numeric(5),
    casas_decimais_peso           numeric(2),
    utiliza_estabilizacao_balanca numeric(1),
    quantidade_verificacao_peso   numeric(5),
    protocolo_captura_peso        numeric(1),
    forma_envio_peso              numeric(1),
    posicao_inicio_seq_pesagem    numeric(5),
    tamanho_seq_pesagem           numeric(5)
);

-- RFID antennas: TIPO_COMUNICACAO 'S' serial, 'T' TCP/IP, 'U' USB; MODELO_LEITOR 1 "EDGE 50 AUTO ID",
-- 2 "EDGE 50 TCPIP".
CREATE TABLE orven_pcp.antena_rfid (
    id_antena_rfid   numeric PRIMARY KEY,
    descricao        varchar(60) NOT NULL,
    tipo_comunicacao varchar(1),
    ip               varchar(40),
    porta            numeric(6),
    delimitador_rfid varchar(10),
    modelo_leitor    numeric(1),
    tempo_leitura    numeric(6)
);

-- Weighing workstations: ESTACAO is the computer's name. Serial settings, ports, strings and PLC tags are
-- kept as the text picked or typed ("1.5" for the readers' stop bits, "1,5" for the scales'); flags are 1/0.
CREATE TABLE orven_pcp.parametro_balanca (
    id_parametro_balanca           numeric PRIMARY KEY,
    codigo_empresa                 numeric NOT NULL REFERENCES orven_fis.empresa,
    estacao                        varchar(60),
    nome_alias                     varchar(60),
    terminal_sem_porta_serial      numeric(1),
    utiliza_estabilizacao_balancao numeric(1),
    usa_spool_impressao_etiqueta   numeric(1),
    permite_enderecar_camara       numeric(1),
    terminal_dif                   numeric(1),
    utiliza_terminal_desossa       numeric(1),
    trocar_prod_balanca_zerada     numeric(1),
    plc_comunicacao                numeric(1),
    plc_tag_server                 varchar(100),
    plc_tag_identificador          varchar(100),
    plc_tag_write_item1            varchar(100),
    plc_tag_read_item1             varchar(100),
    ativa_leitor_2                 numeric(1),
    tipo_leitor                    varchar(1),
    porta_leitor                   varchar(10),
    bits_segundos_leitor           varchar(10),
    bits_dados_leitor              varchar(10),
    paridade_leitor                varchar(10),
    bits_parada_leitor             varchar(10),
    controle_fluxo_leitor          varchar(10),
    string_inicio_leitor           varchar(20),
    string_fim_leitor              varchar(20),
    tamanho_string_leitor          numeric(5),
    enviar_feedback_leitor_serial  numeric(1),
    tipo_leitor_2                  varchar(1),
    porta_leitor_2                 varchar(10),
    bits_segundos_leitor_2         varchar(10),
    bits_dados_leitor_2            varchar(10),
    paridade_leitor_2              varchar(10),
    bits_parada_leitor_2           varchar(10),
    controle_fluxo_leitor_2        varchar(10),
    string_inicio_leitor_2         varchar(20),
    string_fim_leitor_2            varchar(20),
    tamanho_string_leitor_2        numeric(5),
    env_feedback_leitor_serial_2   numeric(1),
    qtde_impressoras_estacao       numeric(1),
    porta_impressora_1             varchar(10),
    porta_impressora_2             varchar(10),
    resolucao_impressora_zebra     numeric(1),
    utiliza_leitor_ph              numeric(1),
    tipo_leitor_ph                 varchar(1),
    porta_leitor_ph                varchar(10),
    bits_segundos_leitor_ph        varchar(10),
    bits_dados_leitor_ph           varchar(10),
    paridade_leitor_ph             varchar(10),
    bits_parada_leitor_ph          varchar(10),
    controle_fluxo_leitor_ph       varchar(10),
    tamanho_medicao_ph             numeric(5),
    string_inicio_leitor_ph        varchar(20),
    string_fim_leitor_ph           varchar(20),
    posicao_inicio_medicao_ph      numeric(5),
    numero_decimais_medicao_ph     numeric(2),
    tamanho_string_leitor_ph       numeric(5),
    equip_clas_utiliza             numeric(1),
    equip_clas_porta               varchar(10),
    equip_clas_bits_segundos       varchar(10),
    equip_clas_bits_dados          varchar(10),
    equip_clas_paridade            varchar(10),
    equip_clas_bits_parada         varchar(10),
    equip_clas_controle_fluxo      varchar(10),
    equip_clas_carc_ini_str        varchar(20),
    equip_clas_carc_fim_str        varchar(20),
    equip_clas_inicio_toucinho     numeric(5),
    equip_clas_tamanho_toucinho    numeric(5),
    equip_clas_inicio_lombo        numeric(5),
    equip_clas_tamanho_lombo       numeric(5),
    equip_clas_inicio_pcm          numeric(5),
    equip_clas_tamanho_pcm         numeric(5),
    utiliza_rfid                   numeric(1),
    id_antena_rfid                 numeric REFERENCES orven_pcp.antena_rfid,
    -- The station's single scale of the earlier layout; its scales are now rows of parametro_balanca_item.
    balanca                        varchar(60),
    caracter_estab                 varchar(10),
    caracter_zerada                varchar(10),
    porta                          varchar(10),
    bits_segundos                  varchar(10),
    bits_dados                     varchar(10),
    paridade                       varchar(10),
    bits_parada                    varchar(10),
    controle_fluxo                 varchar(10),
    sleep                          numeric(6),
    tamanho_string                 numeric(5),
    inicio_string                  varchar(10),
    fim_string                     varchar(10),
    numero_decimais                numeric(2),
    posicoes_peso                  numeric(5),
    posicoes_estab                 numeric(5),
    quantidade_verificacao_peso    numeric(5),
    variacao_verificacao_peso      numeric(12,3),
    utiliza_estabilizacao_balanca  numeric(1),
    armazena_buffer                numeric(1),
    mascara_string_peso            varchar(60),
    intervalo_peso                 numeric(1),
    id_balanca                     numeric REFERENCES orven_pcp.balanca,
    casas_decimais_arredonda_peso  numeric(2)
);
CREATE SEQUENCE orven_pcp.sq_parametro_balanca;
CREATE INDEX parametro_balanca_empresa ON orven_pcp.parametro_balanca (codigo_empresa, estacao);

-- The scales of a workstation.
CREATE TABLE orven_pcp.parametro_balanca_item (
    id_parametro_balanca_item     numeric PRIMARY KEY,
    id_parametro_balanca          numeric NOT NULL REFERENCES orven_pcp.parametro_balanca,
    id_balanca                    numeric REFERENCES orven_pcp.balanca,
    descricao_balanca             varchar(60),
    sleep                         numeric(6),
    mascara_string_peso           varchar(60),
    comunicacao                   varchar(1),
    caracter_estab                varchar(10),
    caracter_zerada               varchar(10),
    posicoes_estab                numeric(5),
    posicoes_peso                 numeric(5),
    tamanho_string                numeric(5),
    inicio_string                 varchar(10),
    fim_string                    varchar(10),
    numero_decimais               numeric(2),
    quantidade_verificacao_peso   numeric(5),
    variacao_verificacao_peso     numeric(12,3),
    intervalo_peso                numeric(1),
    utiliza_estabilizacao_balanca numeric(1),
    armazena_buffer               numeric(1),
    casas_decimais_arredonda_peso numeric(2),
    padrao                        numeric(1),
    protocolo_captura_peso        numeric(1),
    comando_leitura_balanca       varchar(20),
    forma_envio_peso              numeric(1),
    posicao_inicio_seq_pesagem    numeric(5),
    tamanho_seq_pesagem           numeric(5),
    tamanho_buffer                numeric(6),
    porta                         varchar(10),
    bits_segundos                 varchar(10),
    bits_dados                    varchar(10),
    paridade                      varchar(10),
    bits_parada                   varchar(10),
    controle_fluxo                varchar(10),
    detectar_porta_serial         numeric(1),
    ip                            varchar(40),
    ip_porta                      numeric(6)
);
CREATE SEQUENCE orven_pcp.sq_parametro_balanca_item;
CREATE INDEX parametro_balanca_item_estacao ON orven_pcp.parametro_balanca_item (id_parametro_balanca);

CREATE TABLE orven_pcp.parametro_balanca_rfid (
    id_parametro_balanca_rfid numeric PRIMARY KEY,
    id_parametro_balanca      numeric NOT NULL REFERENCES orven_pcp.parametro_balanca,
    id_antena_rfid            numeric REFERENCES orven_pcp.antena_rfid,
    padrao                    numeric(1)
);
CREATE SEQUENCE orven_pcp.sq_parametro_balanca_rfid;
CREATE INDEX parametro_balanca_rfid_estacao ON orven_pcp.parametro_balanca_rfid (id_parametro_balanca);
