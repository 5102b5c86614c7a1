#pragma once

#include <QString>
#include <QVariant>

namespace db {
class DataSet;
}
class TF_ParametrosRendimentoDetalhe;

/// The products of a yield group (the family detail window's Q_Produto): linking a product that belongs to
/// no group, its yields, and removing it from the group. A product belongs to one group at most; the
/// products of a mirror copy are its own rows, of which only the yields change.
namespace U_ParametrosRendimentoProduto {

/// Writes the product row being posted (`Produto`) for the current group of `Detalhe`, with the families
/// that mirror the family, in one transaction. A new row links a product of no group to the group with the
/// row's yields (an empty yield is 0); a product unknown to the group's list is refused with its message,
/// one held by a group (also this one, or taken by another user meanwhile) names that group and is dropped.
/// A row being changed gets its yields (a copy's product in the copy only) on the row as the list read it:
/// another user's change of the same yield, or the product taken out of the group, refuses the change
/// (db::RecordChanged) and nothing is linked. A row without a code names no product either. A new row's
/// product that the search chose (`Escolhido`) and that is gone since is another user's change
/// (db::RecordChanged).
void GravaProduto(db::DataSet& Produto, TF_ParametrosRendimentoDetalhe& Detalhe, bool Escolhido);

/// Removes the current product of `Detalhe` from its group, after asking about its compositions and cut
/// structures when it has any (No leaves everything), in one transaction: its compositions, its link to
/// the group (yields 0), the cut structures of the group and of its copies, its rows in the copies.
void ExcluiProduto(TF_ParametrosRendimentoDetalhe& Detalhe);

/// Fills the new row `Produto` with the product coded `codigo` (description, composed yield); false when no
/// product has the code.
bool PreencheProduto(db::DataSet& Produto, const QString& codigo);

/// The text of a refused change of an existing row's product.
QString ProdutoInalteravel();

} // namespace U_ParametrosRendimentoProduto
