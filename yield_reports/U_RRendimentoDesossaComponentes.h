#pragma once

#include <map>
#include <vector>

#include <QRectF>
#include <QString>

#include "report/Band.h"
#include "report/Font.h"
#include "report/TextComponents.h"

/// The page, fonts, formats, columns and component makers that the parts of the "Rendimento Desossa"
/// report share.
namespace U_RRendimentoDesossaComponentes {

inline const QString fmtQuantidade = QStringLiteral("#.###.###,#;-#.###.###,#");
inline const QString fmtPeso = QStringLiteral("#,0.000;-#,0.000");
inline const QString fmtPercentual = QStringLiteral("0.000 %");

/// Width between the margins of A4 landscape with 12.7 mm margins.
constexpr double larguraPagina = 297 - 2 * 12.7;

report::Font arial(double size, bool bold = false, bool italic = false);

template <class T>
T& texto(T& componente, const QRectF& rect, const report::Font& font, Qt::Alignment alinhamento)
{
    componente.setGeometry(rect);
    componente.setFont(font);
    componente.setAlignment(alinhamento);
    return componente;
}

report::Label& rotulo(report::Band& band, const QString& nome, const QString& conteudo, const QRectF& rect,
                      const report::Font& font, Qt::Alignment alinhamento = Qt::AlignLeft);

report::DBText& campo(report::Band& band, const QString& nome, const QString& field, const QRectF& rect,
                      const report::Font& font, Qt::Alignment alinhamento = Qt::AlignLeft,
                      const QString& formato = {}, bool brancoZero = false);

report::DBCalc& soma(report::Band& band, const QString& nome, const QString& field, const QRectF& rect,
                     const report::Font& font, const QString& formato, const report::Group* grupo);

void mostra(const std::vector<report::Component*>& componentes, bool visivel);

/// A column of a table: its key, width and heads (an upper head may span the next columns).
struct Coluna {
    QString chave;
    double largura;
    QString cima;
    QString baixo;
    int vao = 1;
};

/// Columns laid out left to right from 0.
class Colunas {
public:
    explicit Colunas(std::vector<Coluna> colunas);
    const std::vector<Coluna>& lista() const { return colunas_; }
    bool tem(const QString& chave) const { return inicio_.count(chave) != 0; }
    /// The column's box at top, height high, with a small gap before the next column.
    QRectF rect(const QString& chave, double top, double altura, int vao = 1) const;

private:
    std::vector<Coluna> colunas_;
    std::map<QString, double> inicio_;
};

} // namespace U_RRendimentoDesossaComponentes
