/*
 * Offers short database lookups, along with helpers for text, conditions and changed records that
 * need no database. A lookup creates a local query, points it at the library's database through
 * useDataBase, binds its values, opens it and copies the result out before the query is destroyed.
 * Errors normally pass to the caller; LogotipoEmpresa turns them into a null pointer, and
 * ProximoSequencial rewrites those that are not a lost connection. LeParametrosSessao is the one
 * routine here that changes table rows: it deletes what it has read.
 */
#include "U_ORVEN.h"

#include "Rotinas.h"
#include "U_Datamodule_Library.h"
#include "db/Errors.h"
#include "db/Query.h"

void useDataBase(db::Query& query)
{
    // By the object, not the name: each plug-in has a Database1 of that name in the one session.
    if (DataModule_Library)
        query.setDatabase(DataModule_Library->Database1);
    else
        query.setDatabaseName(Data_Base);
}

// The statement has to be in place before the caller binds its parameters by name.
void useDataBase(db::Query& query, const QStringList& lines)
{
    useDataBase(query);
    query.setSql(lines);
}

namespace {

// The first column of the first row, in its own type; Null without a row.
QVariant firstValue(db::Query& query)
{
    // The emptiness test comes first so that no field is read without a current row. The QVariant
    // is returned by value and outlives the query.
    query.open();
    return query.isEmpty() ? QVariant() : query.fields().first()->value();
}

QString asBoundText(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(ShortDateFormat);
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        // Midnight counts as a plain date, so 5 March 2024 00:00 becomes "05/03/2024", while 14:30
        // on that day becomes "05/03/2024 14:30:00".
        return dt.time() == QTime(0, 0) ? dt.toString(ShortDateFormat)
                                        : dt.toString(ShortDateFormat + QStringLiteral(" HH:mm:ss"));
    }
    return value.toString();
}

// Shifts just the codes of a to z, so "São João" becomes "SãO JOãO". QString::toUpper would change
// the accented letters too.
QString upperAsciiLetters(QString text)
{
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

// Null and an empty text get the same form, so a field that goes from one to the other does not
// count as changed.
QString textForm(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// The order of the tests matters: a blob is judged by its flag before writability or state is
// looked at, so its contents are never compared as text. Other fields that cannot be written never
// count as changed.
bool fieldChanged(const db::Field& field, db::DataSetState state)
{
    if (field.isBlob())
        return field.isModified();
    if (!field.isWritable())
        return false;
    if (state == db::DataSetState::Edit)
        return textForm(field.value()) != textForm(field.oldValue());
    if (state == db::DataSetState::Insert)
        return !field.isNull();
    return false;
}

} // namespace

QString NomeEmpresa(double Codigo)
{
    if (Codigo <= 0)
        return QStringLiteral("<Todas>");
    db::Query query;
    useDataBase(query, {QStringLiteral(
                           "select RAZAO_SOCIAL NOME from ORVEN_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    query.paramByName(QStringLiteral("empresa")).setAsFloat(Codigo);
    query.open();
    return query.isEmpty() ? QString()
                           : upperAsciiLetters(query.fieldByName(QStringLiteral("NOME")).asString());
}

std::unique_ptr<QPixmap> LogotipoEmpresa()
{
    try {
        db::Query query;
        useDataBase(query, {QStringLiteral("SELECT LOGOTIPO FROM ORVEN_FIS.EMPRESA"),
                            QStringLiteral(" WHERE CODIGO_EMPRESA = PKG_ORVEN.GET_EMPRESA()")});
        query.open();
        if (query.isEmpty())
            return nullptr;
        auto logo = std::make_unique<QPixmap>();
        // Bytes that are not a readable image make loadFromData return false, which is treated
        // like a missing row.
        if (!logo->loadFromData(query.fieldByName(QStringLiteral("LOGOTIPO")).asBytes()))
            return nullptr;
        return logo;
    } catch (const std::exception&) {
        // A lost connection ends here as well, unlike in ProximoSequencial, so the caller cannot
        // tell it from a company without a logo.
        return nullptr;
    }
}

QVariant BuscaCampo(const QString& Tabela, const QString& Campo, const QString& Chave,
                    const QString& Condicao, const QVariant& Valor)
{
    QStringList lines{QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM ") + Tabela +
                      QStringLiteral(" WHERE ") + Chave + QStringLiteral(" = :1")};
    // The parentheses keep an OR inside the condition from bypassing the key: "K = :1 AND (A OR
    // B)" still demands the key, whereas "K = :1 AND A OR B" would not.
    if (!Condicao.isEmpty())
        lines << QStringLiteral("AND (") + Condicao + QLatin1Char(')');
    db::Query query;
    useDataBase(query, lines);
    query.paramByName(QStringLiteral("1")).setAsString(asBoundText(Valor));
    // The statement has no ORDER BY, so when several rows match, the server decides which one
    // comes first. A key that is not unique needs a narrowing condition.
    return firstValue(query);
}

QVariant ConfigOrven(const QString& Coluna)
{
    db::Query query;
    useDataBase(query, {QStringLiteral("SELECT ") + Coluna + QStringLiteral(" FROM ORVEN.CONFIG_ORVEN")});
    return firstValue(query);
}

QVariant EmpresaAtual()
{
    db::Query query;
    useDataBase(query, {QStringLiteral("select PKG_ORVEN.Get_Empresa() EMPRESA from dual")});
    query.open();
    // No emptiness test is needed, since a select of one expression from dual gives one row.
    return query.fieldByName(QStringLiteral("EMPRESA")).asInteger();
}

// Each successful call uses up a number, and a rollback does not give it back, so gaps are normal.
// The double holds whole numbers exactly up to 2^53.
double ProximoSequencial(const QString& Sequence)
{
    // Trimmed outside the try block because the error message needs the name too.
    const QString name = Sequence.trimmed();
    try {
        db::Query query;
        useDataBase(query, {QStringLiteral("SELECT nextval(:sequencia) SEQUENCIAL FROM DUAL")});
        query.paramByName(QStringLiteral("sequencia")).setAsString(name);
        query.open();
        return query.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (const db::ConnectionLost&) {
        throw; // told as what it is, not as a missing sequence
    } catch (const std::exception&) {
        throw db::DatabaseError(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"));
    }
}

QDateTime DataServidor()
{
    db::Query query;
    useDataBase(query, {QStringLiteral("SELECT orven.server_clock() \"Data\" FROM DUAL")});
    query.open();
    return query.fieldByName(QStringLiteral("Data")).asDateTime();
}

double LayoutExpAtivo(double Id)
{
    db::Query query;
    useDataBase(query, {QStringLiteral(
                           "SELECT ativo FROM orven_ven.layout_exp WHERE id_layout_exp = :id_layout_exp")});
    query.paramByName(QStringLiteral("id_layout_exp")).setAsFloat(Id);
    query.open();
    return query.isEmpty() ? 0 : query.fieldByName(QStringLiteral("ativo")).asFloat();
}

bool RegistroAlterado(const db::DataSet* Q)
{
    // The tests run from left to right, so a null pointer is never followed and fields are read
    // only from an open dataset with a record.
    if (!Q || !Q->active() || Q->isEmpty())
        return false;
    for (const db::Field* field : Q->fields())
        if (fieldChanged(*field, Q->state()))
            return true;
    return false;
}

QString SubstituiTexto(const QString& Texto, const QString& Procura, const QString& Troca)
{
    // An empty search text is found at every position and would never move the scan forward, so
    // the loop below would not end.
    if (Procura.isEmpty())
        return Texto;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = Texto.indexOf(Procura); at >= 0; at = Texto.indexOf(Procura, from)) {
        result += Texto.mid(from, at - from);
        result += Troca;
        // The scan resumes after the match in the source text. Replacing "aa" by "b" in "aaa"
        // finds a match at 0, continues at 2, finds no other and gives "ba".
        from = at + Procura.size();
    }
    return result + Texto.mid(from);
}

// Both values are evaluated before the call, whichever one is chosen, so neither argument may rely
// on the condition having been tested.
QVariant IIf(const QVariant& Cond, const QVariant& A, const QVariant& B)
{
    return Cond.toBool() ? A : B;
}

void LeParametrosSessao(QString& Texto)
{
    const QString bde = QStringLiteral("*BDE*");
    QStringList lines;
    {
        db::Query query;
        useDataBase(
            query,
            {QStringLiteral("select * from orven.orven_session where name like '*BDE*%' order by n_value")});
        // A row named "*BDE*LANG" with the value "pt" becomes the line "LANG=pt".
        for (query.open(); !query.eof(); query.next())
            lines << query.fieldByName(QStringLiteral("name")).asString().remove(bde) + QLatin1Char('=') +
                         query.fieldByName(QStringLiteral("c_value")).asString();
    }
    // The reading query has already been destroyed with the block above, so it is not open on
    // these rows while they are deleted.
    db::Query deletion;
    useDataBase(deletion, {QStringLiteral("delete from orven.orven_session where name like '*BDE*%'")});
    deletion.execSQL();
    // Assigned only after the delete has succeeded: if either statement throws, the caller's text
    // stays as it was. Without rows it becomes empty.
    Texto = lines.join(QLatin1Char('\n'));
}
