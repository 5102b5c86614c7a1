#pragma once

#include <QString>
#include <QStringList>

#include "db/UpdateTable.h"

/// SQL of the yield families and of what the family detail window lists and writes beside them: lots,
/// groups, raw materials and the groups each raw-material product yields. Values are bound by name; the
/// searches take the family's own id (a number of its record) written into their text.
namespace U_ParametrosRendimentoSQL {

/// The families with ATIVO = :ATIVO (a family whose ATIVO is null is in no list), ordered by code in a
/// subquery so that a filter and an ordering can follow: the 13 columns of ORVEN_PCP.FAMILIA and the
/// display columns DESC_REFERENCIA_RASTR, CODIGO_FAMILIA_ESPELHO, DESCRICAO_FAMILIA_ESPELHO (of the
/// mirrored family, by outer join) and DESC_TIPO_PROCESSO.
QStringList MainTable();

/// ORVEN_PCP.FAMILIA as the list writes it: all 13 columns on insert and update, found by ID_FAMILIA,
/// with the defaults of a new family.
const db::UpdateTable& Familia();

/// A row when another family (not :id_familia) has the code :codigo_familia.
QStringList CodigoEmUso();
/// A row when the family :ID_FAMILIA has a group of its own (not a mirror copy).
QStringList GruposProprios();
/// A row when a group of the family :id_familia has a cut structure.
QStringList EstruturaCorte();
/// Sets every group of the family :id_familia inactive.
QStringList InativaGrupo();

/// The lots of the family :id_familia with their number, description and company.
QStringList Q_Lotes();
/// The groups of the family :id_familia with ATIVO = :ativo, by code, with their display columns.
QStringList Q_Grupos();
/// One row per product of each raw material of the family :id_familia, by product code.
QStringList Q_Material();
/// One row per group of the family :id_familia, active or not, by code, telling whether the raw-material
/// product :sequencial_produto yields it (EXISTE_REGISTRO 1 or 0) and with what yield.
QStringList Q_MpGrp();
/// UTILIZAR_META_REND_GRUPO_MP of the company :codigo_empresa.
QStringList Q_Parametros();

/// The search of the lots not yet linked to the family `idFamilia` (a number): every company's.
QString PesquisaLote(const QString& idFamilia);
/// The search of the products whose material is not yet a raw material of the family `idFamilia`.
QString PesquisaMateriaPrima(const QString& idFamilia);

/// Links the lot :id_parametro_lote to the family :id_familia (key from its sequence).
QStringList InsereLote();
/// Unlinks the lot row :id_familia_lote.
QStringList ExcluiLote();
/// Makes the material :codigo_material a raw material of the family :id_familia.
QStringList InsereMateriaPrima();
/// Removes the raw-material row :id_familia_materia_prima.
QStringList ExcluiMateriaPrima();
/// The group :ID_GRUPO of the raw-material product :SEQUENCIAL_PRODUTO with the yield :RENDIMENTO, under
/// the key :ID_GRUPO_MATERIA_PRIMA.
QStringList InsereGrupoMateriaPrima();
/// Sets the yield :rendimento of the row :id_grupo_materia_prima.
QStringList AtualizaGrupoMateriaPrima();
/// Deletes the row :ID_GRUPO_MATERIA_PRIMA.
QStringList ExcluiGrupoMateriaPrima();

} // namespace U_ParametrosRendimentoSQL
