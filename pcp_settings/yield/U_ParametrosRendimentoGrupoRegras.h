#pragma once

namespace db {
class DataSet;
}
class TF_ParametrosRendimentoGrupo;

/// The save and delete rules of a yield group.
namespace U_ParametrosRendimentoGrupoRegras {

/// Checks the group being posted (`Grupo`, the family detail window's Q_Grupos) as the group window
/// `Janela` shows it, in order: a standard-yield group ('R') needs its yield and its product, whose key it
/// takes; a manual one ('M') its movement type; any group but 'R' and 'D' loses its product and with it its
/// yield; an existing group that lists products keeps its type; the type's text is set; a new code, or a
/// code changed, must be no group's in any family.
///
/// Every refusal shows its message, focuses the control at fault when it can, and aborts the post
/// silently (the group stays in editing).
void VerificaGrupo(db::DataSet& Grupo, TF_ParametrosRendimentoGrupo& Janela);

/// Before the group `Grupo` is deleted: refused while it or a copy of it has a raw-material row, or while
/// a row other than their own names one of them (a product linked to it, a composition, a cut structure
/// yielding it, a copy in another family); otherwise its copies go, with their products and the cut
/// structures that it and they own.
void ExcluiGrupo(db::DataSet& Grupo);

} // namespace U_ParametrosRendimentoGrupoRegras
