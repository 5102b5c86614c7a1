/*
 * Fills the named slots of an SQL template and checks that slots and pieces match both ways.
 */
#include "U_RRendimentoDesossaModelo.h"

#include <set>
#include <stdexcept>

#include <QRegularExpression>

namespace U_RRendimentoDesossaModelo {

QStringList preenche(const QString& modelo, const Pecas& pecas)
{
    static const QRegularExpression slot(QStringLiteral("\\{\\{(\\w+)\\}\\}"));
    QString texto;
    std::set<QString> usadas;
    qsizetype inicio = 0;
    for (const QRegularExpressionMatch& m : slot.globalMatch(modelo)) {
        const auto peca = pecas.find(m.captured(1));
        if (peca == pecas.end())
            throw std::logic_error("SQL slot without a piece: " + m.captured(1).toStdString());
        // A set, because one slot name may occur several times in a template and each occurrence
        // gets the same piece.
        usadas.insert(peca->first);
        texto += QStringView(modelo).mid(inicio, m.capturedStart() - inicio);
        texto += peca->second;
        inicio = m.capturedEnd();
    }
    // Adds the text after the last slot, or the whole template if it has none; "a {{x}} c" with x
    // = "b" ends as "a b c".
    texto += QStringView(modelo).mid(inicio);
    for (const auto& [nome, peca] : pecas)
        if (!usadas.contains(nome))
            throw std::logic_error("SQL piece without a slot: " + nome.toStdString());
    return texto.split(QLatin1Char('\n'));
}

} // namespace U_RRendimentoDesossaModelo
