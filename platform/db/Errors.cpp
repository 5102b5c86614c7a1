#include "db/Errors.h"

namespace db {

const char* Abort::what() const noexcept
{
    return "Operation aborted";
}

void abort()
{
    throw Abort();
}

DatabaseError::DatabaseError(const QString& message, const QString& sqlState, const QString& detail,
                             const QString& hint, const QString& statement)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , sqlState_(sqlState)
    , detail_(detail)
    , hint_(hint)
    , statement_(statement)
{}

CommitInDoubt::CommitInDoubt(const QString& reason)
    : ConnectionError(
          QStringLiteral("A conexão com o banco de dados caiu enquanto a gravação era confirmada: os dados "
                         "podem ou não ter sido gravados. Feche a tela, abra os dados de novo e confira-os "
                         "antes de gravar outra vez."),
          QStringLiteral("08007"), reason, {}, QStringLiteral("COMMIT"))
{}

void throwError(const QString& message, const QString& sqlState, const QString& detail, const QString& hint,
                const QString& statement)
{
    if (sqlState == QLatin1String("23505"))
        throw UniqueViolation(message, sqlState, detail, hint, statement);
    if (sqlState == QLatin1String("23503"))
        throw ForeignKeyViolation(message, sqlState, detail, hint, statement);
    if (sqlState.startsWith(QLatin1String("08")) || sqlState == QLatin1String("57P01"))
        throw ConnectionError(message, sqlState, detail, hint, statement);
    throw DatabaseError(message, sqlState, detail, hint, statement);
}

} // namespace db
