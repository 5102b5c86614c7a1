#pragma once

#include <QString>
#include <QStringList>

#include "db/UpdateTable.h"

/// SQL of the yield groups of a family, of the products of a group and of the families that mirror a
/// family. Values are bound by name; the searches take numbers of the window's own records written into
/// their text.
namespace U_ParametrosRendimentoGrupoSQL {

// --- groups ---------------------------------------------------------------------------------------------

/// ORVEN_PCP.GRUPO as the group window writes it, found by ID_GRUPO, with the defaults of a new group.
const db::UpdateTable& Grupo();
/// A row when a group of any family has the code :codigo_grupo.
QStringList CodigoGrupoEmUso();
/// A row when the group :id_grupo lists a product.
QStringList GrupoComProdutos();
/// A row when the group :id_grupo or one of its copies has a raw-material row, or when a row other than
/// their own names one of them (pkg_grupo.uso_grupos).
QStringList GrupoComDependentes();
/// Deletes, for the group :id_grupo and its copies, the products of the copies and the cut structures they
/// own, then the copies.
QStringList ExcluiCopiasGrupo();

/// The search of the stock movement types.
QString PesquisaTipoMovimentacao();
/// The search of every product.
QString PesquisaProduto();

/// The composition rows of the group :id_grupo with their child group's and product's code and description.
QStringList Q_ComposicaoGrupo();
/// ORVEN_PCP.COMPOSICAO_GRUPO, found by ID_COMPOSICAO_GRUPO.
const db::UpdateTable& ComposicaoGrupo();
/// The online composition rows of the group :id_grupo with their child group's code and description.
QStringList Q_ComposicaoGrupoOnLine();

// --- products of a group --------------------------------------------------------------------------------

/// The products of the group :id_grupo by code: the products linked to it with their own yields, and the
/// products of a copy with the copy's yields; with their composition and cut-structure counts.
QStringList Q_Produto();
/// The product coded :codigo_produto with the group and family it belongs to (:familia_espelho 0); or, in a
/// copy (:familia_espelho 1), the product coded so among the copy :id_grupo's products, with that copy.
QStringList Q_AnalisaProduto();
/// The search of the products that belong to no group.
QString PesquisaProdutoLivre();

/// Links the product :sequencial_produto with its yields to the group :id_grupo, unless a group holds it.
QStringList VinculaProduto();
/// The yields of a product (a row of the group's product list), found while it is in the group.
const db::UpdateTable& RendimentoProduto();
/// The yields of a product in a copy (a row of a copy's product list).
const db::UpdateTable& RendimentoProdutoEspelho();

/// The composition rows of the product :sequencial_produto.
QStringList ContaComposicao();
/// The cut structures of the product :sequencial_produto in the group :id_grupo.
QStringList ContaEstruturaCorte();
/// Deletes the composition rows of the product :sequencial_produto.
QStringList ExcluiComposicao();
/// Unlinks the product :sequencial_produto from its group :id_grupo, its yields set to 0; nothing when
/// another user unlinked or moved it meanwhile.
QStringList DesvinculaProduto();
/// Deletes the cut structures of the product :sequencial_produto in the group :id_grupo and its copies.
QStringList ExcluiEstruturaCorte();
/// Deletes the product :sequencial_produto from the copies of the group :id_grupo.
QStringList ExcluiProdutoEspelho();

// --- mirror families ------------------------------------------------------------------------------------

/// The families that mirror the family :id_familia.
QStringList Q_FamiliaEspelho();
/// The family coded :CODIGO_FAMILIA_ESPELHO unless it is the family coded :CODIGO_FAMILIA (none yet: any).
QStringList FamiliaEspelho();
/// The search of the families but the one coded `codigoFamilia` (a number; empty: every family).
QString PesquisaFamiliaEspelho(const QString& codigoFamilia);
/// Rebuilds the copies of the family :p_id_familia from the groups of :p_id_familia_espelho (null: none).
QStringList GeraEspelho();

} // namespace U_ParametrosRendimentoGrupoSQL
