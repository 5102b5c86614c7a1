/*
 * Supplies the statements, and the table descriptions for writing rows, that the group, product
 * and mirror-family windows run; nothing is executed here. Two links run through the texts. A
 * group is a copy of the one its id_grupo_espelho names, and a product belongs to a group either
 * through produto.id_grupo or, in a copy, through a row of grupo_espelho_produto. Statements that
 * check or clean up a group therefore often have to look at both places. The SQL uses PostgreSQL
 * features such as deletes inside a with clause.
 */
#include "U_ParametrosRendimentoGrupoSQL.h"

namespace U_ParametrosRendimentoGrupoSQL {

// --- groups ---------------------------------------------------------------------------------------------

const db::UpdateTable& Grupo()
{
    // Built on the first call and shared by reference afterwards. The value beside a column is its
    // default: a new group starts active, with type 'P' and method 'P', a method for which the
    // save rules keep no product. Both ids are written on insert only, so an edit cannot move a
    // group to another family.
    static const db::UpdateTable grupo{
        QStringLiteral("/*PRG# 6709*/"),
        QStringLiteral("orven_pcp.grupo"),
        {QStringLiteral("ID_GRUPO")},
        {
            {QStringLiteral("ID_GRUPO"), {}, db::Written::OnInsert},
            {QStringLiteral("ID_FAMILIA"), {}, db::Written::OnInsert},
            {QStringLiteral("CODIGO_GRUPO")},
            {QStringLiteral("DESCRICAO")},
            {QStringLiteral("BASE_RENDIMENTO_ON_LINE"), 0},
            {QStringLiteral("RENDIMENTO_PADRAO")},
            {QStringLiteral("QUANTIDADE_PECAS_CABECA")},
            {QStringLiteral("APURACAO_RENDIMENTO"), QStringLiteral("P")},
            {QStringLiteral("CODIGO_TIPO_MOVIMENTACAO")},
            {QStringLiteral("TIPO_GRUPO"), QStringLiteral("P")},
            {QStringLiteral("METODO_MEDIA_PECA"), QStringLiteral("PC")},
            {QStringLiteral("SEQUENCIAL_PRODUTO")},
            {QStringLiteral("META_APROVEITAMENTO")},
            {QStringLiteral("RENDIMENTO_REFERENCIA")},
            {QStringLiteral("ATIVO"), 1},
        },
    };
    return grupo;
}

QStringList CodigoGrupoEmUso()
{
    // Neither the family nor the group's own id narrows this, so a stored group finds itself by
    // its own code; the caller has to skip an unchanged code.
    return {QStringLiteral("select 1 cadastrado from orven_pcp.grupo g where codigo_grupo = :codigo_grupo")};
}

QStringList GrupoComProdutos()
{
    // The first half sees products linked directly, the second those listed by a copy. One row
    // from either is enough, so duplicates need not be removed.
    return {QStringLiteral("select 1 from orven_ven.produto p where p.id_grupo = :id_grupo"),
            QStringLiteral("union all"),
            QStringLiteral("select 1 from orven_pcp.grupo_espelho_produto e where e.id_grupo = :id_grupo")};
}

QStringList GrupoComDependentes()
{
    // For a group 5 with copies 8 and 9, the list grupos holds 5, 8 and 9. A null id_grupo_espelho
    // does no harm: 5 in (7, null) is null, which the where clause treats as no match. The outer
    // select has no from clause, so it gives one row or none however many dependents there are.
    return {
        QStringLiteral("with grupos as (select c.id_grupo from orven_pcp.grupo c"),
        QStringLiteral("                 where :id_grupo in (c.id_grupo, c.id_grupo_espelho))"),
        QStringLiteral("select 1"),
        QStringLiteral(" where exists (select 1 from orven_pcp.grupo_materia_prima m"),
        QStringLiteral("                where m.id_grupo in (select id_grupo from grupos))"),
        QStringLiteral("    or pkg_grupo.uso_grupos(array(select id_grupo from grupos)) is not null"),
    };
}

QStringList ExcluiCopiasGrupo()
{
    // One statement, so the deletes succeed or fail together. PostgreSQL runs the deletes in the
    // with clause even though the main delete never reads them, and all parts see the same
    // snapshot, so the list of copies holds while the copies go. For group 5 with copies 8 and 9,
    // the product rows of 8 and 9, the cut structures of 5, 8 and 9 and the groups 8 and 9 are
    // deleted; group 5 itself stays. Without copies, only its own cut structures go.
    return {
        QStringLiteral("with copias as (select c.id_grupo from orven_pcp.grupo c"),
        QStringLiteral("                 where c.id_grupo_espelho = :id_grupo),"),
        QStringLiteral("     produtos as (delete from orven_pcp.grupo_espelho_produto e"),
        QStringLiteral("                   where e.id_grupo in (select id_grupo from copias)),"),
        QStringLiteral("     estruturas as (delete from orven_pcp.estrutura_corte e"),
        QStringLiteral("                     where e.id_grupo = :id_grupo"),
        QStringLiteral("                        or e.id_grupo in (select id_grupo from copias))"),
        QStringLiteral(
            "delete /*PRG# 6709*/ from orven_pcp.grupo g where g.id_grupo in (select id_grupo from copias)"),
    };
}

QString PesquisaTipoMovimentacao()
{
    // The quoted aliases name the result columns, accents included. The case has no else, so an
    // operation other than the three letters shows as null.
    return QStringLiteral(
        "select /*PRG #6710*/ t.codigo_tipo_movimentacao \"Código\", t.descricao \"Descrição\","
        " case t.operacao when 'E' then 'Entrada' when 'S' then 'Saída' when 'A' then 'Ambos' end "
        "\"Operação\""
        " from orven_mat.tipo_movimentacao t"
        " order by t.descricao, t.operacao");
}

QString PesquisaProduto()
{
    // Products already linked to a group are listed too, unlike in PesquisaProdutoLivre.
    return QStringLiteral("select codigo_produto \"Código\", descricao \"Produto\" from orven_ven.produto");
}

QStringList Q_ComposicaoGrupo()
{
    // Both joins are left joins because a row may lack a child group or a product; an inner join
    // would hide it. The two descriptions get their own aliases, as both source columns are called
    // descricao.
    return {
        QStringLiteral("select /*PRG #6710*/ cg.id_composicao_grupo, cg.id_grupo, cg.id_grupo_filho,"),
        QStringLiteral("       gf.descricao descricao_grupo, gf.codigo_grupo, cg.sequencial_produto,"),
        QStringLiteral("       p.codigo_produto, p.descricao descricao_produto"),
        QStringLiteral("  from orven_pcp.composicao_grupo cg"),
        QStringLiteral("  left join orven_pcp.grupo gf on gf.id_grupo = cg.id_grupo_filho"),
        QStringLiteral("  left join orven_ven.produto p on p.sequencial_produto = cg.sequencial_produto"),
        QStringLiteral(" where cg.id_grupo = :id_grupo"),
    };
}

const db::UpdateTable& ComposicaoGrupo()
{
    // The codes and descriptions that Q_ComposicaoGrupo joins in are left out here, since they
    // belong to other tables. The row's key and its parent group are fixed at insert; the child
    // group and the product can be changed later.
    static const db::UpdateTable composicao{
        QStringLiteral("/*PRG #6710*/"),
        QStringLiteral("orven_pcp.composicao_grupo"),
        {QStringLiteral("ID_COMPOSICAO_GRUPO")},
        {
            {QStringLiteral("ID_COMPOSICAO_GRUPO"), {}, db::Written::OnInsert},
            {QStringLiteral("ID_GRUPO"), {}, db::Written::OnInsert},
            {QStringLiteral("ID_GRUPO_FILHO")},
            {QStringLiteral("SEQUENCIAL_PRODUTO")},
        },
    };
    return composicao;
}

QStringList Q_ComposicaoGrupoOnLine()
{
    // These rows name a child group and no product, hence the single join.
    return {
        QStringLiteral(
            "select /*PRG #6710*/ co.id_composicao_grupo_on_line, co.id_grupo, co.id_grupo_filho,"),
        QStringLiteral("       gf.descricao descricao_grupo, gf.codigo_grupo"),
        QStringLiteral("  from orven_pcp.composicao_grupo_on_line co"),
        QStringLiteral("  left join orven_pcp.grupo gf on gf.id_grupo = co.id_grupo_filho"),
        QStringLiteral(" where co.id_grupo = :id_grupo"),
    };
}

// --- products of a group --------------------------------------------------------------------------------

QStringList Q_Produto()
{
    // The inner union gathers the product keys with the yields to show; the outer joins add the
    // names. If a product is both linked to the group with yield 50 and listed in its copy rows
    // with 60, the "not exists" drops the linked row and it shows once, with 60. A cut-structure
    // count of 0 is removed by the having clause, so coalesce gives 'Não', while 3 gives 'Sim
    // (3)'. The composition text follows the flag instead: a flag other than 0 without rows reads
    // 'Sim (0)'. Collation "C" sorts codes by byte, so '10' comes before '9'.
    return {
        QStringLiteral("select /*PRG# 6709*/ p.sequencial_produto, p.codigo_produto, p.descricao,"),
        QStringLiteral("       i.rendimento_padrao, p.rendimento_composto,"),
        QStringLiteral("       concat(p.codigo_produto, ' - ', p.descricao) produto,"),
        QStringLiteral("       case when p.rendimento_composto = 0 then 'Não'"),
        QStringLiteral(
            "            else concat('Sim (', (select count(1) from orven_pcp.familia_composicao_produto c"),
        QStringLiteral(
            "                                   where c.sequencial_produto = p.sequencial_produto), ')')"),
        QStringLiteral("       end descricao_rendimento_composto,"),
        QStringLiteral("       g.id_familia, g.id_grupo, g.codigo_grupo,"),
        QStringLiteral(
            "       coalesce((select concat('Sim (', count(1), ')') from orven_pcp.estrutura_corte e"),
        QStringLiteral("                  where e.id_grupo = g.id_grupo and e.sequencial_produto = "
                       "p.sequencial_produto"),
        QStringLiteral("                 having count(1) > 0), 'Não') descricao_estrutura_cortes,"),
        QStringLiteral("       i.rendimento_reprocesso"),
        QStringLiteral("  from (select pr.sequencial_produto, pr.id_grupo, pr.rendimento_padrao, "
                       "pr.rendimento_reprocesso"),
        QStringLiteral("          from orven_ven.produto pr"),
        QStringLiteral("         where pr.id_grupo = :id_grupo"),
        QStringLiteral("           and not exists (select 1 from orven_pcp.grupo_espelho_produto ge"),
        QStringLiteral("                            where ge.id_grupo = :id_grupo"),
        QStringLiteral("                              and ge.sequencial_produto = pr.sequencial_produto)"),
        QStringLiteral("        union all"),
        QStringLiteral("        select ge.sequencial_produto, ge.id_grupo, ge.rendimento_padrao, "
                       "ge.rendimento_reprocesso"),
        QStringLiteral("          from orven_pcp.grupo_espelho_produto ge"),
        QStringLiteral("         where ge.id_grupo = :id_grupo) i"),
        QStringLiteral("  join orven_ven.produto p on p.sequencial_produto = i.sequencial_produto"),
        QStringLiteral("  join orven_pcp.grupo g on g.id_grupo = i.id_grupo"),
        QStringLiteral(" order by p.codigo_produto collate \"C\""),
    };
}

QStringList Q_AnalisaProduto()
{
    // The flag switches one half of the union off, so the halves never answer together. With 0,
    // the left joins still return a product that has no group, with null group and family. With 1,
    // inner joins mean that a product the copy does not list gives no row. Both halves must keep
    // the same columns in the same order.
    return {
        QStringLiteral(
            "select p.codigo_produto, p.sequencial_produto, p.descricao, p.id_grupo, g.codigo_grupo,"),
        QStringLiteral("       f.codigo_familia"),
        QStringLiteral("  from orven_ven.produto p"),
        QStringLiteral("  left join orven_pcp.grupo g on g.id_grupo = p.id_grupo"),
        QStringLiteral("  left join orven_pcp.familia f on f.id_familia = g.id_familia"),
        QStringLiteral(" where p.codigo_produto = :codigo_produto and :familia_espelho = 0"),
        QStringLiteral("union all"),
        QStringLiteral(
            "select p.codigo_produto, p.sequencial_produto, p.descricao, g.id_grupo, g.codigo_grupo,"),
        QStringLiteral("       f.codigo_familia"),
        QStringLiteral("  from orven_pcp.grupo_espelho_produto ge"),
        QStringLiteral("  join orven_ven.produto p on p.sequencial_produto = ge.sequencial_produto"),
        QStringLiteral("  join orven_pcp.grupo g on g.id_grupo = ge.id_grupo"),
        QStringLiteral("  join orven_pcp.familia f on f.id_familia = g.id_familia"),
        QStringLiteral(" where p.codigo_produto = :codigo_produto and ge.id_grupo = :id_grupo"),
        QStringLiteral("   and :familia_espelho = 1"),
    };
}

QString PesquisaProdutoLivre()
{
    // Only the direct link counts here; rows of grupo_espelho_produto are not looked at.
    return QStringLiteral(
        "select /*PRG# 6709*/ p.codigo_produto \"Código\", p.descricao \"Descrição Produto\""
        " from orven_ven.produto p where p.id_grupo is null");
}

QStringList VinculaProduto()
{
    // The last condition guards against a product linked by someone else since it was looked up:
    // the update then changes 0 rows instead of taking it from its group. The row count is what
    // tells the two outcomes apart.
    return {QStringLiteral(" update /*PRG# 6709*/ orven_ven.produto "),
            QStringLiteral("    set id_grupo          = :id_grupo, "),
            QStringLiteral("        rendimento_padrao = :rendimento_padrao, "),
            QStringLiteral("        rendimento_reprocesso = :rendimento_reprocesso "),
            QStringLiteral("  where sequencial_produto = :sequencial_produto "),
            QStringLiteral("    and id_grupo is null ")};
}

const db::UpdateTable& RendimentoProduto()
{
    // ID_GRUPO is part of the key, so a product moved to another group in the meantime is not
    // found and its new yields are not overwritten. Columns are marked for update only: linking is
    // done by VinculaProduto, not by inserting a product.
    static const db::UpdateTable produto{
        QStringLiteral("/*PRG# 6709*/"),
        QStringLiteral("orven_ven.produto"),
        {QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("ID_GRUPO")},
        {{QStringLiteral("RENDIMENTO_PADRAO"), {}, db::Written::OnUpdate},
         {QStringLiteral("RENDIMENTO_REPROCESSO"), {}, db::Written::OnUpdate}},
    };
    return produto;
}

const db::UpdateTable& RendimentoProdutoEspelho()
{
    // Same fields as RendimentoProduto but in the copy's own table, so a change made in a copy
    // leaves the product's own yields alone. The group is needed in the key because several copies
    // can list one product.
    static const db::UpdateTable espelho{
        QStringLiteral("/*PRG# 6709*/"),
        QStringLiteral("orven_pcp.grupo_espelho_produto"),
        {QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("ID_GRUPO")},
        {{QStringLiteral("RENDIMENTO_PADRAO"), {}, db::Written::OnUpdate},
         {QStringLiteral("RENDIMENTO_REPROCESSO"), {}, db::Written::OnUpdate}},
    };
    return espelho;
}

QStringList ContaComposicao()
{
    // Counts by product alone, as these rows carry no group condition. An aggregate without
    // grouping returns one row even when the count is 0.
    return {QStringLiteral(" select /*PRG# 6709*/ count(1) qtd_composicao    "),
            QStringLiteral("   from orven_pcp.familia_composicao_produto "),
            QStringLiteral("  where sequencial_produto = :sequencial_produto ")};
}

QStringList ContaEstruturaCorte()
{
    // Counts this group only, whereas ExcluiEstruturaCorte also reaches its copies, so a delete
    // can remove more than this number.
    return {QStringLiteral(" select /*PRG# 6709*/ count(1) qtd     "),
            QStringLiteral("   from orven_pcp.estrutura_corte "),
            QStringLiteral("  where sequencial_produto = :sequencial_produto "),
            QStringLiteral("    and id_grupo = :id_grupo ")};
}

QStringList ExcluiComposicao()
{
    return {QStringLiteral(" delete /*PRG# 6709*/ from orven_pcp.familia_composicao_produto "),
            QStringLiteral("  where sequencial_produto = :sequencial_produto ")};
}

QStringList DesvinculaProduto()
{
    // The null group makes the product available again to PesquisaProdutoLivre and VinculaProduto.
    // The yields become 0, not null.
    return {QStringLiteral(" update /*PRG# 6709*/ orven_ven.produto "),
            QStringLiteral("    set id_grupo          = null, "),
            QStringLiteral("        rendimento_padrao = 0 , "),
            QStringLiteral("        rendimento_reprocesso = 0 "),
            QStringLiteral("  where sequencial_produto = :sequencial_produto "),
            QStringLiteral("    and id_grupo = :id_grupo ")};
}

QStringList ExcluiEstruturaCorte()
{
    // The parentheses around the or are essential: "and" binds tighter, so without them the cut
    // structures of all products in the copies would be deleted.
    return {QStringLiteral(" delete /*PRG# 6709*/ from orven_pcp.estrutura_corte "),
            QStringLiteral("  where sequencial_produto = :sequencial_produto "),
            QStringLiteral("    and (id_grupo = :id_grupo "),
            QStringLiteral("         or id_grupo in (select c.id_grupo from orven_pcp.grupo c "),
            QStringLiteral("                          where c.id_grupo_espelho = :id_grupo)) ")};
}

QStringList ExcluiProdutoEspelho()
{
    // The copies are found through their rows in grupo, so this has to run while those rows still
    // exist. The group's own link is removed separately by DesvinculaProduto.
    return {QStringLiteral(" delete /*PRG# 6709*/ from orven_pcp.grupo_espelho_produto "),
            QStringLiteral("  where sequencial_produto = :sequencial_produto "),
            QStringLiteral("    and id_grupo in (select c.id_grupo from orven_pcp.grupo c "),
            QStringLiteral("                      where c.id_grupo_espelho = :id_grupo) ")};
}

// --- mirror families ------------------------------------------------------------------------------------

QStringList Q_FamiliaEspelho()
{
    return {QStringLiteral("SELECT F.ID_FAMILIA"), QStringLiteral("  FROM ORVEN_PCP.FAMILIA F"),
            QStringLiteral(" WHERE F.ID_FAMILIA_ESPELHO  = :id_familia")};
}

QStringList FamiliaEspelho()
{
    // "Is distinct from" treats null as an ordinary value. With family code 12, asking for 12
    // finds nothing; with a null code, 12 is found, where "<>" would give null and find no family
    // at all.
    return {
        QStringLiteral("SELECT DESCRICAO, PESO_MEDIO, RENDIMENTO_TOTAL, ID_FAMILIA FROM ORVEN_PCP.FAMILIA"),
        QStringLiteral(" WHERE CODIGO_FAMILIA = :CODIGO_FAMILIA_ESPELHO "),
        QStringLiteral("   AND CODIGO_FAMILIA IS DISTINCT FROM :CODIGO_FAMILIA ")};
}

QString PesquisaFamiliaEspelho(const QString& codigoFamilia)
{
    QString sql = QStringLiteral("select f.codigo_familia \"Código\", f.descricao \"Descrição\","
                                 " f.rendimento_total \"Rendimento %\" from orven_pcp.familia f");
    // The condition is added only when there is a code, since "<>" with nothing after it would not
    // parse. A code of 12 ends the text with "where f.codigo_familia <> 12".
    if (!codigoFamilia.isEmpty())
        sql += QStringLiteral(" where f.codigo_familia <> %1").arg(codigoFamilia);
    return sql;
}

QStringList GeraEspelho()
{
    // Although written as a select, this is run for its effect: the database function does the
    // work.
    return {QStringLiteral(
        "select pkg_grupo.gerar_espelho_grupo_rendimento(:p_id_familia, :p_id_familia_espelho)")};
}

} // namespace U_ParametrosRendimentoGrupoSQL
