/*
 * Gives direct statements with bound values, field helpers and message dialogs to the yield
 * windows. Statements pass through liga, which sets the text and then the parameters of a query
 * local to the call. Recusa differs from the other dialogs in that it ends the caller's action by
 * raising an abort.
 */
#include "U_ParametrosRendimentoComum.h"

#include <cmath>

#include <QLocale>

#include "U_ORVEN.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "ui/Focus.h"
#include "ui/Form.h"

namespace U_ParametrosRendimentoComum {

namespace {

void liga(db::Query& comando, const QStringList& sql, Parametros parametros)
{
    useDataBase(comando, sql);
    for (const auto& [nome, valor] : parametros)
        comando.paramByName(QString::fromLatin1(nome)).setValue(valor);
}

} // namespace

qint64 Executa(const QStringList& sql, Parametros parametros)
{
    db::Query comando;
    liga(comando, sql, parametros);
    comando.execSQL();
    return comando.rowsAffected();
}

bool Existe(const QStringList& sql, Parametros parametros)
{
    db::Query consulta;
    liga(consulta, sql, parametros);
    consulta.open();
    return !consulta.isEmpty();
}

QVariant Valor(const QStringList& sql, Parametros parametros)
{
    return Registro(sql, parametros).value(0);
}

QVariantList Registro(const QStringList& sql, Parametros parametros)
{
    db::Query consulta;
    liga(consulta, sql, parametros);
    consulta.open();
    QVariantList valores;
    if (!consulta.isEmpty())
        for (const db::Field* campo : consulta.fields())
            valores << campo->value();
    return valores;
}

QVariant CodigoGrupoDigitado(const QString& texto)
{
    bool numero = false;
    // Brazilian notation is tried first, so 1.500 reads as 1500 and 2,75 as 2.75; a text it
    // rejects, such as 2.75, gets a second try in C notation.
    double codigo = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto.trimmed(), &numero);
    if (!numero)
        codigo = QLocale::c().toDouble(texto.trimmed(), &numero);
    // The finite test turns away texts such as inf and nan, which parse as numbers but can name no
    // group.
    return numero && std::isfinite(codigo) ? QVariant(codigo) : QVariant();
}

void Esvazia(db::DataSet& linha, std::initializer_list<const char*> campos)
{
    for (const char* nome : campos) {
        db::Field& campo = linha.fieldByName(QString::fromLatin1(nome));
        if (!campo.isNull())
            campo.clear();
    }
}

bool Alterado(const db::Field& campo)
{
    const QVariant antes = campo.oldValue();
    // Two nulls count as equal, and numbers are compared by value, so 10 and 10.0 are no change.
    return campo.isNull() != antes.isNull() || (!antes.isNull() && campo.asFloat() != antes.toDouble());
}

bool Confirma(const QString& texto)
{
    return ui::messageDlg(texto, ui::MsgDlgType::Confirmation, ui::MsgButtons::YesNo) == ui::mrYes;
}

void Recusa(const QString& texto, ui::MsgDlgType tipo, QWidget* foco)
{
    // db::abort does not return, so the message and the focus must come before it.
    ui::messageDlg(texto, tipo, ui::MsgButtons::Ok);
    ui::focusIfPossible(foco);
    db::abort();
}

void MostraFalha(const QString& texto, const db::DatabaseError& erro)
{
    ui::messageDlg(texto + QLatin1Char('\n') + erro.message(), ui::MsgDlgType::Warning, ui::MsgButtons::Ok);
}

void Advertencia(const QString& texto)
{
    ui::messageBox(texto, QStringLiteral(".:: Advertência ::."), ui::MsgIcon::Warning);
}

} // namespace U_ParametrosRendimentoComum
