#pragma once

#include <functional>
#include <initializer_list>
#include <utility>

#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Field;
class Query;
} // namespace db

/// Statements run at once on the library's database with bound values, the question that precedes a change
/// written so, and a key chosen in a search whose row another user may delete before it is stored: what the
/// parameter windows and the yield windows share.
namespace U_ComandosDiretos {

/// Values bound by parameter name, as their fields hold them (a number as its exact text, null as NULL).
using Parametros = std::initializer_list<std::pair<const char*, QVariant>>;

/// Runs `sql` at once with `parametros`; returns how many rows it touched. Throws the database's error; a row
/// it writes that names a row no longer there (another user deleted it since it was read or picked) raises
/// db::RecordChanged.
qint64 Executa(const QStringList& sql, Parametros parametros);
/// Runs `comando`, its parameters bound, as Executa does.
qint64 Executa(db::Query& comando);
/// Whether `sql` returns a row with `parametros`.
bool Existe(const QStringList& sql, Parametros parametros);
/// The first column of the first row that `sql` returns with `parametros`; null without a row.
QVariant Valor(const QStringList& sql, Parametros parametros);
/// The columns of the first row that `sql` returns with `parametros`; empty without a row.
QVariantList Registro(const QStringList& sql, Parametros parametros);

/// Asks `texto` with Yes and No; true on Yes.
bool Confirma(const QString& texto);

/// For `valor`, a key chosen in a search (of the `chave` column of `tabela`) that a lookup of the window did
/// not find: when no row has it any more (another user deleted it since the search listed it), raises
/// db::RecordChanged, so that the choice is told as another user's change and nothing of it is kept. Returns
/// when the row is there (the lookup's own conditions left it out).
void VerificaEscolhido(const QString& tabela, const QString& chave, const QVariant& valor);
/// BuscaCampo for a key chosen in a search (`Valor`, of the `Chave` column of `Tabela`): a row that is gone
/// raises db::RecordChanged (VerificaEscolhido).
QVariant BuscaEscolhido(const QString& Tabela, const QString& Campo, const QString& Chave,
                        const QString& Condicao, const QVariant& Valor);
/// A key chosen in a search for a field, remembered while the field holds it: the lookups that follow (the
/// field's exit rule, each time it runs, and the save's) take it for the choice it is, so that its row gone
/// is another user's change (db::RecordChanged) and not a key typed wrong. A key typed over it is a typed
/// key, and so is a chosen key once it was told gone.
class Escolha {
public:
    /// Writes `escolhido` into `campo`, remembers it and runs `usa`, what follows the choice (the field's
    /// exit rule, which looks the key up and may write the record). When that finds the chosen row gone
    /// (db::RecordChanged), the record being edited gets back what it held before the choice and the error
    /// goes on.
    void escreve(db::Field& campo, const QVariant& escolhido, const std::function<void()>& usa);
    /// Remembers the key that `campo` holds, just chosen.
    void lembra(const db::Field& campo);
    /// Whether `campo` holds the key remembered.
    bool contem(const db::Field& campo) const;
    void esquece() { chave_ = {}; }
    /// BuscaCampo of the key that `campo` holds (`Valor`, as bound): when it is the key remembered and its
    /// row is gone, raises db::RecordChanged (VerificaEscolhido).
    QVariant busca(const db::Field& campo, const QString& Tabela, const QString& Coluna, const QString& Chave,
                   const QString& Condicao, const QVariant& Valor);
    /// After a lookup that did not find the key that `campo` holds (of the `chave` column of `tabela`): as
    /// busca.
    void verifica(const db::Field& campo, const QString& tabela, const QString& chave);

private:
    QVariant chave_; ///< a number as its exact digits
};

} // namespace U_ComandosDiretos
