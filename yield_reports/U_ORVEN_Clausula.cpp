/*
 * Keeps named lists of values in ORVEN.CLAUSULA_IN, one DELETE or INSERT per call. The inserts
 * only add rows, so a caller that wants to replace a list clears its key first. A single value
 * goes to the column that fits its type, while a list of integers travels as one array that the
 * server unfolds into rows.
 */
#include "U_ORVEN_Clausula.h"

#include <functional>
#include <stdexcept>

#include "U_ORVEN.h"
#include "db/Query.h"

void LimpaClausulaIn(int Chave)
{
    db::Query query;
    useDataBase(query, {QStringLiteral("DELETE FROM ORVEN.CLAUSULA_IN WHERE CHAVE = :Chave")});
    query.paramByName(QStringLiteral("Chave")).setAsInteger(Chave);
    query.execSQL();
}

void InsereClausulaIn(int Chave, const QVariant& Valor)
{
    // The value column and how the value is bound, by the value's type.
    QString coluna;
    std::function<void(db::Param&)> liga;
    // A null QVariant can still carry a type, a null QString for example. Mapping it to
    // UnknownType sends it to the default branch instead of storing it as an empty text.
    switch (Valor.isNull() ? QMetaType::UnknownType : Valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
        coluna = QStringLiteral("NUMERO ) ");
        liga = [&](db::Param& p) { p.setAsInteger(Valor.toLongLong()); };
        break;
    case QMetaType::Float:
    case QMetaType::Double:
        coluna = QStringLiteral("NUMERO ) ");
        liga = [&](db::Param& p) { p.setAsFloat(Valor.toDouble()); };
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        coluna = QStringLiteral("DATA )");
        liga = [&](db::Param& p) { p.setAsDateTime(Valor.toDateTime()); };
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        coluna = QStringLiteral("CARACTER ) ");
        liga = [&](db::Param& p) { p.set(db::ParamType::String, Valor.toString()); };
        break;
    default:
        throw std::runtime_error("Tipo de dado inválido!");
    }

    db::Query query;
    // coluna closes the parenthesis opened here. It is one of the fixed fragments chosen above;
    // the value itself is bound, not written into the statement.
    useDataBase(query, {QStringLiteral("INSERT INTO ORVEN.CLAUSULA_IN ( CHAVE , "), coluna,
                        QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    query.paramByName(QStringLiteral("CHAVE")).setAsInteger(Chave);
    liga(query.paramByName(QStringLiteral("DADOS")));
    query.execSQL();
}

void InsereClausulaIn(int Chave, const QList<int>& Valores)
{
    if (Valores.isEmpty())
        return;
    QStringList numeros;
    for (int valor : Valores)
        numeros << QString::number(valor);
    db::Query query;
    // unnest gives one row per array element with :CHAVE repeated beside it: key 1 with {7,9,9}
    // inserts (1,7), (1,9) and (1,9).
    useDataBase(query, {QStringLiteral("INSERT INTO ORVEN.CLAUSULA_IN ( CHAVE , NUMERO )"),
                        QStringLiteral("SELECT :CHAVE , unnest(CAST(:DADOS AS numeric[]))")});
    query.paramByName(QStringLiteral("CHAVE")).setAsInteger(Chave);
    // the list as an array literal, "{1,2,3}"
    query.paramByName(QStringLiteral("DADOS"))
        .setAsString(QLatin1Char('{') + numeros.join(QLatin1Char(',')) + QLatin1Char('}'));
    query.execSQL();
}
