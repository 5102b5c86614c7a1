/*
 * Supplies the SQL text for yield families and for the lots, groups and raw materials attached to
 * them. Nothing is executed here: a caller takes the lines, binds the named parameters and runs
 * them, as the family's save rules do with CodigoEmUso and EstruturaCorte. The listing queries
 * return the link keys that the delete and update statements later expect, so the two sides have
 * to change together. The two searches differ in that the family id is put into their text.
 */
#include "U_ParametrosRendimentoSQL.h"

namespace U_ParametrosRendimentoSQL {

// The outer select lets an added condition name computed columns such as desc_tipo_processo, which
// a where clause beside the case could not do. A null reference reads as "Nenhum" and a null
// process type as "Desossa"; a reference outside 0 to 3 has no text. The left join keeps families
// that mirror none.
QStringList MainTable()
{
    return {
        QStringLiteral("select *"),
        QStringLiteral(
            "  from (select f.id_familia, f.codigo_familia, f.descricao, f.rendimento_total, f.peso_medio,"),
        QStringLiteral("               f.referencia_rastreabilidade, f.criterio_custo_mp, f.ordem_custo,"),
        QStringLiteral("               f.id_familia_espelho, f.tipo_processo, f.criterio_apuracao,"),
        QStringLiteral("               f.peso_materia_prima, f.ativo,"),
        QStringLiteral("               case coalesce(f.referencia_rastreabilidade, 0)"),
        QStringLiteral("                    when 0 then 'Nenhum' when 1 then '1 - Traseiro'"),
        QStringLiteral("                    when 2 then '2 - PA' when 3 then '3 - Dianteiro'"),
        QStringLiteral("               end desc_referencia_rastr,"),
        QStringLiteral("               fe.codigo_familia codigo_familia_espelho,"),
        QStringLiteral("               fe.descricao descricao_familia_espelho,"),
        QStringLiteral("               case coalesce(f.tipo_processo, 'D')"),
        QStringLiteral("                    when 'D' then 'Desossa' when 'T' then 'Tendal'"),
        QStringLiteral("                    when 'B' then 'Beneficiamento Externo' when 'M' then 'Miúdos'"),
        QStringLiteral("                    else 'Industrializados'"),
        QStringLiteral("               end desc_tipo_processo"),
        QStringLiteral("          from orven_pcp.familia f"),
        QStringLiteral("          left join orven_pcp.familia fe on f.id_familia_espelho = fe.id_familia"),
        QStringLiteral("         where f.ativo = :ATIVO"),
        QStringLiteral("         order by f.codigo_familia) familias"),
    };
}

// Built once, at the first call, and shared from then on, so the reference stays valid for the
// whole run. The names must be columns that MainTable returns.
const db::UpdateTable& Familia()
{
    // The second value of an entry is the default for a new family: yield and weight 0, process
    // type D, active 1. The last one matters for the list, since a null ATIVO never satisfies
    // f.ativo = :ATIVO.
    static const db::UpdateTable familia{
        {},
        QStringLiteral("orven_pcp.familia"),
        {QStringLiteral("ID_FAMILIA")},
        {
            {QStringLiteral("ID_FAMILIA")},
            {QStringLiteral("CODIGO_FAMILIA")},
            {QStringLiteral("DESCRICAO")},
            {QStringLiteral("RENDIMENTO_TOTAL"), 0},
            {QStringLiteral("PESO_MEDIO"), 0},
            {QStringLiteral("REFERENCIA_RASTREABILIDADE")},
            {QStringLiteral("CRITERIO_CUSTO_MP"), QStringLiteral("T")},
            {QStringLiteral("ORDEM_CUSTO")},
            {QStringLiteral("ID_FAMILIA_ESPELHO")},
            {QStringLiteral("TIPO_PROCESSO"), QStringLiteral("D")},
            {QStringLiteral("CRITERIO_APURACAO"), QStringLiteral("R")},
            {QStringLiteral("PESO_MATERIA_PRIMA"), QStringLiteral("A")},
            {QStringLiteral("ATIVO"), 1},
        },
    };
    return familia;
}

// Only the presence of a row counts, hence the constant 1. An empty code finds nothing, because =
// is not true for null.
QStringList CodigoEmUso()
{
    return {QStringLiteral("select 1 from orven_pcp.familia"),
            QStringLiteral(" where codigo_familia = :codigo_familia"),
            QStringLiteral("   and id_familia <> :id_familia")};
}

// A copy carries the id of the group it mirrors, so a null there marks a group of the family's
// own. Inactive groups count too, as ATIVO is not tested.
QStringList GruposProprios()
{
    return {QStringLiteral(
        "SELECT 1 FROM ORVEN_PCP.GRUPO  WHERE ID_FAMILIA = :ID_FAMILIA  AND ID_GRUPO_ESPELHO IS NULL ")};
}

// A cut structure knows only its group, so the join leads to the family. A structure of an
// inactive group is found as well, and so also blocks a change of criterion.
QStringList EstruturaCorte()
{
    return {QStringLiteral("select 1"), QStringLiteral("  from orven_pcp.estrutura_corte e"),
            QStringLiteral("  join orven_pcp.grupo g on e.id_grupo = g.id_grupo"),
            QStringLiteral(" where g.id_familia = :id_familia")};
}

// Has no test of the present state, so running it twice gives the same result. It keeps no record
// of which groups were active before.
QStringList InativaGrupo()
{
    return {QStringLiteral(" update orven_pcp.grupo "), QStringLiteral("    set ativo = 0 "),
            QStringLiteral("  where id_familia = :id_familia ")};
}

// The inner join drops a link whose lot no longer exists. The id_familia_lote returned here is the
// key that ExcluiLote takes. No order is set.
QStringList Q_Lotes()
{
    return {
        QStringLiteral("select *"),
        QStringLiteral("  from (select l.id_familia_lote, l.id_familia, l.id_parametro_lote, p.numero_lote,"),
        QStringLiteral("               p.descricao descricao_lote, p.codigo_empresa"),
        QStringLiteral("          from orven_pcp.familia_lote l"),
        QStringLiteral(
            "          join orven_pcp.parametro_lote p on l.id_parametro_lote = p.id_parametro_lote"),
        QStringLiteral("         where l.id_familia = :id_familia) lotes"),
    };
}

// Both left joins keep a group that has no movement type or product. The joined descriptions are
// renamed because a group has a descricao of its own, brought in by g.*. Any type other than P or
// E, null included, shows as "Sub-Produto".
QStringList Q_Grupos()
{
    return {
        QStringLiteral("select /*PRG# 6709*/ *"),
        QStringLiteral("  from (select g.*, tp.descricao descricao_movimentacao, pr.codigo_produto,"),
        QStringLiteral("               pr.descricao descricao_produto,"),
        QStringLiteral(
            "               case g.tipo_grupo when 'P' then 'Primário' when 'E' then 'Secundário'"),
        QStringLiteral("                    else 'Sub-Produto' end descricao_tipo_grupo"),
        QStringLiteral("          from orven_pcp.grupo g"),
        QStringLiteral("          left join orven_mat.tipo_movimentacao tp"),
        QStringLiteral("            on tp.codigo_tipo_movimentacao = g.codigo_tipo_movimentacao"),
        QStringLiteral(
            "          left join orven_ven.produto pr on pr.sequencial_produto = g.sequencial_produto"),
        QStringLiteral("         where g.id_familia = :id_familia"),
        QStringLiteral("           and g.ativo = :ativo"),
        QStringLiteral("         order by g.codigo_grupo) grupos"),
    };
}

// A material with three products gives three rows with the same id_familia_materia_prima, so
// deleting by the key of one of them takes all three off the list; a material without a product
// gives no row. The "C" collation orders codes byte by byte, whatever the database's locale: "10"
// comes before "9", and "B" before "a".
QStringList Q_Material()
{
    return {
        QStringLiteral("select fmp.id_familia_materia_prima, fmp.id_familia, fmp.codigo_material,"),
        QStringLiteral("       m.nome nome_material, p.sequencial_produto, p.codigo_produto,"),
        QStringLiteral("       p.descricao desc_produto"),
        QStringLiteral("  from orven_pcp.familia_materia_prima fmp"),
        QStringLiteral("  join orven_mat.material m on fmp.codigo_material = m.codigo_material"),
        QStringLiteral("  join orven_ven.produto p on m.codigo_material = p.codigo_material"),
        QStringLiteral(" where fmp.id_familia = :id_familia"),
        QStringLiteral(" order by p.codigo_produto collate \"C\""),
    };
}

// The subquery gathers the product's links, and only if its material belongs to the family;
// otherwise it is empty and every group shows 0. Links to groups of other families drop out in the
// outer join. With groups 1, 2 and 3 and a link to group 2 at 45, the rows are 0 with null, 1 with
// 45, and 0 with null.
QStringList Q_MpGrp()
{
    return {
        QStringLiteral("select gmp.id_grupo_materia_prima, g.id_grupo, g.codigo_grupo,"),
        QStringLiteral("       g.descricao descricao_grupo,"),
        QStringLiteral(
            "       case when gmp.id_grupo_materia_prima is null then 0 else 1 end existe_registro,"),
        QStringLiteral("       gmp.rendimento"),
        QStringLiteral("  from orven_pcp.grupo g"),
        QStringLiteral("  left join (select gm.id_grupo_materia_prima, gm.id_grupo, gm.rendimento"),
        QStringLiteral("               from orven_ven.produto p"),
        QStringLiteral("               left join orven_pcp.grupo_materia_prima gm"),
        QStringLiteral("                 on gm.sequencial_produto = p.sequencial_produto"),
        QStringLiteral("              where p.sequencial_produto = :sequencial_produto"),
        QStringLiteral("                and p.codigo_material in (select fmp.codigo_material"),
        QStringLiteral(
            "                                            from orven_pcp.familia_materia_prima fmp"),
        QStringLiteral("                                           where fmp.id_familia = :id_familia)) gmp"),
        QStringLiteral("    on gmp.id_grupo = g.id_grupo"),
        QStringLiteral(" where g.id_familia = :id_familia"),
        QStringLiteral(" order by g.codigo_grupo"),
    };
}

// A company without a row in parametros gives an empty result, not a default.
QStringList Q_Parametros()
{
    return {QStringLiteral("select p.utilizar_meta_rend_grupo_mp"),
            QStringLiteral("  from orven_pcp.parametros p"),
            QStringLiteral(" where p.codigo_empresa = :codigo_empresa")};
}

// The id becomes part of the statement instead of a bound value, so it must be a plain number; an
// empty string would leave the comparison without its right side and the statement would not
// parse. The quoted aliases keep accents, capitals and spaces in the column names.
QString PesquisaLote(const QString& idFamilia)
{
    return QStringLiteral(
               "select /*PRG# 6709*/ l.id_parametro_lote \"Código\", l.numero_lote \"Número Lote\","
               " l.descricao \"Descrição\", l.codigo_empresa \"Empresa\", l.origem \"Origem\","
               " l.operacao \"Operação\""
               " from orven_pcp.parametro_lote l"
               " where not exists (select 1 from orven_pcp.familia_lote f"
               " where f.id_parametro_lote = l.id_parametro_lote and f.id_familia = %1)")
        .arg(idFamilia);
}

// Takes the id as PesquisaLote does. It lists products but filters by material: two products of
// one material show as two rows, and both disappear once that material is linked.
QString PesquisaMateriaPrima(const QString& idFamilia)
{
    return QStringLiteral("select /*PRG# 6709*/ p.codigo_produto \"Código Produto\", p.descricao \"Produto\","
                          " m.codigo_material \"Código Material\""
                          " from orven_mat.material m"
                          " join orven_ven.produto p on p.codigo_material = m.codigo_material"
                          " where not exists (select 1 from orven_pcp.familia_materia_prima fmp"
                          " where fmp.codigo_material = m.codigo_material and fmp.id_familia = %1)")
        .arg(idFamilia);
}

// The key is drawn inside the statement, so the caller does not learn it from here and has to read
// Q_Lotes again to get it.
QStringList InsereLote()
{
    return {
        QStringLiteral(" insert /*PRG# 6709*/ into orven_pcp.familia_lote "),
        QStringLiteral("   (id_familia_lote, id_familia, id_parametro_lote) "),
        QStringLiteral(" values (nextval('orven_pcp.sq_familia_lote'), :id_familia, :id_parametro_lote) ")};
}

// Removes only the link; the lot in parametro_lote stays and turns up in PesquisaLote again.
QStringList ExcluiLote()
{
    return {QStringLiteral(" delete /*PRG# 6709*/ from orven_pcp.familia_lote "),
            QStringLiteral("  where id_familia_lote = :id_familia_lote ")};
}

QStringList InsereMateriaPrima()
{
    return {QStringLiteral(" insert /*PRG# 6709*/ into orven_pcp.familia_materia_prima "),
            QStringLiteral("   (id_familia_materia_prima, id_familia, codigo_material) "),
            QStringLiteral(
                " values (nextval('orven_pcp.sq_familia_materia_prima'), :id_familia, :codigo_material) ")};
}

// The statement does not name grupo_materia_prima. Q_MpGrp stops showing the yields of the
// material's products anyway, since it requires the material to belong to the family.
QStringList ExcluiMateriaPrima()
{
    return {QStringLiteral(" delete /*PRG# 6709*/ from orven_pcp.familia_materia_prima "),
            QStringLiteral("  where id_familia_materia_prima = :id_familia_materia_prima ")};
}

// Unlike the other inserts, this one receives its key as a parameter, so the caller must have a
// new one before running it.
QStringList InsereGrupoMateriaPrima()
{
    return {QStringLiteral("insert /*PRG# 6709*/ into ORVEN_PCP.GRUPO_MATERIA_PRIMA"),
            QStringLiteral("  (ID_GRUPO_MATERIA_PRIMA, ID_GRUPO, SEQUENCIAL_PRODUTO, RENDIMENTO)"),
            QStringLiteral("values (:ID_GRUPO_MATERIA_PRIMA, :ID_GRUPO, :SEQUENCIAL_PRODUTO, :RENDIMENTO)")};
}

// The row is written only if its yield is still the one read, or already the one wanted. With 45
// read and 50 typed, a stored 45 or 50 is updated, while a stored 48 matches no row, so a count of
// 0 tells of a change made meanwhile or of a deleted row. "is not distinct from" makes null equal
// to null, which = would not, so an empty yield can be replaced too.
QStringList AtualizaGrupoMateriaPrima()
{
    return {QStringLiteral(" update orven_pcp.grupo_materia_prima g  "),
            QStringLiteral("    set rendimento = :rendimento "),
            QStringLiteral("  where g.id_grupo_materia_prima = :id_grupo_materia_prima "),
            QStringLiteral("    and (g.rendimento is not distinct from :rendimento_lido "),
            QStringLiteral("         or g.rendimento is not distinct from :rendimento) ")};
}

// Goes by the key alone, without the comparison that the update makes, so the row is deleted
// whatever yield it holds by then.
QStringList ExcluiGrupoMateriaPrima()
{
    return {QStringLiteral(
        "delete /*PRG# 6709*/ from ORVEN_PCP.GRUPO_MATERIA_PRIMA  where ID_GRUPO_MATERIA_PRIMA = "
        ":ID_GRUPO_MATERIA_PRIMA")};
}

} // namespace U_ParametrosRendimentoSQL
