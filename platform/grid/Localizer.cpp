/*
 * Parses a translation file into one table of texts that is then looked up by identifier. The file
 * is read into local lists first, and the members are replaced only after the last line has
 * parsed, so a failure halfway leaves the earlier texts in use. An identifier without an entry
 * gives the caller's built-in text.
 */
#include "Localizer.h"

#include <stdexcept>

#include <QFile>
#include <QStringDecoder>

namespace grid {

namespace {

QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // Reached only when the bytes are not valid UTF-8; Latin-1 stands in where Qt has no such
    // decoder.
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? QString(ansi(bytes)) : QString::fromLatin1(bytes);
}

QString unquoted(QString value)
{
    value = value.trimmed();
    // The length check keeps a lone quote as it is instead of taking it for both ends.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

[[noreturn]] void fail(const QString& path, const QString& why)
{
    throw std::runtime_error(QStringLiteral("%1: %2").arg(path, why).toStdString());
}

} // namespace

void Localizer::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, file.errorString());
    const QStringList lines = decode(file.readAll()).split(QLatin1Char('\n'));

    QStringList languages;
    QList<QHash<QString, QString>> sections;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            languages << line.mid(1, line.size() - 2).trimmed();
            sections.append(QHash<QString, QString>());
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Rejects a missing '=' (-1), an empty identifier (0) and a text before the first section.
        if (equals <= 0 || sections.isEmpty())
            fail(path, QStringLiteral("line %1 is not a text of a language section").arg(i + 1));
        sections.last().insert(line.left(equals).trimmed(), unquoted(line.mid(equals + 1)));
    }

    // Sections pt, es, en give index 1, es; a single section gives index 0.
    const int used = sections.size() > 1 ? 1 : 0;
    languages_ = languages;
    activeLanguage_ = sections.isEmpty() ? QString() : languages[used];
    texts_ = sections.isEmpty() ? QHash<QString, QString>() : sections[used];
}

void Localizer::clear()
{
    languages_.clear();
    activeLanguage_.clear();
    texts_.clear();
}

QString Localizer::text(const QString& id, const QString& builtIn) const
{
    return texts_.value(id, builtIn);
}

Localizer& localizer()
{
    static Localizer instance;
    return instance;
}

} // namespace grid
