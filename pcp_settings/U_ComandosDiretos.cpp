/*
 * Runs single statements with bound values on a query local to the call, and tells a chosen key
 * whose row has vanished from a lookup that merely failed its conditions. Executa, Existe and
 * Registro bind through liga before they run, and Valor reads its result from Registro. Escolha
 * keeps the chosen key in chave_; its lookups go through VerificaEscolhido when that key finds
 * nothing, and the resulting db::RecordChanged makes escreve roll the record back.
 */
#include "U_ComandosDiretos.h"

#include "U_ORVEN.h"
#include "db/DataSet.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "ui/Form.h"
#include "ui/Messages.h"

namespace U_ComandosDiretos {

namespace {

// A number as its exact digits: a long code typed before a search comes back as it was, and a key is compared
// digit by digit.
QVariant valorExato(const db::Field& campo)
{
    // A null number takes the value() branch, so it stays null instead of turning into text.
    return campo.dataType() == db::DataType::Numeric && !campo.isNull() ? QVariant(campo.asDecimalText())
                                                                        : campo.value();
}

void poeValorExato(db::Field& campo, const QVariant& valor)
{
    if (campo.dataType() == db::DataType::Numeric && !valor.isNull())
        campo.setAsDecimalText(valor.toString());
    else
        campo.setValue(valor);
}

void liga(db::Query& comando, const QStringList& sql, Parametros parametros)
{
    // The statement text has to be set first, because the parameters bound below are looked up by
    // the names it contains.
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
    // QList::value(0) gives a null QVariant for an empty list, so a missing row needs no test
    // here.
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

void VerificaEscolhido(const QString& tabela, const QString& chave, const QVariant& valor)
{
    // The constant 1 is selected rather than a column, so a null result means that no row has the
    // key and not that a column was empty.
    if (BuscaCampo(tabela, QStringLiteral("1"), chave, {}, valor).isNull())
        throw db::RecordChanged(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :1").arg(tabela, chave));
}

QVariant BuscaEscolhido(const QString& Tabela, const QString& Campo, const QString& Chave,
                        const QString& Condicao, const QVariant& Valor)
{
    const QVariant achado = BuscaCampo(Tabela, Campo, Chave, Condicao, Valor);
    // A null may also come from Condicao or from an empty Campo; the second lookup, by key alone,
    // settles which.
    if (achado.isNull())
        VerificaEscolhido(Tabela, Chave, Valor);
    return achado;
}

void Escolha::escreve(db::Field& campo, const QVariant& escolhido, const std::function<void()>& usa)
{
    db::DataSet& registro = campo.dataSet();
    QVariantList antes;
    for (const db::Field* f : registro.fields())
        antes << valorExato(*f);
    // The copy in antes must be complete before this write, since it is what the catch block
    // restores.
    campo.setValue(escolhido);
    lembra(campo);
    try {
        usa();
    } catch (const db::RecordChanged&) {
        // Nothing of the choice is kept: what the lookup or the write after it set goes with it.
        esquece();
        // usa may have left the record out of editing, so editing() is tested for each field, and
        // only writable fields whose exact value differs are put back.
        for (db::Field* f : registro.fields()) {
            const QVariant anterior = antes.value(f->index());
            if (registro.editing() && f->isWritable() && valorExato(*f) != anterior)
                poeValorExato(*f, anterior);
        }
        throw;
    }
}

void Escolha::lembra(const db::Field& campo)
{
    chave_ = valorExato(campo);
}

bool Escolha::contem(const db::Field& campo) const
{
    // The null test matters once esquece has run: an empty field would otherwise equal the empty
    // chave_.
    return !campo.isNull() && valorExato(campo) == chave_;
}

QVariant Escolha::busca(const db::Field& campo, const QString& Tabela, const QString& Coluna,
                        const QString& Chave, const QString& Condicao, const QVariant& Valor)
{
    const QVariant achado = BuscaCampo(Tabela, Coluna, Chave, Condicao, Valor);
    if (achado.isNull())
        verifica(campo, Tabela, Chave);
    return achado;
}

void Escolha::verifica(const db::Field& campo, const QString& tabela, const QString& chave)
{
    if (!contem(campo))
        return;
    // Told once: from then on the key is one that names nothing.
    esquece();
    VerificaEscolhido(tabela, chave, valorExato(campo));
    // Reached only when the row still exists, so the key counts as chosen again for the next
    // lookup.
    lembra(campo);
}

} // namespace U_ComandosDiretos
