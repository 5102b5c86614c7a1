/*
 * Computes the weights, yields and header texts that the report's bands print, without touching a
 * band or a query. Field values arrive as decimal text and are either read into long double or
 * rounded to the hundredth on their own digits. Parent groups are worked out one after the other
 * against a Totais held by the caller: pesoPadrao only reads it, acumulaGrupoPai adds the same
 * result to it, and pesoTotalGeral closes it. The order matters, because a complement group takes
 * what the groups accumulated before it have left.
 */
#include "U_RRendimentoDesossaCalculo.h"

#include <cmath>
#include <cstdlib>

#include <QStringList>

#include "format/NumberFormat.h"

namespace U_RRendimentoDesossaCalculo {

namespace {

const QString formatoPesoTotal = QStringLiteral("###,###,###,##0.000");

/// The digits of a decimal text with the position of its decimal point ("-12.5e1": 125, 3, negative).
struct Digitos {
    // Digits alone, without sign or point; once digitosDe returns there are at least inteiros + 2
    // of them.
    QString digitos;
    qsizetype inteiros = 0;
    bool negativo = false;
};

Digitos digitosDe(const QString& texto)
{
    Digitos d;
    QString mantissa = texto.trimmed();
    int expoente = 0;
    if (const qsizetype e = mantissa.indexOf('e', 0, Qt::CaseInsensitive); e >= 0) {
        expoente = mantissa.mid(e + 1).toInt();
        mantissa.truncate(e);
    }
    if (mantissa.startsWith('-') || mantissa.startsWith('+')) {
        d.negativo = mantissa.startsWith('-');
        mantissa.remove(0, 1);
    }
    const qsizetype ponto = mantissa.indexOf('.');
    // The exponent only moves the point: "12.5e1" has 2 digits before it, and 2 + 1 = 3. "5e-3"
    // gives 1 - 3 = -2, which the padding below turns into the digits 005 with no integer digit.
    d.inteiros = (ponto < 0 ? mantissa.size() : ponto) + expoente;
    d.digitos = mantissa.remove('.');
    // Pad so that the integer part and two decimals are always present.
    if (d.inteiros < 0) {
        d.digitos.prepend(QString(-d.inteiros, '0'));
        d.inteiros = 0;
    }
    if (d.digitos.size() < d.inteiros + 2)
        d.digitos.append(QString(d.inteiros + 2 - d.digitos.size(), '0'));
    return d;
}

} // namespace

long double decimal(const QString& texto)
{
    const QByteArray bytes = texto.trimmed().toLatin1();
    return bytes.isEmpty() ? 0.0L : std::strtold(bytes.constData(), nullptr);
}

long double arredondaCentesimo(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return 0;
    const Digitos d = digitosDe(texto);
    // Whole hundredths kept, and the digits dropped compared with a half.
    long double centesimos = 0;
    // The padding in digitosDe guarantees these inteiros + 2 digits, so at() stays in range.
    // "12.345" gives 1234 here and leaves "5" as the rest.
    for (qsizetype i = 0; i < d.inteiros + 2; ++i)
        centesimos = centesimos * 10 + d.digitos.at(i).digitValue();
    const QString resto = d.digitos.mid(d.inteiros + 2);
    int comparaMeio = 0;
    if (!resto.isEmpty()) {
        const int primeiro = resto.at(0).digitValue();
        // An exact half is a 5 followed by nothing but zeros. "12.3451" leaves "51", which is
        // above the half, and goes up to 12.35.
        const bool restoNulo = resto.mid(1).count('0') == resto.size() - 1;
        comparaMeio = primeiro != 5 ? (primeiro > 5 ? 1 : -1) : (restoNulo ? 0 : 1);
    }
    if (comparaMeio > 0 || (comparaMeio == 0 && std::fmod(centesimos, 2.0L) != 0))
        centesimos += 1;
    return (d.negativo ? -centesimos : centesimos) / 100;
}

long double arredondaCentesimo(long double valor)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(valor * 100) / 100;
}

bool grupoPadrao(const QString& apuracaoRendimento)
{
    return apuracaoRendimento == QLatin1String("R") || apuracaoRendimento == QLatin1String("D");
}

PesoPadrao pesoPadrao(const GrupoPai& grupo, const Totais& totais)
{
    const long double entrada = decimal(grupo.pesoTotalEnt);
    if (grupo.apuracaoRendimento == QLatin1String("R")) {
        const long double rendimento = decimal(grupo.rendimento);
        return {rendimento / 100 * entrada, rendimento};
    }
    // With 1000 of raw material, 900 produced and 25 already given, the complement is 75 and its
    // yield 7.5 %. The floor of 0 applies when production and given weights exceed the raw
    // material.
    const long double complemento =
        std::max(0.0L, entrada - (decimal(grupo.pesoTotalProducao) + totais.PesoTotalGrupoPadrao));
    // Without raw material there is nothing to share (production from earlier leftovers only).
    if (complemento == 0 || entrada == 0)
        return {complemento, 0};
    return {complemento, complemento * 100 / entrada};
}

void acumulaGrupoPai(Totais& totais, const GrupoPai& grupo)
{
    if (grupoPadrao(grupo.apuracaoRendimento)) {
        // Taken before the weight is added: with its own weight already in totais, a 'D' group
        // would come out as 0.
        const PesoPadrao padrao = pesoPadrao(grupo, totais);
        totais.PesoTotalGrupoPadrao += padrao.peso;
        // The 'R' yield exists as field text and is rounded on its exact digits; the 'D' yield is
        // computed, so only the long double overload fits.
        totais.RendimentoQuebra += grupo.apuracaoRendimento == QLatin1String("R")
                                       ? arredondaCentesimo(grupo.rendimento)
                                       : arredondaCentesimo(padrao.rendimento);
        return;
    }
    if (grupo.tipo.toUpper() == QLatin1String("SUB-PRODUTO")) {
        totais.PesoTotalSubProduto += grupo.somaPeso;
        totais.RendimentoQuebra += arredondaCentesimo(grupo.rendimentoGrupoPai);
    }
}

long double pesoTotalGeral(Totais& totais, const QString& pesoTotalEnt, const QString& pesoTotalProducao)
{
    const long double producao = decimal(pesoTotalProducao);
    // With 1000 of raw material and 950 produced, the remaining 50 count as standard weight and
    // the total is 1000. With 1010 produced nothing is added and the total is 1010.
    if (totais.PesoTotalGrupoPadrao == 0)
        totais.PesoTotalGrupoPadrao += std::max(0.0L, decimal(pesoTotalEnt) - producao);
    return producao + totais.PesoTotalGrupoPadrao;
}

QString textoPesoMedio(long double total, double divisor)
{
    if (divisor == 0)
        return QStringLiteral("0,000");
    return textformat::formatFloat(formatoPesoTotal, double(total / divisor));
}

bool mostraProduto(const QString& apuracaoRendimento)
{
    return !grupoPadrao(apuracaoRendimento);
}

bool mostraCaixas(const QString& operacao)
{
    return operacao != QLatin1String("P");
}

QString textoFiltro(qlonglong codigo, const QString& descricao)
{
    return QString::number(codigo) + QStringLiteral(" - ") + descricao;
}

QString textoOrdens(const QString& memo, const QString& rotulo,
                    const std::function<bool(const QString&)>& cabe)
{
    QStringList ordens;
    for (const QString& linha : memo.split('\n'))
        if (!linha.trimmed().isEmpty())
            ordens << linha.trimmed();
    if (ordens.isEmpty())
        return rotulo;
    const QString todas = ordens.join(QStringLiteral(", "));
    if (ordens.size() == 1 || cabe(todas))
        return todas;
    const auto primeiras = [&](qsizetype n) {
        return ordens.first(n).join(QStringLiteral(", ")) + QStringLiteral(", e mais ") +
               textformat::formatDecimal(QStringLiteral("#,0"), QString::number(ordens.size() - n));
    };
    // The most orders that fit with the count of the others: more orders never take less room.
    qsizetype cabem = 1;
    // The whole list was just refused, so it is a valid upper bound, and the search stops when the
    // bounds are adjacent. With 5 orders of which 2 fit, it tries 3 (refused), then 2 (kept).
    qsizetype naoCabem = ordens.size();
    while (naoCabem - cabem > 1) {
        const qsizetype meio = cabem + (naoCabem - cabem) / 2;
        (cabe(primeiras(meio)) ? cabem : naoCabem) = meio;
    }
    return primeiras(cabem);
}

} // namespace U_RRendimentoDesossaCalculo
