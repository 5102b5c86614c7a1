#pragma once

namespace db {
class DataSet;
}
class TF_ParametrosRendimentoDetalhe;

/// The save rules of a yield family.
namespace U_ParametrosRendimentoRegras {

/// Checks the family being posted (`Familia`, the list's MainTable) against what `Detalhe` shows, in
/// order, and sets its display columns: the reference's text; a ticked "Família Espelho" must name a
/// family that exists; the code must not be another family's (an empty code may repeat); for an existing
/// family only, a mirror removed or changed is confirmed (and a changed one refused while the family has
/// groups of its own), an inactive family is confirmed and its groups inactivated, and the criterion
/// cannot change while a group has a cut structure; then the process type's text.
///
/// Every refusal shows its message, focuses the control at fault when it can, and aborts the post
/// silently (the family stays in editing); No to a question does the same.
void VerificaFamilia(db::DataSet& Familia, TF_ParametrosRendimentoDetalhe& Detalhe);

/// Writes the posted family (`Familia`, the list's MainTable). A code that another family took meanwhile
/// (two users saving the same new code at once, the database's unique code refusing the second) is refused
/// as VerificaFamilia refuses it.
void GravaFamilia(db::DataSet& Familia, TF_ParametrosRendimentoDetalhe& Detalhe);

} // namespace U_ParametrosRendimentoRegras
