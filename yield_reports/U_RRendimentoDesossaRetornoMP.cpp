/*
 * Extends the base window with one more query, the returned products, and hands it to the layout.
 * The base class runs the report; this class only supplies its SQL variant and overrides two
 * steps.
 */
#include "U_RRendimentoDesossaRetornoMP.h"

#include <stdexcept>

#include "U_ORVEN.h"
#include "U_RRendimentoDesossaLayout.h"
#include "U_RRendimentoDesossaRetornoMPSQL.h"
#include "db/Errors.h"
#include "db/Query.h"

TF_RRendimentoDesossaRetornoMP* F_RRendimentoDesossaRetornoMP = nullptr;

namespace sql = U_RRendimentoDesossaRetornoMPSQL;

TF_RRendimentoDesossaRetornoMP::TF_RRendimentoDesossaRetornoMP(QWidget* owner)
    : TF_RRendimentoDesossa(owner, sql::varianteRetornoMP())
    , Q_RetornoMP(new db::Query(this))
{
    setObjectName(QStringLiteral("F_RRendimentoDesossaRetornoMP"));
    useDataBase(*Q_RetornoMP, sql::Q_RetornoMP());
}

void TF_RRendimentoDesossaRetornoMP::RelatorioAberto()
{
    // it reads the run's raw material that Q_Relatorio reads, so it has no parameters of its own
    Q_RetornoMP->close();
    // Only SQLSTATE 22P02, text that cannot be read as a number, is turned into a readable
    // message; other database errors pass on unchanged.
    try {
        Q_RetornoMP->open();
    } catch (const db::DatabaseError& e) {
        // the list is ordered by the codes' numeric values
        if (e.sqlState() != QLatin1String("22P02"))
            throw;
        throw std::runtime_error(
            QStringLiteral("Retorno Matéria-Prima: um produto devolvido tem código que não é "
                           "numérico; a lista é ordenada pelo valor numérico do código.\n%1")
                .arg(e.message())
                .toStdString());
    }
}

U_RRendimentoDesossaLayout::Dados TF_RRendimentoDesossaRetornoMP::DadosRelatorio() const
{
    // The base fills everything else; the non-null pointer is what selects the layout with
    // returns. The window keeps ownership of the query.
    U_RRendimentoDesossaLayout::Dados dados = TF_RRendimentoDesossa::DadosRelatorio();
    dados.retornoMP = Q_RetornoMP;
    return dados;
}
