#pragma once

#include <QToolButton>

#include "FamiliaFixture.h"
#include "yield/U_ParametrosRendimentoGrupo.h"

// The family windows on the groups and products of tests/fixtures/rendimento/grupos.sql.
class GrupoFixture : public FamiliaFixture {
protected:
    void SetUp() override
    {
        FamiliaFixture::SetUp();
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/grupos.sql");
        mostraLista();
    }

    /// The detail window of the family `id` on its "Grupos" page, with its group `grupo` current (0: the
    /// first), handed to `acao`.
    void abreGrupos(int id, int grupo, const std::function<void()>& acao)
    {
        abre(id, [&] {
            TF_ParametrosRendimentoDetalhe& d = detalhe();
            d.PageControl1->setCurrentWidget(d.TabGrupos);
            if (grupo != 0) {
                ASSERT_TRUE(d.Q_Grupos.locate(QStringLiteral("ID_GRUPO"), {grupo})) << grupo;
            }
            acao();
        });
    }

    /// Clicks `botao` of the detail window and hands the group window that it opens to `acao`; what `acao`
    /// leaves unsaved is dropped.
    void janelaGrupo(QToolButton* botao, const std::function<void(TF_ParametrosRendimentoGrupo&)>& acao)
    {
        testsupport::ModalAnswers janela([&](QWidget*) {
            TF_ParametrosRendimentoGrupo& g = *F_ParametrosRendimentoGrupo;
            acao(g);
            if (g.isVisible()) {
                if (g.MainTable->editing())
                    g.MainTable->cancel();
                g.close();
            }
        });
        botao->click();
        ASSERT_EQ(janela.names(), QStringList{QStringLiteral("F_ParametrosRendimentoGrupo")});
    }

    /// Makes `janela` active again once a window that it opened closed (the offscreen platform leaves none
    /// active then), so that typing and focus changes reach it.
    static void ativa(QWidget& janela)
    {
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    }

    db::Query& grupos() { return detalhe().Q_Grupos; }
    db::Field& grupo(const char* nome) { return grupos().fieldByName(QString::fromLatin1(nome)); }
    db::Query& produtos() { return detalhe().Q_Produto; }
};
