#pragma once

#include <QList>
#include <QVariant>

// The clause-table routines of U_ORVEN. They live in a unit of their own so that only YieldReports links
// them. A clause key names a list of values in ORVEN.CLAUSULA_IN that the report queries join on; the
// table is private to the database session, so two users never see each other's lists. Each call runs
// one statement on its own query on Data_Base, under whatever transaction is open there.

/// Removes every value of the list `Chave` (nothing to remove is no error).
void LimpaClausulaIn(int Chave);

/// Adds `Valor` to the list `Chave`: whole and floating numbers go to NUMERO, dates (with or without a
/// time) to DATA, texts to CARACTER, each bound with its own type. Any other value (invalid, null,
/// Boolean, 64-bit integer, ...) raises "Tipo de dado inválido!" and writes nothing. Repeated values give
/// repeated rows.
void InsereClausulaIn(int Chave, const QVariant& Valor);

/// Adds every whole number of Valores to the list Chave, in NUMERO, in one statement (one round trip however
/// long the list): a row for each value, repeats included. Nothing is sent for an empty list.
void InsereClausulaIn(int Chave, const QList<int>& Valores);
