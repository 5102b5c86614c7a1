/*
 * Checks how preenche fills the {{name}} slots of an SQL text with named pieces and returns the
 * result split into lines. The first test covers repeated slots, empty pieces and pieces that hold
 * line breaks or slot marks. The second covers a mismatch between slots and pieces, in either
 * direction, which must end in a std::logic_error with an exact message.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "U_RRendimentoDesossaModelo.h"

namespace {

using U_RRendimentoDesossaModelo::preenche;

TEST(RRendimentoDesossaModelo, EachSlotTakesItsPieceEveryTimeItAppears)
{
    // The line break inside the juncao piece splits like the template's own, so a three-line text
    // gives four entries.
    EXPECT_EQ(preenche("SELECT a{{mais}}\n  FROM t{{juncao}}\n GROUP BY a{{mais}}",
                       {{"mais", ", b"}, {"juncao", "\n  JOIN u ON u.a = t.a"}}),
              QStringList({"SELECT a, b", "  FROM t", "  JOIN u ON u.a = t.a", " GROUP BY a, b"}));
    // a variant that adds nothing at a slot says so with an empty piece; a piece is never read as slots
    EXPECT_EQ(preenche("SELECT a{{mais}} FROM t", {{"mais", ""}}), QStringList{"SELECT a FROM t"});
    EXPECT_EQ(preenche("SELECT {{x}}", {{"x", "'{{y}}'"}}), QStringList{"SELECT '{{y}}'"});
}

TEST(RRendimentoDesossaModelo, ASlotWithoutAPieceOrAPieceWithoutASlotIsAnError)
{
    // The misspelt case still supplies juncao, so the surplus name is the sole cause of its error.
    const struct {
        const char* caso;
        U_RRendimentoDesossaModelo::Pecas pecas;
        const char* mensagem;
    } casos[] = {
        {"slot left out", {{"mais", ", b"}}, "SQL slot without a piece: juncao"},
        {"misspelt piece",
         {{"mais", ", b"}, {"juncao", ""}, {"juncoa", "JOIN u"}},
         "SQL piece without a slot: juncoa"},
    };
    for (const auto& caso : casos) {
        try {
            preenche("SELECT a{{mais}} FROM t{{juncao}}", caso.pecas);
            // ADD_FAILURE does not return, so the next case still runs.
            ADD_FAILURE() << caso.caso << ": no error";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), caso.mensagem) << caso.caso;
        }
    }
}

} // namespace
