/*
 * Reads SQL text just closely enough to rewrite ":name" parameters, tell an empty statement and
 * find the tables written, and formats values as SQL literals. The scanners share skipQuoted(),
 * which jumps over literals, quoted names and comments, so that a colon or keyword inside them is
 * not mistaken for SQL. insertedOrUpdatedTables() works on the list that tokens() builds, while
 * parseParameters() and isEmptyStatement() walk the characters directly. Nothing here keeps state
 * between calls.
 */
#include "db/SqlText.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <vector>

#include <QLocale>

namespace db {
namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Index just past the literal, quoted name, comment or dollar-quoted string that starts at i, or i when
// none starts there.
qsizetype skipQuoted(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        // E'...' strings take backslash escapes.
        const bool backslash = c == QLatin1Char('\'') && i > 0 &&
                               (s[i - 1] == QLatin1Char('E') || s[i - 1] == QLatin1Char('e')) &&
                               (i < 2 || !isNameChar(s[i - 2]));
        qsizetype j = i + 1;
        while (j < n) {
            // In E'it\'s' the escaped quote must not end the literal. The E counts only as a word
            // by itself: in LIKE'a\' it ends a keyword, so the backslash is plain text.
            if (backslash && s[j] == QLatin1Char('\\')) {
                j += 2;
                continue;
            }
            if (s[j] == c) {
                if (j + 1 < n && s[j + 1] == c) { // doubled quote
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        // An unterminated literal runs to the end of the text, as do unclosed comments and dollar
        // quotes below.
        return n;
    }
    if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
        const qsizetype end = s.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? n : end + 1;
    }
    if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
        int depth = 0;
        qsizetype j = i;
        while (j < n) {
            if (s[j] == QLatin1Char('/') && j + 1 < n && s[j + 1] == QLatin1Char('*')) {
                ++depth;
                j += 2;
            } else if (s[j] == QLatin1Char('*') && j + 1 < n && s[j + 1] == QLatin1Char('/')) {
                j += 2;
                if (--depth == 0)
                    return j;
            } else {
                ++j;
            }
        }
        return n;
    }
    // A "$" right after a name character belongs to that name, and a tag cannot start with a
    // digit, so the placeholder $1 opens no string. For $$ the tag is just the two dollars.
    if (c == QLatin1Char('$') && (i == 0 || !isNameChar(s[i - 1]))) {
        qsizetype j = i + 1;
        while (j < n && (s[j].isLetter() || s[j] == QLatin1Char('_') || (j > i + 1 && s[j].isDigit())))
            ++j;
        if (j < n && s[j] == QLatin1Char('$')) {
            const QString tag = s.mid(i, j - i + 1);
            const qsizetype end = s.indexOf(tag, j + 1);
            return end < 0 ? n : end + tag.size();
        }
    }
    return i;
}

// A piece of SQL text outside literals and comments: a name (a word or a quoted name), or one character of
// punctuation.
struct Token {
    QString text; ///< a name as the server names it: unquoted in lower case
    bool name = false;
    bool quoted = false;
};

std::vector<Token> tokens(const QString& sql)
{
    std::vector<Token> found;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype skipped = skipQuoted(sql, i);
        if (c == QLatin1Char('"')) {
            // Quoted names keep their case, and a doubled quote inside stands for one.
            const QString quoted = sql.mid(i + 1, skipped - i - 2);
            found.push_back(
                {QString(quoted).replace(QStringLiteral("\"\""), QStringLiteral("\"")), true, true});
        } else if (skipped == i && isNameChar(c)) {
            qsizetype end = i;
            while (end < n && isNameChar(sql[end]))
                ++end;
            found.push_back({sql.mid(i, end - i).toLower(), true, false});
            i = end;
            continue;
        } else if (skipped == i && !c.isSpace()) {
            found.push_back({QString(c)});
        }
        // String literals and comments leave no token. At least one character is consumed per
        // round, so the loop ends.
        i = std::max(skipped, i + 1);
    }
    return found;
}

// A quoted name is never a keyword, so a table called "update" is not taken for the verb. An index
// past the end gives false, which lets callers look ahead without checking.
bool isWord(const std::vector<Token>& t, std::size_t k, QLatin1String word)
{
    return k < t.size() && t[k].name && !t[k].quoted && t[k].text == word;
}

// The name, qualified or not, that starts at token k; empty when none starts there.
QString qualifiedName(const std::vector<Token>& t, std::size_t k)
{
    QString name;
    while (k < t.size() && t[k].name) {
        name += t[k].text;
        // White space left no tokens, so "orven_pcp . grupo" gives "orven_pcp.grupo" too.
        if (k + 2 >= t.size() || t[k + 1].text != QLatin1String("."))
            break;
        name += QLatin1Char('.');
        k += 2;
    }
    return name;
}

} // namespace

ParsedSql parseParameters(const QString& sql)
{
    ParsedSql parsed;
    parsed.text.reserve(sql.size());
    QStringList lowerNames;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = skipQuoted(sql, i);
        if (skipped > i) {
            parsed.text += QStringView(sql).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        const QChar c = sql[i];
        if (c == QLatin1Char(':')) {
            // Both characters are copied at once; otherwise the second colon of "x::int" would
            // start a parameter named int.
            if (i + 1 < n && (sql[i + 1] == QLatin1Char(':') || sql[i + 1] == QLatin1Char('='))) {
                parsed.text += sql.mid(i, 2);
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            if (j > i + 1) {
                const QString name = sql.mid(i + 1, j - i - 1);
                // In "a = :ID or b = :id" both parameters become $1, and names holds just "ID",
                // the first spelling.
                qsizetype slot = lowerNames.indexOf(name.toLower());
                if (slot < 0) {
                    slot = lowerNames.size();
                    lowerNames.append(name.toLower());
                    parsed.names.append(name);
                }
                parsed.text += QLatin1Char('$') + QString::number(slot + 1);
                i = j;
                continue;
            }
        }
        parsed.text += c;
        ++i;
    }
    return parsed;
}

// Semicolons count as blank too, so ";; -- note" is empty.
bool isEmptyStatement(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size()) {
        if (sql[i].isSpace() || sql[i] == QLatin1Char(';')) {
            ++i;
            continue;
        }
        // skipQuoted() would also jump over a string or a quoted name, which is real content, so
        // it is asked only where a comment can start.
        const bool comment = sql[i] == QLatin1Char('-') || sql[i] == QLatin1Char('/');
        const qsizetype skipped = comment ? skipQuoted(sql, i) : i;
        if (skipped == i)
            return false;
        i = skipped;
    }
    return true;
}

// The whole token list is scanned, not just its head, which is how writes in common table
// expressions are found. A table written twice is listed twice.
QStringList insertedOrUpdatedTables(const QString& sql)
{
    const std::vector<Token> t = tokens(sql);
    QStringList tables;
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (isWord(t, k, QLatin1String("insert")) && isWord(t, k + 1, QLatin1String("into"))) {
            tables << qualifiedName(t, k + 2);
            continue;
        }
        // FOR [NO KEY] UPDATE locks rows, and ON CONFLICT DO UPDATE writes the table the INSERT names.
        const bool locksOrUpsert =
            k > 0 && (isWord(t, k - 1, QLatin1String("for")) || isWord(t, k - 1, QLatin1String("key")) ||
                      isWord(t, k - 1, QLatin1String("do")));
        if (isWord(t, k, QLatin1String("update")) && !locksOrUpsert)
            tables << qualifiedName(t, isWord(t, k + 1, QLatin1String("only")) ? k + 2 : k + 1);
    }
    // qualifiedName() gives an empty string when no name follows the verb.
    tables.removeAll(QString());
    return tables;
}

QString sqlNumber(double value)
{
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

QString sqlNumber(qlonglong value)
{
    return QString::number(value);
}

double parseSqlNumber(const QString& text, bool* ok)
{
    // Numeric columns are read through here for every value: no locale object, no allocation.
    const QStringView view = QStringView(text).trimmed();
    char buffer[64] = {};
    qsizetype length = 0;
    // The buffer takes 63 characters at most; longer text is refused rather than cut.
    bool valid = view.size() < qsizetype(sizeof buffer);
    // std::from_chars() accepts no leading plus sign, so it is stepped over here.
    for (qsizetype i = view.startsWith(QLatin1Char('+')) ? 1 : 0; valid && i < view.size(); ++i) {
        const char16_t c = view[i].unicode();
        valid = c < 128;
        buffer[length++] = char(c);
    }
    double value = 0;
    if (valid) {
        const auto [end, error] = std::from_chars(buffer, buffer + length, value);
        // The number must use up the whole text: "12abc" stops after two of five characters and
        // fails, as do empty text and a value out of range.
        valid = length > 0 && error == std::errc() && end == buffer + length;
    }
    if (ok)
        *ok = valid;
    return valid ? value : 0;
}

// A null string gives '' like an empty one, not NULL.
QString sqlQuote(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString sqlDate(const QDate& date)
{
    return QLatin1String("DATE '") + date.toString(Qt::ISODate) + QLatin1Char('\'');
}

// Milliseconds are always written, so 08:15:00 comes out as 08:15:00.000. No time zone is written.
QString sqlTimestamp(const QDateTime& dateTime)
{
    return QLatin1String("TIMESTAMP '") + dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
           QLatin1Char('\'');
}

} // namespace db
