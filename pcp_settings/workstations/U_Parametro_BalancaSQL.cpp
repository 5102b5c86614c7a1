/*
 * Supplies the SQL with which weighing stations, their scales and their RFID antennas are read,
 * written, copied and deleted. It comes in two forms: column descriptions (db::UpdateTable), which
 * give the table, key, defaults and write rule for saving rows, and line lists holding a complete
 * statement with named parameters. A station is found by company, and its id_parametro_balanca
 * then selects its rows in parametro_balanca_item and parametro_balanca_rfid. The selects add
 * joined or computed columns for display that the descriptions leave out, so these are shown but
 * not saved. Nothing is executed here and no state changes between calls; the caller binds the
 * parameters and runs the text.
 */
#include "U_Parametro_BalancaSQL.h"

namespace U_Parametro_BalancaSQL {

// A column added to the station table reaches the database through this list:
// Q_Parametro_Balanca() picks it up by itself through b.*, but a value edited in it is saved only
// once the column is named here as well.
const db::UpdateTable& Estacao()
{
    // Built on the first call and shared from then on, so the returned reference stays valid and
    // callers must not expect a fresh copy. An entry is the column name, then an optional default,
    // then an optional write rule. For example, QTDE_IMPRESSORAS_ESTACAO starts at 1 on a new
    // station, the three reader types start at 'S', and PORTA_LEITOR has no default. An empty {}
    // in the middle merely holds the default's place so that OnInsert can follow. Changes to a
    // column marked OnInsert on an existing station are not stored through this description.
    static const db::UpdateTable estacao{
        QStringLiteral("/*PRG #5106*/"),
        QStringLiteral("orven_pcp.parametro_balanca"),
        {QStringLiteral("ID_PARAMETRO_BALANCA")},
        {
            {QStringLiteral("ID_PARAMETRO_BALANCA"), {}, db::Written::OnInsert},
            {QStringLiteral("CODIGO_EMPRESA"), {}, db::Written::OnInsert},
            {QStringLiteral("ID_ANTENA_RFID"), {}, db::Written::OnInsert},
            {QStringLiteral("NOME_ALIAS")},
            {QStringLiteral("ESTACAO")},
            {QStringLiteral("TERMINAL_SEM_PORTA_SERIAL")},
            {QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCAO"), 0},
            {QStringLiteral("USA_SPOOL_IMPRESSAO_ETIQUETA"), 0},
            {QStringLiteral("PERMITE_ENDERECAR_CAMARA"), 0},
            {QStringLiteral("TERMINAL_DIF"), 0},
            {QStringLiteral("UTILIZA_TERMINAL_DESOSSA"), 0},
            {QStringLiteral("TROCAR_PROD_BALANCA_ZERADA"), 0},
            {QStringLiteral("PLC_COMUNICACAO")},
            {QStringLiteral("PLC_TAG_SERVER")},
            {QStringLiteral("PLC_TAG_IDENTIFICADOR")},
            {QStringLiteral("PLC_TAG_WRITE_ITEM1")},
            {QStringLiteral("PLC_TAG_READ_ITEM1")},
            {QStringLiteral("ATIVA_LEITOR_2"), 0},
            {QStringLiteral("TIPO_LEITOR"), QStringLiteral("S")},
            {QStringLiteral("PORTA_LEITOR")},
            {QStringLiteral("BITS_SEGUNDOS_LEITOR")},
            {QStringLiteral("BITS_DADOS_LEITOR")},
            {QStringLiteral("PARIDADE_LEITOR")},
            {QStringLiteral("BITS_PARADA_LEITOR")},
            {QStringLiteral("CONTROLE_FLUXO_LEITOR")},
            {QStringLiteral("STRING_INICIO_LEITOR")},
            {QStringLiteral("STRING_FIM_LEITOR")},
            {QStringLiteral("TAMANHO_STRING_LEITOR")},
            {QStringLiteral("ENVIAR_FEEDBACK_LEITOR_SERIAL"), 0},
            {QStringLiteral("TIPO_LEITOR_2"), QStringLiteral("S")},
            {QStringLiteral("PORTA_LEITOR_2")},
            {QStringLiteral("BITS_SEGUNDOS_LEITOR_2")},
            {QStringLiteral("BITS_DADOS_LEITOR_2")},
            {QStringLiteral("PARIDADE_LEITOR_2")},
            {QStringLiteral("BITS_PARADA_LEITOR_2")},
            {QStringLiteral("CONTROLE_FLUXO_LEITOR_2")},
            {QStringLiteral("STRING_INICIO_LEITOR_2")},
            {QStringLiteral("STRING_FIM_LEITOR_2")},
            {QStringLiteral("TAMANHO_STRING_LEITOR_2")},
            {QStringLiteral("ENV_FEEDBACK_LEITOR_SERIAL_2"), 0},
            {QStringLiteral("QTDE_IMPRESSORAS_ESTACAO"), 1},
            {QStringLiteral("PORTA_IMPRESSORA_1")},
            {QStringLiteral("PORTA_IMPRESSORA_2")},
            {QStringLiteral("RESOLUCAO_IMPRESSORA_ZEBRA"), 1},
            {QStringLiteral("UTILIZA_LEITOR_PH"), 0},
            {QStringLiteral("TIPO_LEITOR_PH"), QStringLiteral("S")},
            {QStringLiteral("PORTA_LEITOR_PH")},
            {QStringLiteral("BITS_SEGUNDOS_LEITOR_PH")},
            {QStringLiteral("BITS_DADOS_LEITOR_PH")},
            {QStringLiteral("PARIDADE_LEITOR_PH")},
            {QStringLiteral("BITS_PARADA_LEITOR_PH")},
            {QStringLiteral("CONTROLE_FLUXO_LEITOR_PH")},
            {QStringLiteral("TAMANHO_MEDICAO_PH")},
            {QStringLiteral("STRING_INICIO_LEITOR_PH")},
            {QStringLiteral("STRING_FIM_LEITOR_PH")},
            {QStringLiteral("POSICAO_INICIO_MEDICAO_PH")},
            {QStringLiteral("NUMERO_DECIMAIS_MEDICAO_PH")},
            {QStringLiteral("TAMANHO_STRING_LEITOR_PH")},
            {QStringLiteral("EQUIP_CLAS_UTILIZA")},
            {QStringLiteral("EQUIP_CLAS_PORTA")},
            {QStringLiteral("EQUIP_CLAS_BITS_SEGUNDOS")},
            {QStringLiteral("EQUIP_CLAS_BITS_DADOS")},
            {QStringLiteral("EQUIP_CLAS_PARIDADE")},
            {QStringLiteral("EQUIP_CLAS_BITS_PARADA")},
            {QStringLiteral("EQUIP_CLAS_CONTROLE_FLUXO")},
            {QStringLiteral("EQUIP_CLAS_CARC_INI_STR")},
            {QStringLiteral("EQUIP_CLAS_CARC_FIM_STR")},
            {QStringLiteral("EQUIP_CLAS_INICIO_TOUCINHO")},
            {QStringLiteral("EQUIP_CLAS_TAMANHO_TOUCINHO")},
            {QStringLiteral("EQUIP_CLAS_INICIO_LOMBO")},
            {QStringLiteral("EQUIP_CLAS_TAMANHO_LOMBO")},
            {QStringLiteral("EQUIP_CLAS_INICIO_PCM")},
            {QStringLiteral("EQUIP_CLAS_TAMANHO_PCM")},
            {QStringLiteral("UTILIZA_RFID"), 0},
            {QStringLiteral("BALANCA"), {}, db::Written::OnInsert},
            {QStringLiteral("CARACTER_ESTAB"), {}, db::Written::OnInsert},
            {QStringLiteral("CARACTER_ZERADA"), {}, db::Written::OnInsert},
            {QStringLiteral("PORTA"), {}, db::Written::OnInsert},
            {QStringLiteral("BITS_SEGUNDOS"), {}, db::Written::OnInsert},
            {QStringLiteral("BITS_DADOS"), {}, db::Written::OnInsert},
            {QStringLiteral("PARIDADE"), {}, db::Written::OnInsert},
            {QStringLiteral("BITS_PARADA"), {}, db::Written::OnInsert},
            {QStringLiteral("CONTROLE_FLUXO"), {}, db::Written::OnInsert},
            {QStringLiteral("SLEEP"), {}, db::Written::OnInsert},
            {QStringLiteral("TAMANHO_STRING"), {}, db::Written::OnInsert},
            {QStringLiteral("INICIO_STRING"), {}, db::Written::OnInsert},
            {QStringLiteral("FIM_STRING"), {}, db::Written::OnInsert},
            {QStringLiteral("NUMERO_DECIMAIS"), {}, db::Written::OnInsert},
            {QStringLiteral("POSICOES_PESO"), {}, db::Written::OnInsert},
            {QStringLiteral("POSICOES_ESTAB"), {}, db::Written::OnInsert},
            {QStringLiteral("QUANTIDADE_VERIFICACAO_PESO"), {}, db::Written::OnInsert},
            {QStringLiteral("VARIACAO_VERIFICACAO_PESO"), {}, db::Written::OnInsert},
            {QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCA"), {}, db::Written::OnInsert},
            {QStringLiteral("ARMAZENA_BUFFER"), {}, db::Written::OnInsert},
            {QStringLiteral("MASCARA_STRING_PESO"), {}, db::Written::OnInsert},
            {QStringLiteral("INTERVALO_PESO"), {}, db::Written::OnInsert},
            {QStringLiteral("ID_BALANCA"), {}, db::Written::OnInsert},
        },
    };
    return estacao;
}

// The model and antenna details come from the station row's own id_balanca and id_antena_rfid, not
// from the scale and antenna lists. Editing a row of parametro_balanca_item or
// parametro_balanca_rfid therefore does not alter what this select shows for them.
QStringList Q_Parametro_Balanca()
{
    // The joins sit in an inner select so that the outer ORDER BY can name computed columns such
    // as desc_comunicacao like ordinary ones. LEFT JOIN keeps a station that has no model or
    // antenna; its rotina then reads 'F', while desc_comunicacao and desc_modelo_leitor stay null
    // because their CASEs have no ELSE. The antenna's porta is renamed porta_rfid because b.*
    // already brings the station's own PORTA. The marker comment stands directly before the sort
    // clause; keep the two together as separate lines.
    return {
        QStringLiteral("SELECT /*PRG #5106*/ *"),
        QStringLiteral("  FROM (SELECT b.*,"),
        QStringLiteral("               m.nome_modelo_balanca,"),
        QStringLiteral("               coalesce(m.rotina, 'F') rotina,"),
        QStringLiteral(
            "               CASE a.tipo_comunicacao WHEN 'S' THEN 'Serial' WHEN 'T' THEN 'TCP/IP'"),
        QStringLiteral("                                       WHEN 'U' THEN 'USB' END desc_comunicacao,"),
        QStringLiteral("               CASE a.modelo_leitor WHEN 1 THEN 'EDGE 50 AUTO ID'"),
        QStringLiteral(
            "                                    WHEN 2 THEN 'EDGE 50 TCPIP' END desc_modelo_leitor,"),
        QStringLiteral("               a.tempo_leitura, a.ip, a.porta porta_rfid"),
        QStringLiteral("          FROM orven_pcp.parametro_balanca b"),
        QStringLiteral("          LEFT JOIN orven_pcp.balanca m ON m.id_balanca = b.id_balanca"),
        QStringLiteral("          LEFT JOIN orven_pcp.antena_rfid a ON a.id_antena_rfid = b.id_antena_rfid"),
        QStringLiteral("         WHERE b.codigo_empresa = :CODIGO_EMPRESA) estacoes"),
        QStringLiteral("/* Clausula ORDER BY */"),
        QStringLiteral(" ORDER BY id_parametro_balanca"),
    };
}

// Leaves the station row itself in place. A station without scales or antennas is no error: the
// deletes simply match no rows.
QStringList ExcluiItensEstacao()
{
    // Both deletes travel as one statement, so they succeed or fail together. PostgreSQL runs a
    // DELETE inside WITH to completion even though the main statement never refers to itens. The
    // affected-row count covers the antennas alone: with 3 scales and 2 antennas it reports 2. The
    // parameter appears twice and must have the same value in both places.
    return {
        QStringLiteral("WITH itens AS (DELETE /*PRG #5106*/ FROM orven_pcp.parametro_balanca_item"),
        QStringLiteral("                WHERE id_parametro_balanca = :ID_PARAMETRO_BALANCA)"),
        QStringLiteral("DELETE /*PRG #5106*/ FROM orven_pcp.parametro_balanca_rfid"),
        QStringLiteral(" WHERE id_parametro_balanca = :ID_PARAMETRO_BALANCA"),
    };
}

// What gets copied is decided by the server function, not by the column lists here, so a column
// added to Estacao() or BalancaItem() is not thereby part of a copy.
QStringList CopiaEstacao()
{
    // The function is called through a SELECT, so the statement has to be run as a query although
    // its purpose is to change data.
    return {
        QStringLiteral("SELECT pkg_parametro_balanca.copiarparametrobalanca(:ID_PARAMETRO_BALANCA_ORIGEM,"),
        QStringLiteral("       :ESTACAO_DESTINO, :CODIGO_EMPRESA_DESTINO)")};
}

// Reads from the orven_pec schema, unlike the station tables in orven_pcp. A company without a
// parameter row gives an empty result, which the caller has to handle as well as a null flag.
QStringList UtilizaPistolaClassificadora()
{
    return {QStringLiteral("SELECT utiliza_pistola_classificadora FROM orven_pec.parametros"),
            QStringLiteral(" WHERE codigo_empresa = :CODIGO_EMPRESA")};
}

// The codes are fixed in the text rather than kept in a table. Code 0, "Nenhum", equals the
// default of UTILIZA_TERMINAL_DESOSSA in Estacao(), so a new station starts on a valid choice.
QStringList Q_TerminalDesossa()
{
    // The first SELECT names the result columns CODIGO and DESCRICAO for the whole union, so the
    // later branches need no aliases but must keep the same column order. The server has to
    // provide DUAL, which is not built into PostgreSQL.
    return {QStringLiteral("SELECT 0 CODIGO, 'Nenhum' DESCRICAO FROM DUAL"),
            QStringLiteral("UNION ALL SELECT 1, 'Entrada Desossa' FROM DUAL"),
            QStringLiteral("UNION ALL SELECT 2, 'Saída Desossa' FROM DUAL")};
}

// The joined rotina and nome_modelo_balanca and the computed descricao_rotina and padrao_virtual
// of qryBalancaItem() are absent on purpose of saving: they are not columns of this table, and
// listing them would make the write fail.
const db::UpdateTable& BalancaItem()
{
    // Unlike the keys in Estacao() and AntenaItem(), this key carries no OnInsert mark, so updates
    // write it too. COMANDO_LEITURA_BALANCA defaults to the text "0", whereas flags and codes such
    // as PADRAO and FORMA_ENVIO_PESO default to the number 0.
    static const db::UpdateTable item{
        QStringLiteral("/*PRG# 6600*/"),
        QStringLiteral("orven_pcp.parametro_balanca_item"),
        {QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")},
        {
            {QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")},
            {QStringLiteral("ID_PARAMETRO_BALANCA")},
            {QStringLiteral("ID_BALANCA")},
            {QStringLiteral("DESCRICAO_BALANCA")},
            {QStringLiteral("SLEEP")},
            {QStringLiteral("MASCARA_STRING_PESO")},
            {QStringLiteral("COMUNICACAO"), QStringLiteral("S")},
            {QStringLiteral("CARACTER_ESTAB")},
            {QStringLiteral("CARACTER_ZERADA")},
            {QStringLiteral("POSICOES_ESTAB")},
            {QStringLiteral("POSICOES_PESO")},
            {QStringLiteral("TAMANHO_STRING")},
            {QStringLiteral("INICIO_STRING")},
            {QStringLiteral("FIM_STRING")},
            {QStringLiteral("NUMERO_DECIMAIS")},
            {QStringLiteral("QUANTIDADE_VERIFICACAO_PESO")},
            {QStringLiteral("VARIACAO_VERIFICACAO_PESO")},
            {QStringLiteral("INTERVALO_PESO")},
            {QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCA"), 0},
            {QStringLiteral("ARMAZENA_BUFFER")},
            {QStringLiteral("CASAS_DECIMAIS_ARREDONDA_PESO")},
            {QStringLiteral("PADRAO"), 0},
            {QStringLiteral("PROTOCOLO_CAPTURA_PESO"), 0},
            {QStringLiteral("COMANDO_LEITURA_BALANCA"), QStringLiteral("0")},
            {QStringLiteral("FORMA_ENVIO_PESO"), 0},
            {QStringLiteral("POSICAO_INICIO_SEQ_PESAGEM")},
            {QStringLiteral("TAMANHO_SEQ_PESAGEM")},
            {QStringLiteral("TAMANHO_BUFFER")},
            {QStringLiteral("PORTA")},
            {QStringLiteral("BITS_SEGUNDOS")},
            {QStringLiteral("BITS_DADOS")},
            {QStringLiteral("PARIDADE")},
            {QStringLiteral("BITS_PARADA")},
            {QStringLiteral("CONTROLE_FLUXO")},
            {QStringLiteral("DETECTAR_PORTA_SERIAL"), 0},
            {QStringLiteral("IP")},
            {QStringLiteral("IP_PORTA")},
        },
    };
    return item;
}

// The inner join drops a scale whose id_balanca is null or matches no model, so such a row can
// exist in the table without appearing in the list.
QStringList qryBalancaItem()
{
    // Routine 'G' is labelled 'Genérica'; anything else, null included, becomes 'Fixa'.
    // padrao_virtual turns a null padrao into 0 for display, while i.* still delivers the stored
    // padrao. Sorting by the key keeps the row order steady when the list is read again.
    return {
        QStringLiteral("SELECT /*PRG# 6600*/ i.*, m.rotina, m.nome_modelo_balanca,"),
        QStringLiteral("       CASE m.rotina WHEN 'G' THEN 'Genérica' ELSE 'Fixa' END descricao_rotina,"),
        QStringLiteral("       coalesce(i.padrao, 0) padrao_virtual"),
        QStringLiteral("  FROM orven_pcp.parametro_balanca_item i"),
        QStringLiteral("  JOIN orven_pcp.balanca m ON m.id_balanca = i.id_balanca"),
        QStringLiteral(" WHERE i.id_parametro_balanca = :ID_PARAMETRO_BALANCA"),
        QStringLiteral(" ORDER BY i.id_parametro_balanca_item"),
    };
}

// Holds just the link between station and antenna plus the PADRAO flag. The antenna's address,
// port and description belong to antena_rfid and cannot be changed through this description.
const db::UpdateTable& AntenaItem()
{
    // The empty first entry means this table has no program tag, unlike the other two
    // descriptions. ID_ANTENA_RFID is written on update as well, so an existing row can be
    // switched to another antenna.
    static const db::UpdateTable antena{
        {},
        QStringLiteral("orven_pcp.parametro_balanca_rfid"),
        {QStringLiteral("ID_PARAMETRO_BALANCA_RFID")},
        {
            {QStringLiteral("ID_PARAMETRO_BALANCA_RFID"), {}, db::Written::OnInsert},
            {QStringLiteral("ID_PARAMETRO_BALANCA")},
            {QStringLiteral("ID_ANTENA_RFID")},
            {QStringLiteral("PADRAO"), 0},
        },
    };
    return antena;
}

// The LEFT JOIN keeps a link row even when its antenna is not found; the antenna columns are then
// null.
QStringList Q_AntenaRFIDItem()
{
    // The tipo_comunicacao returned here is a label, not the stored letter: 'S' gives 'Serial',
    // 'T' gives 'TCP-IP', and the ELSE gives 'USB' for the rest. The spelling differs from the
    // 'TCP/IP' of Q_Parametro_Balanca(), so the two texts must not be compared.
    return {
        QStringLiteral("SELECT r.*, a.descricao,"),
        QStringLiteral(
            "       CASE a.tipo_comunicacao WHEN 'S' THEN 'Serial' WHEN 'T' THEN 'TCP-IP' ELSE 'USB' END"),
        QStringLiteral("         tipo_comunicacao,"),
        QStringLiteral("       a.ip, a.porta, a.delimitador_rfid"),
        QStringLiteral("  FROM orven_pcp.parametro_balanca_rfid r"),
        QStringLiteral("  LEFT JOIN orven_pcp.antena_rfid a ON a.id_antena_rfid = r.id_antena_rfid"),
        QStringLiteral(" WHERE r.id_parametro_balanca = :ID_PARAMETRO_BALANCA"),
        QStringLiteral(" ORDER BY r.id_parametro_balanca_rfid"),
    };
}

// The answer lies in whether a row comes back, not in its value; an antenna linked several times
// gives several rows. Example: antenna 7 is linked to a station whose estacao is 'PC01'. Then
// 'PC01' finds a row, 'PC02' finds none, and null finds a row. A link already stored for the
// station being edited counts too.
QStringList AntenaCadastrada()
{
    // The link row holds no computer name, hence the join to the station. The CAST gives the
    // parameter a type, since PostgreSQL may be unable to infer one from a bare IS NULL test.
    return {
        QStringLiteral("SELECT 1 FROM orven_pcp.parametro_balanca_rfid r"),
        QStringLiteral(
            "  JOIN orven_pcp.parametro_balanca b ON b.id_parametro_balanca = r.id_parametro_balanca"),
        QStringLiteral(" WHERE r.id_antena_rfid = :ID_ANTENA_RFID"),
        QStringLiteral("   AND (CAST(:ESTACAO AS text) IS NULL OR b.estacao = :ESTACAO)"),
    };
}

// Removes the same antenna rows as ExcluiItensEstacao() but keeps the scales. The station row's
// own ID_ANTENA_RFID is not touched by this statement.
QStringList ExcluiAntenas()
{
    return {QStringLiteral("DELETE FROM orven_pcp.parametro_balanca_rfid"),
            QStringLiteral(" WHERE id_parametro_balanca = :ID_PARAMETRO_BALANCA")};
}

} // namespace U_Parametro_BalancaSQL
