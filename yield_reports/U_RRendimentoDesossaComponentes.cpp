/*
 * Makes the report's labels, fields and sums in one call each and works out where the columns of a
 * table stand. The makers add a component to the band, set its box, font and alignment through
 * texto and return a reference, so a caller can set more on it or keep its address. Colunas turns
 * widths into left edges once and then gives boxes by key.
 */
#include "U_RRendimentoDesossaComponentes.h"

#include <algorithm>

namespace U_RRendimentoDesossaComponentes {

using namespace report;

Font arial(double size, bool bold, bool italic)
{
    Font font;
    font.pointSize = size;
    font.bold = bold;
    font.italic = italic;
    return font;
}

Label& rotulo(Band& band, const QString& nome, const QString& conteudo, const QRectF& rect, const Font& font,
              Qt::Alignment alinhamento)
{
    return texto(band.add<Label>(nome, conteudo), rect, font, alinhamento);
}

DBText& campo(Band& band, const QString& nome, const QString& field, const QRectF& rect, const Font& font,
              Qt::Alignment alinhamento, const QString& formato, bool brancoZero)
{
    DBText& t = texto(band.add<DBText>(nome, field), rect, font, alinhamento);
    t.setDisplayFormat(formato);
    t.setBlankWhenZero(brancoZero);
    return t;
}

DBCalc& soma(Band& band, const QString& nome, const QString& field, const QRectF& rect, const Font& font,
             const QString& formato, const Group* grupo)
{
    DBCalc& c = texto(band.add<DBCalc>(nome, field), rect, font, Qt::AlignRight);
    c.setDisplayFormat(formato);
    c.setResetGroup(grupo);
    return c;
}

void mostra(const std::vector<Component*>& componentes, bool visivel)
{
    for (Component* c : componentes)
        c->setVisible(visivel);
}

Colunas::Colunas(std::vector<Coluna> colunas)
    : colunas_(std::move(colunas))
{
    double x = 0;
    for (const Coluna& c : colunas_) {
        // Widths of 8, 8 and 13 start at 0, 8 and 16. Keys must be unique, or a later start
        // replaces the first.
        inicio_[c.chave] = x;
        x += c.largura;
    }
}

QRectF Colunas::rect(const QString& chave, double top, double altura, int vao) const
{
    const auto it =
        std::find_if(colunas_.begin(), colunas_.end(), [&](const Coluna& c) { return c.chave == chave; });
    double largura = 0;
    // The key must exist with at least vao columns from it on. A span loses one gap only: two
    // columns of 10 give 19.2.
    for (auto c = it; c != it + vao; ++c)
        largura += c->largura;
    return QRectF(inicio_.at(chave), top, largura - 0.8, altura);
}

} // namespace U_RRendimentoDesossaComponentes
