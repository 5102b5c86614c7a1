#pragma once

#include <map>

#include <QString>
#include <QStringList>

/// The yield report's statements are each written whole, as the server receives them, with named slots
/// "{{name}}" only where the report's variants (with or without raw-material return, by product or by
/// export contract) really differ; each variant fills the slots with its own pieces.
namespace U_RRendimentoDesossaModelo {

/// A variant's pieces, by slot name. A piece may be empty where a variant adds nothing at its slot.
using Pecas = std::map<QString, QString>;

/// modelo with every slot replaced by the piece of its name, as lines. A slot that no piece fills, or a
/// piece that fills no slot, throws std::logic_error naming it: no statement goes out with a slot left
/// unfilled or a piece lost. Pieces are put in as they are (a "{{" inside a piece is not a slot).
QStringList preenche(const QString& modelo, const Pecas& pecas);

} // namespace U_RRendimentoDesossaModelo
