#pragma once

#include <vector>

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariantMap>

#include "TestDatabase.h"
#include "U_RRendimentoDesossaSQL.h"
#include "YieldReportParams.h"
#include "db/Database.h"
#include "db/Query.h"
#include "report/PageModel.h"

// What the yield report's query and layout tests share: the run's orders, its parameters, reading rows
// back and finding texts on a page.
namespace yieldtest {

/// Lists the orders under clause key 1 on db, the queries' own connection: clause rows belong to the
/// session that writes them.
inline void listaOrdens(db::Database& db, const QList<int>& ordens)
{
    db.exec("DELETE FROM orven.clausula_in WHERE chave = 1");
    for (int ordem : ordens)
        db.exec(QString("INSERT INTO orven.clausula_in (chave, numero) VALUES (1, %1)").arg(ordem));
}

/// Sets query up on db with texto and the run's parameters (overridden by outros); does not open it.
inline void prepara(db::Query& query, db::Database& db, const QStringList& texto,
                    const QVariantMap& outros = {})
{
    query.setDatabase(&db);
    query.setSql(texto);
    testsupport::defineParametrosRendimento(query, outros);
}

/// Keeps the run's raw material on db with the run's parameters (overridden by valores), as the window
/// does before it opens Q_Relatorio and works out the cuts.
inline void calculaMateriaPrima(db::Database& db, const QVariantMap& valores = {})
{
    db::Query execucao;
    prepara(execucao, db, U_RRendimentoDesossaSQL::MateriaPrimaDaExecucao(), valores);
    U_RRendimentoDesossaSQL::CalculaMateriaPrima(execucao);
}

/// Keeps the run's raw material and opens query, which reads it, on db for family 5 with pesoTotal kg of
/// raw material; outros overrides by name.
inline void abreFamilia5(db::Query& query, db::Database& db, const QStringList& texto, int pesoTotal,
                         const QVariantMap& outros)
{
    QVariantMap valores{{"CODIGO_FAMILIA", 5}, {"PESO_TOTAL", pesoTotal}};
    valores.insert(outros);
    calculaMateriaPrima(db, valores);
    prepara(query, db, texto, valores);
    query.open();
}

/// Works out the run's raw material and cuts (cortesDaExecucao) on db for family 5 (outros overrides by
/// name), then
/// opens bloco on texto, the cuts of the block of family 5's production with pesoTotal kg of raw material
/// (OPERACAO and CODIGO_FAMILIA of outros name another block).
inline void abreCortesFamilia5(db::Query& bloco, db::Database& db, const QStringList& cortesDaExecucao,
                               const QStringList& texto, int pesoTotal, const QVariantMap& outros)
{
    QVariantMap valores{{"CODIGO_FAMILIA", 5}, {"PESO_TOTAL", pesoTotal}};
    valores.insert(outros);
    calculaMateriaPrima(db, valores);
    db::Query execucao;
    prepara(execucao, db, cortesDaExecucao, valores);
    U_RRendimentoDesossaSQL::CalculaCortes(execucao);
    prepara(bloco, db, texto, valores);
    bloco.open();
}

/// The rows as "value|value|..." texts of the given fields, in the query's order.
inline QStringList linhas(db::Query& query, const QStringList& campos)
{
    QStringList resultado;
    for (query.first(); !query.eof(); query.next()) {
        QStringList valores;
        for (const QString& campo : campos)
            valores << query.fieldByName(campo).asString();
        resultado << valores.join('|');
    }
    return resultado;
}

/// Moves to the row whose field equals value; fails the test when there is none.
inline void vaiPara(db::Query& query, const QString& campo, const QVariant& valor)
{
    ASSERT_TRUE(query.locate(campo, {valor}))
        << campo.toStdString() << " = " << valor.toString().toStdString();
}

inline double num(db::Query& query, const QString& campo)
{
    return query.fieldByName(campo).asFloat();
}

/// The page's text runs equal to text.
inline std::vector<report::TextRun> runs(const report::Page& page, const QString& text)
{
    std::vector<report::TextRun> result;
    for (const report::PageItem& item : page.items)
        if (const auto* run = std::get_if<report::TextRun>(&item); run && run->text == text)
            result.push_back(*run);
    return result;
}

/// Whether the texts appear on the page in this order (others may come between them).
inline bool emOrdem(const report::Page& page, const QStringList& esperados)
{
    qsizetype i = 0;
    for (const QString& texto : page.texts())
        if (i < esperados.size() && texto == esperados[i])
            ++i;
    return i == esperados.size();
}

/// A layout test: its own connection with orders 100 and 101 under clause key 1, on which it sets the
/// report's queries up.
class LayoutFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
        listaOrdens(db, {100, 101});
    }

    void abre(db::Query& query, const QStringList& texto, bool abrir)
    {
        prepara(query, db, texto);
        if (abrir)
            query.open();
    }

    /// Keeps the run's raw material, as the window does before it opens Q_Relatorio.
    void calculaMateriaPrima() { yieldtest::calculaMateriaPrima(db); }

    /// Works out the run's cuts with cortesDaExecucao, as the window does before the report.
    void calculaCortes(const QStringList& cortesDaExecucao)
    {
        db::Query execucao;
        prepara(execucao, db, cortesDaExecucao);
        U_RRendimentoDesossaSQL::CalculaCortes(execucao);
    }

    db::Database db;
};

} // namespace yieldtest
