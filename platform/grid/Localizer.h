#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace grid {

/// The grids' own texts ("<No data to display>", the cell validation message, ...) in the language of
/// the loaded translation file.
///
/// The file is an ini file with one section per language, "[language]" followed by lines
/// `Identifier=Text` (the text may be in double quotes; lines starting with ';' are comments). Its
/// encoding is UTF-8, or Windows-1252 when it is not valid UTF-8. The section at index 1 of the file is
/// the one used, whatever language the windows show: the second section, or the only one when there is
/// just one.
class Localizer {
public:
    /// Loads `path`; throws std::runtime_error naming the file when it cannot be read or a line is neither
    /// a section, a text nor a comment. On failure the texts loaded before stay.
    void loadFile(const QString& path);
    /// Drops the loaded texts: every grid shows its built-in ones.
    void clear();

    /// The language sections the last loaded file declared, in file order.
    QStringList languages() const { return languages_; }
    /// The section whose texts are used; empty when none.
    QString activeLanguage() const { return activeLanguage_; }
    /// The loaded text of `id`, or `builtIn` when the file does not give it.
    QString text(const QString& id, const QString& builtIn) const;

private:
    QStringList languages_;
    QString activeLanguage_;
    QHash<QString, QString> texts_;
};

/// The library's grid texts.
Localizer& localizer();

/// Identifiers of the texts grids use, with their built-in values.
namespace texts {
inline const QString NoDataInfo = QStringLiteral("scxGridNoDataInfoText");
inline const QString NoDataInfoBuiltIn = QStringLiteral("<No data to display>");
inline const QString ValidateError = QStringLiteral("cxSEditValidateErrorText");
inline const QString ValidateErrorBuiltIn =
    QStringLiteral("Invalid input value. Use escape key to abandon changes");
} // namespace texts

} // namespace grid
