#pragma once

#include <QDate>
#include <QVariantMap>

#include "db/Query.h"

namespace testsupport {

/// Prepares query and binds the yield report's run parameters for March 2024 and company 1, every family,
/// line and lot; outros overrides them by name. Parameters the text lacks are skipped.
inline void defineParametrosRendimento(db::Query& query, const QVariantMap& outros = {})
{
    query.prepare();
    QVariantMap valores{{"DATA_MOVIMENTO", QDate(2024, 3, 1)},
                        {"DATA_MOVIMENTO_FINAL", QDate(2024, 3, 31)},
                        {"PARAMETRO_LOTE", 0},
                        {"CODIGO_FAMILIA", 0},
                        {"ID_LINHA_PRODUCAO", 0},
                        {"CODIGO_EMPRESA", 1},
                        {"ID_TABELA_PCP_MAE", 0},
                        {"QUEBRALINHAPRODUCAO", 0},
                        {"OPERACAO", "P"},
                        {"METODO_RENDIMENTO_PONDERADO", 0},
                        {"PESO_TOTAL", 0},
                        {"ORDENA_POR", "C"}};
    valores.insert(outros);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (db::Param* p = query.findParam(it.key()))
            p->setValue(it.value());
}

} // namespace testsupport
