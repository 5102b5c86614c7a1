#include "U_ComandosDiretos.h"

#include "U_ORVEN.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "ui/Form.h"
#include "ui/Messages.h"

namespace U_ComandosDiretos {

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
    return Executa(comando);
}

qint64 Executa(db::Query& comando)
{
    db::writeNamingReadRows(comando.sql().join(QLatin1Char('\n')), [&comando] { comando.execSQL(); });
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

bool Confirma(const QString& texto)
{
    return ui::messageDlg(texto, ui::MsgDlgType::Confirmation, ui::MsgButtons::YesNo) == ui::mrYes;
}

} // namespace U_ComandosDiretos
