#pragma once

#include <memory>

#include <QDateTime>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class DataSet;
class Query;
} // namespace db

// The small database routines every window uses. Each runs one statement on its own query on the database
// Data_Base (the data module's Database1) and frees it before returning, also when the statement fails.
// Table, column and sequence names come from the calling code; values go in as bound parameters.

/// Points `query` at Data_Base: the data module's Database1 (which connects itself when a query runs while
/// it holds no connection), or the database of that name while there is no data module. Every dataset of
/// the library is set up so.
void useDataBase(db::Query& query);
/// useDataBase(query), with the statement `lines`.
void useDataBase(db::Query& query, const QStringList& lines);

/// The company's name in upper case (the letters a-z only; accented letters keep their case); "<Todas>"
/// for a code of 0 or less (without reading the database); an empty text when the company has no row.
QString NomeEmpresa(double Codigo);

/// The logo of the session's current company, or nullptr on any failure (no row, no logo, not an image,
/// a database error). Never throws.
std::unique_ptr<QPixmap> LogotipoEmpresa();

/// The column (any select-list expression) `Campo` of the first row of `Tabela` whose `Chave` equals
/// `Valor`, further restricted by `Condicao` when it is not empty. `Valor` is bound as text (a number in
/// the C locale, a date "dd/mm/yyyy", Null as an empty text) and converted by the server. Null when no row
/// matches or the column is null. `Condicao` is written by the caller from fixed fragments and values of
/// its own records, never from text the user typed.
QVariant BuscaCampo(const QString& Tabela, const QString& Campo, const QString& Chave,
                    const QString& Condicao, const QVariant& Valor);

/// The column `Coluna` of the configuration row ORVEN.CONFIG_ORVEN, in its own type; Null without a row.
QVariant ConfigOrven(const QString& Coluna);

/// The current company of the database session as an integer (0, all companies, when none is set).
QVariant EmpresaAtual();

/// The next value of the sequence named `Sequence` (blanks around it ignored). Every failure but a lost
/// connection (db::ConnectionLost, raised as it is) raises DatabaseError "Sequence <name> não existe!".
double ProximoSequencial(const QString& Sequence);

/// The database server's clock (the transaction-independent one, to the second).
QDateTime DataServidor();

/// 1 when the label layout `Id` is active, 0 when inactive or missing.
double LayoutExpAtivo(double Id);

/// Whether the current record of `Q` was changed: a blob field whose modified flag is set (in any state);
/// in edit state a data field whose text differs from its old value's; in insert state a data field that
/// is not null. False for nullptr, a closed or an empty dataset.
bool RegistroAlterado(const db::DataSet* Q);

/// `Texto` with every occurrence of `Procura` (case-sensitive) replaced by `Troca`, scanning left to right;
/// replaced text is not scanned again. An empty `Procura` leaves `Texto` unchanged.
QString SubstituiTexto(const QString& Texto, const QString& Procura, const QString& Troca);

/// `A` when `Cond` converted to a Boolean is true, else `B`.
QVariant IIf(const QVariant& Cond, const QVariant& A, const QVariant& B);

/// Reads the session parameter rows that the host wrote ("*BDE*" plus a key, in n_value order) into
/// `Texto` as lines "key=value" ("*BDE*" removed wherever it occurs in the name), then deletes them. Commits
/// nothing itself.
void LeParametrosSessao(QString& Texto);
