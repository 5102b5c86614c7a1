/*
 * Builds the SQL of the parameters as lists of lines. MainTable walks Colunas() once and lets each
 * display column add a select line, while a coded column that has display columns also adds one
 * join. The alias ties the two together, since both sides derive it from the column's name. The
 * job's two statements are fixed text.
 */
#include "U_ParametroConsultas.h"

#include "U_ParametroColunas.h"

namespace U_ParametroConsultas {

namespace {

using namespace U_ParametroColunas;

// The join alias of the table that `coluna` names.
QString alias(const Coluna& coluna)
{
    // The alias comes from the column, not the table, so two codes of the same table get separate
    // joins: TP_MOV_DESOSSA_AJUSTE_SAIDA gives d_tp_mov_desossa_ajuste_saida.
    return QStringLiteral("d_") + coluna.nome.toLower();
}

QString expressao(const Coluna& coluna, const Descricao& descricao)
{
    // An hour is computed from the row itself; MainTable adds no join for it, so no alias may be
    // used here.
    if (coluna.tipo == Tipo::Hora)
        return QStringLiteral("substr(orven.converte_numero_em_horas(p.%1), 1, 10)")
            .arg(coluna.nome.toLower());
    return alias(coluna) + QLatin1Char('.') + descricao.coluna;
}

QString juncao(const Coluna& coluna)
{
    const Cadastro c = cadastro(coluna.tipo);
    // For the company the first placeholder is empty, which leaves a leading blank for trimmed()
    // to remove.
    return QStringLiteral("%1 JOIN %2 %3 ON %3.%4 = p.%5")
        .arg(coluna.tipo == Tipo::Empresa ? QStringLiteral("") : QStringLiteral("LEFT"), c.tabela,
             alias(coluna), c.chave, coluna.nome.toLower())
        .trimmed();
}

} // namespace

QStringList MainTable()
{
    QStringList selecao{QStringLiteral("SELECT *"), QStringLiteral("  FROM (SELECT p.*")};
    QStringList juncoes{QStringLiteral("          FROM orven_pcp.parametros p")};
    for (const Coluna& coluna : Colunas()) {
        for (const Descricao& descricao : coluna.descricoes)
            selecao
                << QStringLiteral("              , %1 %2").arg(expressao(coluna, descricao), descricao.nome);
        if (!coluna.descricoes.isEmpty() && coluna.tipo != Tipo::Hora)
            juncoes << QStringLiteral("          ") + juncao(coluna);
    }
    return selecao + juncoes + QStringList{QStringLiteral("         ORDER BY p.codigo_empresa) parametros")};
}

QStringList Q_ValidaJob()
{
    return {
        QStringLiteral("SELECT hora_bloqueio_produto HORARIO_JOB,"),
        QStringLiteral("       substr(orven.converte_numero_em_horas(hora_bloqueio_produto), 1, 10) "
                       "DESC_HR_EXECUCAO_JOB"),
        QStringLiteral("  FROM orven_pcp.parametros"),
        QStringLiteral(" WHERE codigo_empresa <> :CODIGO_EMPRESA"),
        QStringLiteral("   AND bloqueio_produtos_inativos = 1"),
    };
}

QStringList Q_AtualizaParametrosBloqueio()
{
    // Same WHERE as Q_ValidaJob, so the update reaches the rows that the check lists; change both
    // together.
    return {
        QStringLiteral("UPDATE orven_pcp.parametros"),
        QStringLiteral("   SET hora_bloqueio_produto = :HORA_BLOQUEIO_PRODUTO"),
        QStringLiteral(" WHERE codigo_empresa <> :CODIGO_EMPRESA"),
        QStringLiteral("   AND bloqueio_produtos_inativos = 1"),
    };
}

} // namespace U_ParametroConsultas
