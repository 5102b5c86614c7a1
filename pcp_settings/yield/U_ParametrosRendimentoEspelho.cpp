/*
 * Keeps the copied groups of mirror families in step with the families they copy. The copying is
 * one server statement, and the functions here choose its family pair, its moment and what a
 * failure does. One path starts at a family whose mirror was changed, the other at a source family
 * whose mirrors must follow. Both end in GeraEspelho, whose first argument is the family that
 * receives the copies.
 */
#include "U_ParametrosRendimentoEspelho.h"

#include "U_ComandosDiretos.h"
#include "U_ParametrosRendimentoComum.h"
#include "U_ParametrosRendimentoGrupoSQL.h"
#include "U_ParametrosRendimentoSQL.h"
#include "db/Errors.h"
#include "db/Query.h"

namespace U_ParametrosRendimentoEspelho {

using namespace U_ComandosDiretos;
using namespace U_ParametrosRendimentoComum;

void GeraEspelho(const QVariant& idFamilia, const QVariant& idFamiliaEspelho)
{
    Executa(U_ParametrosRendimentoGrupoSQL::GeraEspelho(),
            {{"p_id_familia", idFamilia}, {"p_id_familia_espelho", idFamiliaEspelho}});
}

void AtualizaFamiliasEspelho(db::Query& Q_FamiliaEspelho, const QVariant& idFamilia)
{
    Q_FamiliaEspelho.close();
    Q_FamiliaEspelho.paramByName(QStringLiteral("id_familia")).setValue(idFamilia);
    Q_FamiliaEspelho.open();
    // The roles turn round here: the listed family receives the copies and idFamilia is their
    // source.
    for (Q_FamiliaEspelho.first(); !Q_FamiliaEspelho.eof(); Q_FamiliaEspelho.next()) {
        try {
            // Under a savepoint of its own: a failure undoes only this family's rebuild.
            GeraEspelho(Q_FamiliaEspelho.fieldByName(QStringLiteral("ID_FAMILIA")).value(), idFamilia);
        } catch (const db::DatabaseError& erro) {
            MostraFalha(QStringLiteral("Problemas ao eliminar o grupo!"), erro);
        }
    }
}

void VerificaGruposProprios(const QVariant& idFamilia)
{
    if (Existe(U_ParametrosRendimentoSQL::GruposProprios(), {{"ID_FAMILIA", idFamilia}}))
        Recusa(
            QStringLiteral("Atenção! Para esta Familia já possuem grupos informados, é necessário apagar os "
                           "mesmos para utilizar o espelho."),
            ui::MsgDlgType::Error);
}

void TrocaEspelho(const db::DataSet& Familia)
{
    const db::Field& espelho = Familia.fieldByName(QStringLiteral("ID_FAMILIA_ESPELHO"));
    if (!Alterado(espelho))
        return;
    const QVariant idFamilia = Familia.fieldByName(QStringLiteral("ID_FAMILIA")).value();
    // Dropping the mirror (null) skips this check, as no copies come in that could clash with
    // groups of its own.
    if (!espelho.isNull())
        VerificaGruposProprios(idFamilia);
    // A cleared mirror passes null on, which removes the old copies and makes no new ones.
    try {
        GeraEspelho(idFamilia, espelho.value());
    } catch (const db::DatabaseError& erro) {
        // The server refuses (P0001) while a copy that would go is in use, saying where.
        if (erro.sqlState() != QLatin1String("P0001"))
            throw;
        Recusa(erro.message(), ui::MsgDlgType::Warning);
    }
}

} // namespace U_ParametrosRendimentoEspelho
