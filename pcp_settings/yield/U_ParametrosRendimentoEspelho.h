#pragma once

#include <QVariant>

namespace db {
class DataSet;
class Query;
} // namespace db

/// Mirror families: a family that mirrors another has copies of the other's groups (built on the server by
/// pkg_grupo.gerar_espelho_grupo_rendimento) instead of groups of its own.
namespace U_ParametrosRendimentoEspelho {

/// Rebuilds the copies of the family `idFamilia` from the groups of `idFamiliaEspelho` (null: it mirrors
/// none, and its copies go).
void GeraEspelho(const QVariant& idFamilia, const QVariant& idFamiliaEspelho);

/// Rebuilds the copies of each family that mirrors `idFamilia` (listed by `Q_FamiliaEspelho`), in the open
/// transaction. A family whose rebuild fails is reported, with the error, and left as it was; the others go
/// on.
void AtualizaFamiliasEspelho(db::Query& Q_FamiliaEspelho, const QVariant& idFamilia);

/// Refuses a mirror to the family `idFamilia` while it has groups of its own: an error message, then a
/// silent abort.
void VerificaGruposProprios(const QVariant& idFamilia);

/// Once the family `Familia` was written (before the commit): when the family it mirrors is not the one
/// it mirrored before, the old copies go and the new mirror's copies are made. Refused (a message, then a
/// silent abort) while the family has groups of its own and takes a mirror, or while anything but their
/// own rows names one of the old copies.
void TrocaEspelho(const db::DataSet& Familia);

} // namespace U_ParametrosRendimentoEspelho
