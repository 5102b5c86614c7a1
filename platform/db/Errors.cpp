/*
 * Decides which exception class a database failure becomes and which text the user reads for it.
 * throwError() takes what the server reported and sorts it by SQLSTATE alone, since the wording
 * changes with the server's language. Some classes replace that wording with a Portuguese text of
 * their own in message(), and their static text() gives the same message in another language, so a
 * handler can pick the language when it shows the error. namesMissingRow() also looks at the
 * failed statement, because one SQLSTATE covers two situations.
 */
#include "db/Errors.h"

#include "db/SqlText.h"
#include "i18n/Dispatcher.h"
#include "i18n/Translator.h"

namespace db {

const char* Abort::what() const noexcept
{
    return "Operation aborted";
}

void abort()
{
    // Abort derives from std::exception and not from DatabaseError, so a handler for database
    // errors lets it pass.
    throw Abort();
}

// The base class keeps its own UTF-8 copy of the message for what(), so a plain std::exception
// handler can print it without Qt.
DatabaseError::DatabaseError(const QString& message, const QString& sqlState, const QString& detail,
                             const QString& hint, const QString& statement, const QString& schemaName,
                             const QString& tableName)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , sqlState_(sqlState)
    , detail_(detail)
    , hint_(hint)
    , statement_(statement)
    , schemaName_(schemaName)
    , tableName_(tableName)
{}

bool ForeignKeyViolation::namesMissingRow() const
{
    const QString qualified = schemaName() + QLatin1Char('.') + tableName();
    const QStringList written = insertedOrUpdatedTables(statement());
    // The statement may name the table with or without its schema, so both spellings count: for
    // schema "public" and table "orders", either "orders" or "public.orders" gives true. When the
    // server reports no schema, the second becomes ".orders" and the bare name has to match.
    return written.contains(tableName()) || written.contains(qualified);
}

// throwError() does not make this class: it turns "08007" into ConnectionLost like the rest of
// class 08, so code that runs a COMMIT must raise this one directly.
CommitInDoubt::CommitInDoubt(const QString& reason)
    : ConnectionError(text(i18n::Portuguese), QStringLiteral("08007"), reason, {}, QStringLiteral("COMMIT"))
{}

QString CommitInDoubt::text(int language)
{
    return i18n::Texts{
        QStringLiteral("A conexão com o banco de dados caiu enquanto a gravação era confirmada: os dados "
                       "podem ou não ter sido gravados. Feche a tela, abra os dados de novo e confira-os "
                       "antes de gravar outra vez."),
        QStringLiteral("Se perdió la conexión con la base de datos mientras se confirmaba la grabación: "
                       "los datos pueden haber sido grabados o no. Cierre la pantalla, abra los datos "
                       "nuevamente y revíselos antes de grabar otra vez."),
        QStringLiteral("The connection to the database was lost while the save was being confirmed: the "
                       "data may or may not have been saved. Close the window, open the data again and "
                       "check it before saving again.")}
        .in(language);
}

// The reason goes to detail(), since message() holds the text for the user. When throwError()
// raises this, the reason is the server's primary message, and the server's own detail and hint
// are not carried over.
ConnectionLost::ConnectionLost(const QString& reason, const QString& sqlState, const QString& statement)
    : ConnectionError(text(i18n::Portuguese), sqlState, reason, {}, statement)
{}

QString ConnectionLost::text(int language)
{
    return i18n::Texts{
        QStringLiteral("A conexão com o banco de dados foi perdida. Nada desta operação foi gravado. "
                       "Feche e abra o programa novamente."),
        QStringLiteral("Se perdió la conexión con la base de datos. No se grabó nada de esta "
                       "operación. Cierre el programa y ábralo nuevamente."),
        QStringLiteral("The connection to the database was lost. Nothing of this operation was "
                       "saved. Close the program and open it again.")}
        .in(language);
}

// Has the same SQLSTATE as SerializationFailure, so a handler must tell the two apart by class and
// not by sqlState().
RecordChanged::RecordChanged(const QString& statement)
    : DatabaseError(text(i18n::Portuguese), QStringLiteral("40001"), {}, {}, statement)
{}

QString RecordChanged::text(int language)
{
    return i18n::Texts{
        QStringLiteral("Outro usuário alterou ou excluiu este registro depois que você o abriu. Nada "
                       "desta operação foi gravado. Abra o registro novamente para ver os valores "
                       "atuais."),
        QStringLiteral("Otro usuario modificó o eliminó este registro después de que usted lo abrió. "
                       "No se grabó nada de esta operación. Abra el registro nuevamente para ver "
                       "los valores actuales."),
        QStringLiteral("Another user changed or deleted this record after you opened it. Nothing of "
                       "this operation was saved. Open the record again to see its current values.")}
        .in(language);
}

QString SerializationFailure::text(int language)
{
    // Asks for a new run, where RecordChanged asks to open the record again: a new run begins with
    // a new snapshot, so the user has no stale record to reload first.
    return i18n::Texts{
        QStringLiteral("Outro usuário alterou os dados enquanto esta operação os lia, e eles não puderam ser "
                       "lidos num só momento. Nada desta operação foi gravado. Execute-a novamente."),
        QStringLiteral("Otro usuario modificó los datos mientras esta operación los leía, y no se pudieron "
                       "leer en un solo momento. No se grabó nada de esta operación. Ejecútela nuevamente."),
        QStringLiteral("Another user changed the data while this operation was reading them, so they could "
                       "not be read as of one moment. Nothing of this operation was saved. Run it again.")}
        .in(language);
}

// No statement is passed, because the refusal concerns the connection's state and not a statement
// that failed; statement() is empty.
TransactionAlreadyOpen::TransactionAlreadyOpen()
    : DatabaseError(text(i18n::Portuguese), QStringLiteral("25001"))
{}

QString TransactionAlreadyOpen::text(int language)
{
    return i18n::Texts{
        QStringLiteral("Esta operação lê os dados num só momento e não pode começar enquanto outra tela tem "
                       "alterações não gravadas. Grave ou cancele essas alterações e execute-a novamente."),
        QStringLiteral("Esta operación lee los datos en un solo momento y no puede empezar mientras otra "
                       "pantalla tiene cambios sin grabar. Grabe o cancele esos cambios y ejecútela "
                       "nuevamente."),
        QStringLiteral("This operation reads the data as of one moment and cannot start while another window "
                       "has unsaved changes. Save or cancel those changes and run it again.")}
        .in(language);
}

bool endsSession(const QString& sqlState)
{
    // The prefix is "57P" and not "57" because 57014, a cancelled query, leaves the session
    // usable. 25P03 is compared whole for a like reason: after 25P02, a statement refused in a
    // failed transaction, a rollback is enough.
    return sqlState.startsWith(QLatin1String("08")) || sqlState.startsWith(QLatin1String("57P")) ||
           sqlState == QLatin1String("25P03");
}

void throwError(const QString& message, const QString& sqlState, const QString& detail, const QString& hint,
                const QString& statement, const QString& schemaName, const QString& tableName)
{
    if (sqlState == QLatin1String("23505"))
        throw UniqueViolation(message, sqlState, detail, hint, statement, schemaName, tableName);
    if (sqlState == QLatin1String("23503"))
        throw ForeignKeyViolation(message, sqlState, detail, hint, statement, schemaName, tableName);
    if (sqlState == QLatin1String("40001"))
        throw SerializationFailure(message, sqlState, detail, hint, statement, schemaName, tableName);
    if (endsSession(sqlState))
        throw ConnectionLost(message, sqlState, statement);
    // Any other code ends here, an empty one included. A not-null violation (23502), for example,
    // stays a plain DatabaseError that still carries its schema and table.
    throw DatabaseError(message, sqlState, detail, hint, statement, schemaName, tableName);
}

} // namespace db
