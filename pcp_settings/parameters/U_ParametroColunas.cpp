/*
 * Describes the columns of the parameter table as data and derives from them what is needed to
 * save a row. Colunas() is the single list: an entry gives a column's name, its default or lookup
 * kind with description fields, and when it is written. cadastro() turns a lookup kind into the
 * table and key to search, and UPD_MainTable() filters the list into the table description used
 * for statements and defaults. Each of the three keeps its data in a local static, built on the
 * first call and unchanged afterwards, so a new column is normally added in the list alone.
 */
#include "U_ParametroColunas.h"

#include <QHash>

namespace U_ParametroColunas {

// Used by entries that are not looked up, such as {"LIMITE_PESO_MINIMO", 50}. An entry with a name
// alone, such as {"PH_MINIMO"}, names no default, which differs from a default of 0. Inside the
// parentheses of each initializer the name means the parameter, outside them the member, so the
// move empties the parameter and not the member.
Coluna::Coluna(const char* nome, QVariant padrao, Gravacao gravacao)
    : nome(QString::fromLatin1(nome))
    , padrao(std::move(padrao))
    , gravacao(gravacao)
{}

// Used by entries with a kind and description fields, such as a movement type or a time. It takes
// no default value, so a column that needs both a lookup and a default cannot be expressed with
// either constructor as they stand.
Coluna::Coluna(const char* nome, Tipo tipo, QList<Descricao> descricoes, Gravacao gravacao)
    : nome(QString::fromLatin1(nome))
    , tipo(tipo)
    , gravacao(gravacao)
    , descricoes(std::move(descricoes))
{}

// Gives the table and key column in which a column's value is looked up. Tipo::Lote, for example,
// gives orven_pcp.parametro_lote and id_parametro_lote, although the column that uses it is
// LOTE_PRODUCAO: the key's name belongs to the looked-up table, not to the parameter column.
// Several columns may share a kind.
Cadastro cadastro(Tipo tipo)
{
    // Tipo::Hora has no entry, since a time is not looked up in a table. A new lookup kind must be
    // added here as well as used in the list.
    static const QHash<Tipo, Cadastro> cadastros = {
        {Tipo::Empresa, {QStringLiteral("orven_fis.empresa"), QStringLiteral("codigo_empresa")}},
        {Tipo::Lote, {QStringLiteral("orven_pcp.parametro_lote"), QStringLiteral("id_parametro_lote")}},
        {Tipo::TipoMovimento,
         {QStringLiteral("orven_mat.tipo_movimentacao"), QStringLiteral("codigo_tipo_movimentacao")}},
        {Tipo::Layout, {QStringLiteral("orven_ven.layout_exp"), QStringLiteral("id_layout_exp")}},
        {Tipo::CodigoBarras,
         {QStringLiteral("orven_pcp.parametro_codigo_barras"), QStringLiteral("id_parametro_codigo_barras")}},
        {Tipo::Endereco,
         {QStringLiteral("orven_mat.endereco_almoxarifado"), QStringLiteral("id_endereco_almoxarifado")}},
        {Tipo::MotivoEstorno,
         {QStringLiteral("orven_pcp.motivo_estorno_producao"), QStringLiteral("id_motivo_estorno")}},
        {Tipo::MotivoBloqueio,
         {QStringLiteral("orven_mat.motivo_bloqueio_material"),
          QStringLiteral("id_motivo_bloqueio_material")}},
        {Tipo::Job, {QStringLiteral("dba_jobs"), QStringLiteral("job")}},
    };
    // QHash::value returns a default-constructed Cadastro for a kind that is not listed, so a
    // caller gets no error and must not build a search from the result for Tipo::Hora.
    return cadastros.value(tipo);
}

// The returned reference stays valid for the rest of the program and always names the same list,
// so callers may keep it or pointers to its entries. The order of the entries is also the order in
// which UPD_MainTable() adds its columns.
const QList<Coluna>& Colunas()
{
    // The second value of an entry selects the constructor: a Tipo makes a looked-up or time
    // column, another value is a default. The type of a default matters too: 0 is stored as an
    // integer and "A" as text. A description is given by its field name, with a second name where
    // the source column is stated explicitly: RAZAO_SOCIAL comes from razao_social, and the job's
    // two descriptions come from last_date and next_date. One column may fill several
    // descriptions, as DECOMPOSICAO_ENTRADA does. Entries without a Gravacao take the
    // constructor's default argument.
    static const QList<Coluna> colunas = {
        {"ID_PARAMETROS", {}, Gravacao::NaInclusao},
        {"CODIGO_EMPRESA", Tipo::Empresa, {{"RAZAO_SOCIAL", "razao_social"}}, Gravacao::NaInclusao},
        {"ID_TIPO_MOVIM_PESAGEM_PRODUTO", Tipo::TipoMovimento, {{"DESCRICAO_PESAGEM_PRODUTO"}}},
        {"PRODUCAO", Tipo::TipoMovimento, {{"DESCRICAO_PRODUCAO"}}},
        {"DESOSSA", Tipo::TipoMovimento, {{"DESCRICAO_DESOSSA"}}},
        {"REPROCESSAMENTO", Tipo::TipoMovimento, {{"DESCRICAO_REPROCESSO"}}},
        {"REPROCESSAMENTO_SAIDA", Tipo::TipoMovimento, {{"DESCRICAO_REPROCESSO_SAIDA"}}},
        {"RECLASSIFICACAO", Tipo::TipoMovimento, {{"DESCRICAO_RECLASSIF"}}},
        {"RECLASSIFICACAO_SAIDA", Tipo::TipoMovimento, {{"DESCRICAO_RECLASSIF_SAIDA"}}},
        {"RECEPCAO_ENTRADA", Tipo::TipoMovimento, {{"DESCRICAO_RECEPCAO_ENTRADA"}}},
        {"RECEPCAO_DEVOLUCAO", Tipo::TipoMovimento, {{"DESCRICAO_RECEPCAO_DEVOLUCAO"}}},
        {"RECEPCAO_ENTRADA_MATERIAL", Tipo::TipoMovimento, {{"DESCRICAO_RECEPCAO_MATERIAL"}}},
        {"RECEPCAO_TRANSFERENCIA_EXP", Tipo::TipoMovimento, {{"DESCRICAO_RECEPCAO_TRANSF_EXP"}}},
        {"RECEPCAO_COMPRA_PRODUTOS", Tipo::TipoMovimento, {{"DESCRICAO_RECEPCAO_COMPRA"}}},
        {"RECEPCAO_IMPORTACAO_PRODUTO", Tipo::TipoMovimento, {{"DESC_REC_IMPORTACAO_PRODUTO"}}},
        {"RECEPCAO_CANCELAMENTO_NFE", Tipo::TipoMovimento, {{"DESCRICAO_RECEPCAO_CANCEL_NFE"}}},
        {"TIPO_MOV_QUARTEIO_ENTRADA", Tipo::TipoMovimento, {{"DESCRICAO_QUARTEIO_ENTRADA"}}},
        {"TIPO_MOV_QUARTEIO_SAIDA", Tipo::TipoMovimento, {{"DESCRICAO_QUARTEIO_SAIDA"}}},
        {"TP_MOV_QUARTEIO_AUTO_AJUSTE_E", Tipo::TipoMovimento, {{"DESC_TP_MOV_AJUSTE_QUARTEIO_E"}}},
        {"TP_MOV_QUARTEIO_AUTO_AJUSTE_S", Tipo::TipoMovimento, {{"DESC_TP_MOV_AJUSTE_QUARTEIO_S"}}},
        {"ESTORNO_ENTRADA", Tipo::TipoMovimento, {{"DESCRICAO_ESTORNO_ENTRADA"}}},
        {"ESTORNO_SAIDA", Tipo::TipoMovimento, {{"DESCRICAO_ESTORNO_SAIDA"}}},
        {"EXPEDICAO", Tipo::TipoMovimento, {{"DESCRICAO_EXPEDICAO"}}},
        {"ESTORNO_EXPEDICAO", Tipo::TipoMovimento, {{"DESCRICAO_ESTORNO_EXPEDICAO"}}},
        {"UTILIZA_QUEBRA_FRIO_EXPEDICAO", 0},
        {"TP_MOV_EXPEDICAO_AJUSTE_ENTDA", Tipo::TipoMovimento, {{"DESC_AJUSTE_EXPEDICAO_ENTRADA"}}},
        {"TP_MOV_EXPEDICAO_AJUSTE_SAIDA", Tipo::TipoMovimento, {{"DESC_AJUSTE_EXPEDICAO_SAIDA"}}},
        {"TIPO_MOV_ENTRADA_REMESSA", Tipo::TipoMovimento, {{"DESC_ENTRADA_REMESSA_ARMAZEM"}}},
        {"TIPO_MOV_SAIDA_REMESSA_ARMAZEM", Tipo::TipoMovimento, {{"DESC_SAIDA_REMESSA_ARMAZEM"}}},
        {"TIPO_MOV_ESTORNO_ENT_REMESSA", Tipo::TipoMovimento, {{"DESC_EST_ENTR_REMESSA_ARMAZEM"}}},
        {"TIPO_MOV_ESTORNO_SAIDA_REMESSA", Tipo::TipoMovimento, {{"DESC_EST_SAIDA_REMESSA_ARMAZEM"}}},
        {"TP_MOV_ENTRADA_BENEFICIAMENTO", Tipo::TipoMovimento, {{"DESC_TP_MOV_ENTRADA_BENEFIC"}}},
        {"TP_MOV_SAIDA_BENEFICIAMENTO", Tipo::TipoMovimento, {{"DESC_TP_MOV_SAIDA_BENEFIC"}}},
        {"DECOMPOSICAO_ENTRADA",
         Tipo::TipoMovimento,
         {{"descricao_decomp_entrada"}, {"DESC_DECOMPOSICAO_ENTRADA"}}},
        {"DECOMPOSICAO_SAIDA",
         Tipo::TipoMovimento,
         {{"descricao_decomp_saida"}, {"DESC_DECOMPOSICAO_SAIDA"}}},
        {"REQUISICAO_ESTORNO", Tipo::TipoMovimento, {{"DESC_REQUISICAO_ESTORNO"}}},
        {"ENTRADA_BALANCO_PRODUTO", Tipo::TipoMovimento, {{"DESC_ENTRADA_BALANCO_PRODUTO"}}},
        {"SAIDA_BALANCO_PRODUTO", Tipo::TipoMovimento, {{"DESC_SAIDA_BALANCO_PRODUTO"}}},
        {"UTILIZA_PALLET_INVENTARIO", 0},
        {"UTILIZA_DATA_BASE_INVENTARIO", 0},
        {"PERMITE_LEITURA_PALLET_INVENT", 0},
        {"PRODUTO_VENCIDO_INVENTARIO", 0},
        {"DIAS_AVENCER_INVENTARIO", 0},
        {"INFORMAR_ENDERECO", 0},
        {"INFORMA_CAMARA_ENDERECAMENTO", 1},
        {"NAO_UTILIZA_SAIDA_ENDER", 0},
        {"PERCENTUAL_VARIACAO_PESO"},
        {"HORA_INICIO_DIA", Tipo::Hora, {{"DESC_HORA_INICIO_DIA"}}},
        {"FINALIZA_ORDEM_AUTOMATICO", 0},
        {"UTILIZA_DATA_PRODUCAO_ITEM", 0},
        {"USA_ORDEM_PRODUCAO_GENERICA", 0},
        {"UTILIZA_CONTROLE_PRODUCAO", 0},
        {"FILTRAR_ORDEM_VENDA_LINHA", 0},
        {"RELACIONA_RECEPCAO_COM_OP", 0},
        {"EXIBIR_FATOR_FICHA", 0},
        {"EXIGE_PRODUTO_MATERIA_PRIMA_OP", 0},
        {"UTILIZA_CONTROLE_PARADAS", 0},
        {"TEMPO_OCIOSO_CTRL_PARADAS"},
        {"ID_MOTIVO_ESTORNO", Tipo::MotivoEstorno, {{"DESCRICAO_MOTIVO_ESTORNO"}}},
        {"PERMITE_INF_PAR_AD_IMP_EQ_INT", 1},
        {"DIAS_LIMITE_PROD_RETROATIVA", 5},
        {"CERTIFICADO_RECEPCAO_ETIQUETA"},
        {"UTILIZA_COLETA_AMOSTRA_LOTE", 0},
        {"quantidade_segunda_via"},
        {"CONFIRMAR_PRODUTO_SAIDA_PROD"},
        {"LAYOUT_FICHA_COMERCIAL", "A"},
        {"LAYOUT_FICHA_EXPORTACAO", "A"},
        {"LAYOUT_FICHA_FABRICA", "A"},
        {"LAYOUT_FICHA_PD", "A"},
        {"BLOQUEIO_PRODUTOS_INATIVOS", 0},
        {"QTDE_MESES_BLOQUEIO_PRODUTO"},
        {"ID_MOTIVO_BLOQUEIO_PRODUTO", Tipo::MotivoBloqueio, {{"DESCRICAO_MOTIVO_BLOQUEIO"}}},
        {"HORA_BLOQUEIO_PRODUTO", Tipo::Hora, {{"DESC_HR_EXECUCAO_BLOQUEIO"}}},
        {"NUMERO_JOB_BLOQUEIO_PRODUTO",
         Tipo::Job,
         {{"DESC_ULTIMA_EXEC_BLOQUEIO", "last_date"}, {"DESC_PROXIMA_EXEC_BLOQUEIO", "next_date"}}},
        {"ID_LAYOUT_EXP", Tipo::Layout, {{"DESCRICAO_LAYOUT"}}},
        {"LAYOUT_PALLET", Tipo::Layout, {{"DESCRICAO_PALLET"}}},
        {"LAYOUT_PALLET_EAN", Tipo::Layout, {{"DESCRICAO_PALLET_MISTO"}}},
        {"LAYOUT_PALLET_HOMOGENEO", Tipo::Layout, {{"DESCRICAO_PALLET_HOMOGENEO"}}},
        {"LAYOUT_PALLET_PESO", Tipo::Layout, {{"DESCRICAO_PALLET_PESO"}}},
        {"PESO_MEDIO_PALLET"},
        {"CODIGO_BARRAS_PADRAO", Tipo::CodigoBarras, {{"DECRICAO_CODIGO_BARRA"}}},
        {"LAYOUT_PORCIONADO", Tipo::Layout, {{"DESC_LAYOUT_PORCIONADO"}}},
        {"ID_LAYOUT_PORCIONADO_FINAL", Tipo::Layout, {{"DESC_LAYOUT_PORCIONADO_FINAL"}}},
        {"LAYOUT_GANCHEIRA", Tipo::Layout, {{"DESC_LAYOUT_GANCHEIRA"}}},
        {"LAYOUT_CORTE_MENOR", Tipo::Layout, {{"DESC_LAYOUT_CORTE_MENOR"}}},
        {"ID_LAYOUT_ETQ_PRE_PESAGEM", Tipo::Layout, {{"DESCRICAO_ETP_PRE_PESAGEM"}}},
        {"MASCARA_CODIGO_RASTREABILIDADE"},
        {"ATUALIZA_TARA_EMBALAGEM", 1},
        {"INFORMAR_LAYOUT_REPROCESSO", 0},
        {"IMPRESSAO_AUTOMATICA_PRODUCAO", 0},
        {"IMPRESSAO_AUTOMATICA_MIUDOS", 1},
        {"IMPRESSAO_AUTOMATICA_TENDAL", 1},
        {"IMP_ETIQUETA_MONTAGEM_PALLET", 1},
        {"QUANTIDADE_MAX_ETIQ_MULTIPLA", 0},
        {"UTILIZA_MOTIVO_ESTORNO", 0},
        {"SQL_CODIGO_BARRAS"},
        {"SQL_CARNE_COM_OSSO"},
        {"DIAS_LIMITE_PRODUCAO", 0},
        {"LIMITE_PESO_MINIMO", 50},
        {"LIMITE_PESO_MAXIMO", 100},
        {"PECAS_MAXIMA_GANCHEIRA", 12},
        {"DESCLASSIFICA_CARCARCA_PH", 0},
        {"PH_MINIMO"},
        {"PH_MAXIMO"},
        {"UTILIZA_QUEBRA_FRIO_DESOSSA", 0},
        {"TP_MOV_DESOSSA_AJUSTE_ENTRADA", Tipo::TipoMovimento, {{"DESC_AJUSTE_DESOSSA_ENTRADA"}}},
        {"TP_MOV_DESOSSA_AJUSTE_SAIDA", Tipo::TipoMovimento, {{"DESC_AJUSTE_DESOSSA_SAIDA"}}},
        {"DATA_ABATE_MERCADO_DESTINO", 0},
        {"RECLAS_PRODUTOS_ENTR_DESOSSA", 0},
        {"LOCALIZA_MATERIA_PRIMA_DESOSSA", 0},
        {"APENAS_ETIQ_ALMOX_PROD_DESOSSA", 0},
        {"LAYOUT_QUARTEIO", Tipo::Layout, {{"DESCRICAO_LAYOUT_QUARTEIO"}}},
        {"LIMITE_PESO_MINIMO_QUARTEIO", 50},
        {"ORDEM_PRODUCAO_QUARTEIO", 0},
        {"UTILIZA_BLOQ_MOT_DESCLAS_QUART", 0},
        {"UTILIZA_QUARTEIO_EXPEDICAO", 0},
        {"PADRAO_ETQ_RASTREABILIDADE", "N"},
        {"VALIDAR_PADRAO_ETQ_RASTREAB", 0},
        {"DATA_PRODUCAO_IGUAL_DATA_ABATE"},
        {"IMPRIME_ETIQ_ESTOQUE_QUARTOS", 0},
        {"BLOQUEIA_QUARTEIO_PESAGEM_CONF", 0},
        {"TARA_CARRETILHA", 0},
        {"TARA_GANCHEIRA", 0},
        {"TARA_FIXA_DESOSSA", 0},
        {"UTILIZA_BLOQ_DESTINO_PALLET_OV", 0},
        {"UTILIZA_PERMISSAO_PALLET_MISTO", 0},
        {"DESMONTAR_PALLET_LER_ETQ_EXP", 0},
        {"DESMONTAR_PALLET_COMP_PADRAO", "S"},
        {"DESMONTAR_GANCHEIRA_AUTOMATIC", 1},
        {"IMPRIMIR_ETQ_GANCHEIRA_PALLET", 0},
        {"EXIBIR_PESO_ABATE", 0},
        {"ULTIMAS_CONFERENCIAS_CARCACAS", 0},
        {"QUANTIDADE_PESAGENS_EXIBICAO"},
        {"LIMITE_TEMPO_ESTORNO_ETIQUETA", 0},
        {"METODO_RENDIMENTO_PONDERADO", 0},
        {"UTILIZAR_META_REND_GRUPO_MP"},
        {"ABATE", Tipo::TipoMovimento, {{"descricao_abate"}}},
        {"DEVOLUCAO", Tipo::TipoMovimento, {{"DESCRICAO_DEVOLUCAO"}}},
        {"INICIO_PRODUCAO"},
        {"INICIO_ESTOQUE"},
        {"UTILIZA_ESTOCAGEM_PRODUCAO", 0},
        {"UTILIZA_ESTOCAGEM_MIUDOS", 0},
        {"PRODUCAO_POR_LOCAL", 0},
        {"ENDERECO_ALMOX_QUARTEIO", Tipo::Endereco, {{"desc_endereco_almox_quarteio"}}},
        {"CONTROLA_PRODUCAO_TERMINAL", 0},
        {"TP_MOV_EST_ENT_BENEFICIAMENTO",
         Tipo::TipoMovimento,
         {{"desc_tp_mov_est_ent_benefic"}},
         Gravacao::NaInclusao},
        {"TP_MOV_ESTSAIDA_BENEFICIAMENTO",
         Tipo::TipoMovimento,
         {{"desc_tp_mov_estsaida_benefic"}},
         Gravacao::NaInclusao},
        {"UTILIZA_BLOQ_QUARTEIO_DT_ABATE", 0},
        {"DIAS_BLOQUEIO_QUARTEIO_ABATE", 0},
        {"MIUDOS", Tipo::TipoMovimento, {{"descricao_miudo"}}, Gravacao::Nunca},
        {"COMPRAS", Tipo::TipoMovimento, {{"descricao_compra"}}, Gravacao::Nunca},
        {"TRANSFERENCIA_ENTRADA", Tipo::TipoMovimento, {{"DESCRICAO_ENTRADA"}}, Gravacao::Nunca},
        {"TRANSFERENCIA_SAIDA", Tipo::TipoMovimento, {{"DESCRICAO_SAIDA"}}, Gravacao::Nunca},
        {"PESAGEM_DESOSSA", Tipo::TipoMovimento, {{"descricao_pesagem_desossa"}}, Gravacao::Nunca},
        {"TIPO_MOV_INDUSTRIALIZADO", Tipo::TipoMovimento, {{"DESCRICAO_INDUSTRIALIZADO"}}, Gravacao::Nunca},
        {"LOTE_PRODUCAO", Tipo::Lote, {{"NUMERO_LOTE", "numero_lote"}, {"DESCRICAO_LOTE"}}, Gravacao::Nunca},
    };
    // The key and the company are marked NaInclusao, so they are written when the row is created
    // and not changed by later saves. Entries marked Nunca stay in this list with their
    // descriptions but are left out of the save, so code that walks the list must not assume that
    // each entry is written.
    return colunas;
}

// Derives the save description from Colunas(), so the two cannot drift apart. ID_PARAMETROS
// becomes a column without a default, written on insert; LIMITE_PESO_MAXIMO carries its default of
// 100; COMPRAS, marked Nunca, does not appear at all. TF_Parametro uses the result twice, for the
// statements and for the defaults of a new row.
const db::UpdateTable& UPD_MainTable()
{
    // The lambda is called on the spot, which lets the table be filled in a loop and still be
    // const. The language runs this initialization once, even if threads arrive together, and the
    // call to Colunas() inside it builds that list first if needed.
    static const db::UpdateTable tabela = [] {
        // The key is named here and again among the columns: here it identifies the row, while its
        // entry in the list has it written on insert. The last, empty member is the column list
        // that the loop fills.
        db::UpdateTable t{QStringLiteral("/*PRG #4882*/"),
                          QStringLiteral("ORVEN_PCP.PARAMETROS"),
                          {QStringLiteral("ID_PARAMETROS")},
                          {}};
        for (const Coluna& c : Colunas()) {
            // Skipping Nunca here also drops such a column's default, so a default given to one
            // would not reach a new row through setDefaults. Of the remaining values, Sempre maps
            // to Always and anything else to OnInsert; a further Gravacao value would therefore be
            // treated as insert-only until it gets its own case.
            if (c.gravacao != Gravacao::Nunca)
                t.columns.append(
                    {c.nome, c.padrao,
                     c.gravacao == Gravacao::Sempre ? db::Written::Always : db::Written::OnInsert});
        }
        return t;
    }();
    return tabela;
}

} // namespace U_ParametroColunas
