#include <optional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "../OutroUsuario.h"
#include "C_PesquisaGlobal5.h"
#include "ModalAnswers.h"
#include "ParametroFixture.h"
#include "U_ORVEN.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "db/Query.h"
#include "parameters/U_ParametroDetalheCodigos.h"
#include "parameters/U_ParametroRegras.h"
#include "ui/Focus.h"

namespace {

using Detalhe = Ui::TF_ParametroDetalhe;
using U_ParametroDetalheCodigos::Campo;
using U_ParametroDetalheCodigos::Campos;

class ParametroDetalheLookup : public ParametroFixture {
protected:
    /// Turns the pages that hold `controle` to it and focuses it, its window active (as it is again once a
    /// message closes), so that the focus moves as the user moves it.
    static void foca(QWidget* controle)
    {
        controle->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(controle->window()));
        for (QWidget* w = controle; w->parentWidget(); w = w->parentWidget()) {
            if (auto* paginas = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
                paginas->setCurrentWidget(w);
        }
        ASSERT_TRUE(ui::focusIfPossible(controle)) << controle->objectName().toStdString();
    }

    /// Types `texto` over what `edit` holds, as the user does, and leaves it with Tab; the messages shown.
    static QStringList digitaESai(QLineEdit* edit, const QString& texto)
    {
        foca(edit);
        testsupport::ModalAnswers mensagens(testsupport::pressButtons());
        edit->selectAll();
        edit->insert(texto);
        QTest::keyClick(edit, Qt::Key_Tab);
        return mensagens.texts();
    }

    static const Campo& campoDe(ui::DbLineEdit* Detalhe::*edit)
    {
        for (const Campo& c : Campos())
            if (c.edit == edit)
                return c;
        throw std::logic_error("no such field");
    }

    /// The value of a column of the list's current row as text, "-" for null.
    QString valor(const QString& coluna)
    {
        const db::Field& f = lista().fieldByName(coluna);
        return f.isNull() ? QStringLiteral("-") : f.asString();
    }
};

const QString Inativo2 = QStringLiteral("O Layout (2) encontra-se inativo! Por favor, verifique! ");
const QString Inativo99 = QStringLiteral("O Layout (99) encontra-se inativo! Por favor, verifique! ");
const QString Inativo = QStringLiteral("O Layout () encontra-se inativo! Por favor, verifique! ");
const QString NaoEncontrado = QStringLiteral("Layout não Encontrado!");
const QString PesagemInvalida =
    QStringLiteral("Tipo de movimentação inválido ou não cadastrado como operação de entrada.");
const QString RequisicaoInvalida =
    QStringLiteral("É Necessário Informar um Tipo de Movimentação de Entrada!");
const QString MotivoEstorno = QStringLiteral("Motivo Estorno não Cadastrado no Sistema!");
const QString MotivoBloqueio = QStringLiteral("Motivo Bloqueio não Cadastrado no Sistema!");

// Each field's exit rule on a new row, the description holding "ANTES" before each input: what the code
// and the description become, the message shown and whether the focus stays. Movement types: 1 entry, 2
// exit; layouts: 1 active, 2 inactive, 3 active of another company; motives: 1 registered (the blocking
// motive 2 is inactive, 3 of another kind).
TEST_F(ParametroDetalheLookup, EachFieldsExitRuleDescribesChecksOrRefusesTheTypedCode)
{
    struct Caso {
        ui::DbLineEdit* Detalhe::*edit;
        QString entrada;
        QString codigo;    // "-": none
        QString descricao; // "-": none
        QString mensagem;
        bool fica;
    };
    const QString longo(10000, QLatin1Char('9'));
    const Caso casos[] = {
        // C: an entry type, or the code is cleared with a warning.
        {&Detalhe::DBEdit22, "", "-", "ANTES", {}, false},
        {&Detalhe::DBEdit22, "1", "1", "ENTRADA PRODUÇÃO", {}, false},
        {&Detalhe::DBEdit22, "2", "-", "ANTES", PesagemInvalida, true},
        {&Detalhe::DBEdit22, "99", "-", "ANTES", PesagemInvalida, true},
        {&Detalhe::DBEdit22, "abc", "-", "ANTES", PesagemInvalida, true},
        {&Detalhe::DBEdit22, "1'; drop table x; --", "-", "ANTES", PesagemInvalida, true},
        {&Detalhe::DBEdit22, longo, "-", "ANTES", PesagemInvalida, true},
        // A without an operation describes any type, whatever its search lists.
        {&Detalhe::DBEdit1, "1", "1", "ENTRADA PRODUÇÃO", {}, false},
        {&Detalhe::DBEdit1, "", "-", "-", {}, false},
        {&Detalhe::DBEdit1, "1,5", "-", "-", {}, false},
        // A with an operation: a type of the other one, a missing one and letters describe as nothing.
        {&Detalhe::DBEdit6, "2", "2", "SAÍDA DESOSSA", {}, false},
        {&Detalhe::DBEdit2, "2", "2", "-", {}, false},
        {&Detalhe::DBEdit6, "99", "99", "-", {}, false},
        {&Detalhe::DBEdit6, "x", "-", "-", {}, false},
        // B: any type; an empty code keeps the description.
        {&Detalhe::DBEdit23, "2", "2", "SAÍDA DESOSSA", {}, false},
        {&Detalhe::DBEdit23, "", "-", "ANTES", {}, false},
        // D: an entry type, or code and description are cleared with a warning.
        {&Detalhe::edtRequisicaoEstorno, "", "-", "ANTES", {}, false},
        {&Detalhe::edtRequisicaoEstorno, "3", "3", "ENTRADA SEM CUSTO", {}, false},
        {&Detalhe::edtRequisicaoEstorno, "2", "-", "-", RequisicaoInvalida, true},
        // E: 0 is none; a type of the other operation is refused, its code kept.
        {&Detalhe::edtTipoMovimentacaoAjusteDesSaida, "0", "0", "-", {}, false},
        {&Detalhe::edtTipoMovimentacaoAjusteDesSaida, "2", "2", "SAÍDA DESOSSA", {}, false},
        {&Detalhe::edtTipoMovimentacaoAjusteDesSaida, "1", "1", "-", U_ParametroRegras::NaoCadastradoSaida,
         true},
        {&Detalhe::edtTipoMovimentacaoAjusteDesEntrada, "2", "2", "-",
         U_ParametroRegras::NaoCadastradoEntrada, true},
        {&Detalhe::edtTipoMovimentacaoAjusteDesEntrada, "?", "-", "-",
         U_ParametroRegras::NaoCadastradoEntrada, true},
        // F: an inactive or missing layout shows its error and gets the focus back; another company's is
        // taken.
        {&Detalhe::DBEdit13, "1", "1", "ETIQUETA CAIXA", {}, false},
        {&Detalhe::DBEdit13, "3", "3", "ETIQUETA DOIS", {}, false},
        {&Detalhe::DBEdit13, "2", "2", "ETIQUETA ANTIGA", Inativo2, true},
        {&Detalhe::DBEdit13, "99", "99", "-", Inativo99, true},
        {&Detalhe::DBEdit13, "abc", "-", "-", Inativo, true},
        {&Detalhe::DBEdit12, "", "-", "ANTES", {}, false},
        // G: a missing layout only clears the description.
        {&Detalhe::edtLayoutPorcionados, "99", "99", "-", {}, false},
        {&Detalhe::edtLayoutPorcionados, "", "-", "-", {}, false},
        {&Detalhe::edtLayoutPorcionados, "2", "2", "ETIQUETA ANTIGA", Inativo2, true},
        // H: a missing layout is emptied with a warning.
        {&Detalhe::edtLayoutGancheira, "99", "-", "-", NaoEncontrado, true},
        {&Detalhe::edtLayoutGancheira, "2", "2", "ETIQUETA ANTIGA", Inativo2, true},
        {&Detalhe::edtLayoutGancheira, "", "-", "-", {}, false},
        // I takes an inactive layout, J counts active ones only.
        {&Detalhe::edtLayoutCorteMenor, "2", "2", "ETIQUETA ANTIGA", {}, false},
        {&Detalhe::edtLayoutCorteMenor, "abc", "-", "-", NaoEncontrado, true},
        {&Detalhe::edtLayoutPrePesagem, "2", "-", "-", NaoEncontrado, true},
        {&Detalhe::edtLayoutPrePesagem, "1", "1", "ETIQUETA CAIXA", {}, false},
        // K.
        {&Detalhe::DBEdit20, "1", "1", "CÓDIGO DA CAIXA", {}, false},
        {&Detalhe::DBEdit20, "99", "99", "-", {}, false},
        {&Detalhe::DBEdit20, "", "-", "ANTES", {}, false},
        // M: 0 is none; a motive that is not registered, or not an active motive of inactive products, is
        // refused with the code kept.
        {&Detalhe::edtMotivoEstorno, "0", "0", "-", {}, false},
        {&Detalhe::edtMotivoEstorno, "1", "1", "ERRO DE PESAGEM", {}, false},
        {&Detalhe::edtMotivoEstorno, "99", "99", "-", MotivoEstorno, true},
        {&Detalhe::edtMotivoEstorno, "um", "-", "-", MotivoEstorno, true},
        {&Detalhe::edtMotivoBloqueioProduto, "1", "1", "SEM MOVIMENTAÇÃO", {}, false},
        {&Detalhe::edtMotivoBloqueioProduto, "2", "2", "-", MotivoBloqueio, true},
        {&Detalhe::edtMotivoBloqueioProduto, "3", "3", "-", MotivoBloqueio, true},
    };
    TF_ParametroDetalhe* janela = abre(0);
    janela->cbControleQuebraPesoDesossa->click();
    for (const Caso& c : casos) {
        const Campo& campo = campoDe(c.edit);
        ui::DbLineEdit* edit = janela->*c.edit;
        const std::string nome = edit->objectName().toStdString() + " <- " + c.entrada.left(20).toStdString();
        lista().fieldByName(campo.descricao).setValue(QStringLiteral("ANTES"));

        const QStringList mensagens = digitaESai(edit, c.entrada);
        EXPECT_EQ(valor(campo.codigo).toStdString(), c.codigo.toStdString()) << nome;
        EXPECT_EQ(valor(campo.descricao).toStdString(), c.descricao.toStdString()) << nome;
        EXPECT_EQ(mensagens.join('|').toStdString(), c.mensagem.toStdString()) << nome;
        EXPECT_EQ(janela->focusWidget() == edit, c.fica) << nome;
        EXPECT_TRUE(reported.empty()) << nome << ": " << reported.front();

        // Emptied and left quietly before the next case.
        lista().fieldByName(campo.codigo).clear();
        ui::takeFocusAway(janela);
    }
}

// On an existing row each lockable movement type that is set is locked with its button, the others stay
// open; F3 on a locked field opens nothing, on an open one its search; "&Novo" opens them all again.
TEST_F(ParametroDetalheLookup, MovementTypesSetOnAnExistingRowAreLockedUntilNovo)
{
    library->exec(QStringLiteral("UPDATE orven_pcp.parametros SET expedicao = 2, estorno_expedicao = 1,"
                                 " recepcao_importacao_produto = 1, tp_mov_entrada_beneficiamento = 1,"
                                 " utiliza_data_base_inventario = 1 WHERE codigo_empresa = 1"));
    abreLista();
    TF_ParametroDetalhe* janela = abre(1);
    const QStringList informados = {"PRODUCAO", "EXPEDICAO", "ESTORNO_EXPEDICAO",
                                    "RECEPCAO_IMPORTACAO_PRODUTO"};
    for (const Campo& c : Campos()) {
        if (c.regra == U_ParametroDetalheCodigos::Regra::E)
            continue; // their boxes govern them
        const bool travado = c.trava && informados.contains(c.codigo);
        EXPECT_EQ((janela->*c.edit)->isEnabled(), !travado) << c.codigo.toStdString();
        EXPECT_EQ((janela->*c.botao)->isEnabled(), !travado) << c.codigo.toStdString();
    }
    EXPECT_FALSE(janela->DBCheckBox18->isEnabled());

    {
        // The locked edit takes no focus and no key: its handler is called as the key would call it.
        testsupport::ModalAnswers nenhuma([](QWidget* w) { w->close(); });
        int tecla = Qt::Key_F3;
        janela->DBEdit15KeyDown(tecla);
        EXPECT_TRUE(nenhuma.shown.empty()) << "a locked field opens no search";
    }
    QString operador;
    QString coluna;
    {
        testsupport::ModalAnswers pesquisa([&](QWidget*) {
            operador = F_PesquisaGlobal5->ComboBox2->currentText();
            coluna = F_PesquisaGlobal5->ComboBox1->currentText();
            F_PesquisaGlobal5->B_Cancela->click();
        });
        foca(janela->DBEdit5);
        QTest::keyClick(janela->DBEdit5, Qt::Key_F3);
        EXPECT_EQ(pesquisa.names(), QStringList{"F_PesquisaGlobal5"});
    }
    EXPECT_EQ(operador, "Iniciado");
    EXPECT_EQ(coluna, "Descrição");

    janela->B_Novo->click();
    ASSERT_EQ(lista().state(), db::DataSetState::Insert);
    for (const Campo& c : Campos()) {
        if (c.trava) {
            EXPECT_TRUE((janela->*c.edit)->isEnabled()) << c.codigo.toStdString();
            EXPECT_TRUE((janela->*c.botao)->isEnabled()) << c.codigo.toStdString();
        }
    }
    EXPECT_TRUE(janela->DBCheckBox18->isEnabled());
    EXPECT_TRUE(janela->DBCheckBox17->isEnabled());
    EXPECT_EQ(janela->focusWidget(), janela->DBEdit3);
}

// The expedition cold-loss box of an existing row that has it ticked cannot be cleared, nor its types
// changed; unticked, or on a new row, the box decides.
TEST_F(ParametroDetalheLookup, TheExpeditionColdLossBoxIsLockedOnAnExistingRowThatUsesIt)
{
    library->exec(QStringLiteral("UPDATE orven_pcp.parametros SET utiliza_quebra_frio_expedicao ="
                                 " CASE codigo_empresa WHEN 1 THEN 1 ELSE 0 END"));
    abreLista();
    struct Caso {
        int empresa; // 0: a new row, ticked
        bool caixa;
        bool campos;
    };
    for (const Caso c : {Caso{1, false, false}, Caso{2, true, false}, Caso{0, true, true}}) {
        if (c.empresa == 0) {
            lista().insert();
            campo("UTILIZA_QUEBRA_FRIO_EXPEDICAO").setValue(1);
        } else {
            edita(c.empresa);
        }
        TF_ParametroDetalhe* janela = detalhe();
        const std::string nome = "row " + std::to_string(c.empresa);
        EXPECT_EQ(janela->chkTMQuebraPesoExpedicao->isEnabled(), c.caixa) << nome;
        for (QWidget* w : {static_cast<QWidget*>(janela->edtTMEntradaQuebraFrioExpedicao),
                           static_cast<QWidget*>(janela->edtTMSaidaQuebraFrioExpedicao),
                           static_cast<QWidget*>(janela->btnTMEntradaQuebraFrioExpedicao),
                           static_cast<QWidget*>(janela->btnTMSaidaQuebraFrioExpedicao)})
            EXPECT_EQ(w->isEnabled(), c.campos) << nome << " " << w->objectName().toStdString();
        EXPECT_EQ(janela->edtTMSaidaQuebraFrioExpedicao->palette().color(QPalette::Base) ==
                      QApplication::palette(janela).color(QPalette::Button),
                  !c.campos)
            << nome;
        delete janela;
        lista().cancel();
    }
}

// Without the update right every search button is disabled, and F3 opens no search.
TEST_F(ParametroDetalheLookup, AReadOnlyViewOpensNoSearch)
{
    library->setRights(0, 1, 0);
    std::vector<std::string> abertas;
    testsupport::ModalAnswers vista([&](QWidget* w) {
        auto* janela = qobject_cast<TF_ParametroDetalhe*>(w);
        ASSERT_TRUE(janela);
        EXPECT_FALSE(janela->SpeedButton5->isEnabled());
        testsupport::ModalAnswers nenhuma([&](QWidget* pesquisa) {
            abertas.push_back(pesquisa->objectName().toStdString());
            pesquisa->close();
        });
        EXPECT_FALSE(ui::focusIfPossible(janela->DBEdit5)) << "the code edit is locked";
        QTest::keyClick(janela->DBEdit5, Qt::Key_F3);
        janela->B_Sair->click();
    });
    F_Parametro->B_Altera->click();
    EXPECT_EQ(vista.names(), QStringList{"F_ParametroDetalhe"});
    EXPECT_TRUE(abertas.empty());
}

// Leaving a refused code is part of the save: the save stops with nothing written and the focus kept. A
// layout that is not found is emptied and the save goes on.
TEST_F(ParametroDetalheLookup, ARefusedCodeStopsTheSave)
{
    const QString antes = guardado(1);
    TF_ParametroDetalhe* janela = abre(1);
    foca(janela->edtMotivoEstorno);
    janela->edtMotivoEstorno->selectAll();
    janela->edtMotivoEstorno->insert("99");
    {
        testsupport::ModalAnswers mensagens(testsupport::pressButtons());
        janela->B_Grava->click();
        EXPECT_EQ(mensagens.texts(), QStringList{MotivoEstorno});
    }
    EXPECT_EQ(guardado(1), antes);
    EXPECT_EQ(janela->focusWidget(), janela->edtMotivoEstorno);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(lista().state(), db::DataSetState::Edit);

    janela->edtMotivoEstorno->selectAll();
    janela->edtMotivoEstorno->insert("1");
    foca(janela->edtLayoutGancheira);
    janela->edtLayoutGancheira->insert("99");
    {
        testsupport::ModalAnswers mensagens(testsupport::pressButtons());
        janela->B_Grava->click();
        EXPECT_EQ(mensagens.texts(), QStringList{NaoEncontrado});
    }
    EXPECT_EQ(texto("SELECT coalesce(layout_gancheira::text, '-') || ',' || id_motivo_estorno"
                    " FROM orven_pcp.parametros WHERE codigo_empresa = 1"),
              QStringLiteral("-,1"));
    EXPECT_FALSE(janela->isVisible());
}

// A search fills the code and runs the exit rule; cancelled, or confirmed over an empty list, it changes
// nothing and runs no rule.
TEST_F(ParametroDetalheLookup, ASearchFillsTheCodeOnlyWhenARowIsChosen)
{
    TF_ParametroDetalhe* janela = abre(2);
    lista().fieldByName("DESCRICAO_DESOSSA").setValue(QStringLiteral("ANTES"));
    const QList<testsupport::ModalAnswers::Answer> nenhumaLinha = {
        [](QWidget*) { F_PesquisaGlobal5->B_Cancela->click(); },
        [](QWidget*) {
            F_PesquisaGlobal5->Word_Search->setText("nada assim");
            F_PesquisaGlobal5->B_Localiza->click();
            ASSERT_TRUE(F_PesquisaGlobal5->Query->isEmpty());
            F_PesquisaGlobal5->B_OK->click();
        },
    };
    for (const auto& resposta : nenhumaLinha) {
        testsupport::ModalAnswers pesquisa(resposta);
        janela->SpeedButton5->click();
        EXPECT_EQ(pesquisa.names(), QStringList{"F_PesquisaGlobal5"});
        EXPECT_EQ(valor("DESOSSA"), "-");
        EXPECT_EQ(valor("DESCRICAO_DESOSSA"), "ANTES");
    }
    {
        testsupport::ModalAnswers pesquisa([](QWidget*) {
            ASSERT_TRUE(F_PesquisaGlobal5->Query->locate("Código", {2}));
            F_PesquisaGlobal5->B_OK->click();
        });
        janela->SpeedButton5->click();
    }
    EXPECT_EQ(valor("DESOSSA"), "2");
    EXPECT_EQ(valor("DESCRICAO_DESOSSA"), "SAÍDA DESOSSA");
    EXPECT_EQ(janela->focusWidget(), janela->DBEdit5);
    EXPECT_TRUE(reported.empty());
}

// A code chosen in a field's search whose row another user deletes meanwhile is told as that user's change,
// whatever the field's exit rule would say of a code typed, and nothing is stored: deleted while the search
// lists it (the field keeps what it had), before the save (which leaves the field and finds it gone), or
// held deleted until the save's write waits for it (the row stays in editing). Movement types 8 (entry) and
// 9 (exit), layout 9, barcode parameter 9 and reversal motive 9 are the other user's to delete.
TEST_F(ParametroDetalheLookup, ACodeChosenThatAnotherUserDeletedIsToldAndNotStored)
{
    enum Quando { NaPesquisa, AntesDeGravar, NaEscrita };
    struct Caso {
        ui::DbLineEdit* Detalhe::*edit;
        const char* coluna;
        int codigo;
        std::string apaga;
    };
    const std::string tipo = "DELETE FROM orven_mat.tipo_movimentacao WHERE codigo_tipo_movimentacao = ";
    const std::string layout = "DELETE FROM orven_ven.layout_exp WHERE id_layout_exp = 9";
    const Caso casos[] = {
        {&Detalhe::DBEdit5, "Código", 9, tipo + "9"},              // A
        {&Detalhe::DBEdit22, "Código", 8, tipo + "8"},             // C
        {&Detalhe::edtRequisicaoEstorno, "CÓdigo", 8, tipo + "8"}, // D
        {&Detalhe::DBEdit13, "Código", 9, layout},                 // F
        {&Detalhe::edtLayoutGancheira, "Código", 9, layout},       // H
        {&Detalhe::DBEdit20, "Código", 9,                          // K
         "DELETE FROM orven_pcp.parametro_codigo_barras WHERE id_parametro_codigo_barras = 9"},
        {&Detalhe::edtMotivoEstorno, "Código", 9, // M
         "DELETE FROM orven_pcp.motivo_estorno_producao WHERE id_motivo_estorno = 9"},
    };
    for (const Quando quando : {NaPesquisa, AntesDeGravar, NaEscrita}) {
        for (const Caso& caso : casos) {
            const Campo& campo = campoDe(caso.edit);
            SCOPED_TRACE(testing::Message() << campo.codigo.toStdString() << ", moment " << quando);
            library->exec(QStringLiteral(
                "INSERT INTO orven_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, operacao,"
                " codigo_especie) VALUES (8, 'ENTRADA DO OUTRO USUÁRIO', 'E', 1), (9, 'SAÍDA DO OUTRO "
                "USUÁRIO',"
                " 'S', 1) ON CONFLICT DO NOTHING;"
                "INSERT INTO orven_ven.layout_exp (id_layout_exp, descricao, ativo, codigo_empresa) VALUES"
                " (9, 'ETIQUETA DO OUTRO USUÁRIO', 1, 1) ON CONFLICT DO NOTHING;"
                "INSERT INTO orven_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave,"
                " descricao) VALUES (9, 'ID_OUTRO', 'CÓDIGO DO OUTRO USUÁRIO') ON CONFLICT DO NOTHING;"
                "INSERT INTO orven_pcp.motivo_estorno_producao (id_motivo_estorno, descricao) VALUES"
                " (9, 'MOTIVO DO OUTRO USUÁRIO') ON CONFLICT DO NOTHING"));
            const QString antes = guardado(1);
            reported.clear();
            TF_ParametroDetalhe* janela = abre(1);
            ui::DbLineEdit* edit = janela->*caso.edit;
            const QString codigoAntes = valor(campo.codigo);
            std::optional<outrousuario::AlteracaoPendente> outro;
            if (quando == NaEscrita)
                outro.emplace(caso.apaga);
            {
                testsupport::ModalAnswers pesquisa(
                    outrousuario::escolhe(QString::fromUtf8(caso.coluna), caso.codigo,
                                          quando == NaPesquisa ? caso.apaga : std::string()));
                foca(edit);
                QTest::keyClick(edit, Qt::Key_F3);
                EXPECT_EQ(pesquisa.names(), QStringList{"F_PesquisaGlobal5"});
            }
            if (quando == AntesDeGravar)
                testsupport::testDatabase().exec(caso.apaga);
            if (quando != NaPesquisa)
                janela->B_Grava->click();
            outro.reset();
            EXPECT_EQ(reported.size(), 1u);
            EXPECT_EQ(QString::fromStdString(reported.empty() ? std::string() : reported.front()),
                      db::RecordChanged::text(1));
            EXPECT_TRUE(janela->isVisible());
            EXPECT_EQ(lista().state(), db::DataSetState::Edit) << "the row stays in editing";
            if (quando == NaPesquisa) {
                EXPECT_EQ(valor(campo.codigo), codigoAntes) << "the choice is not kept";
            }
            EXPECT_EQ(guardado(1), antes);
            delete F_ParametroDetalhe;
            lista().cancel();
        }
    }
}

// What each search lists: its columns and codes, in the fixture's rows.
TEST_F(ParametroDetalheLookup, EachSearchListsItsRows)
{
    using U_ParametroDetalheCodigos::Pesquisa;
    struct Caso {
        Pesquisa pesquisa;
        QString colunas;
        QString codigos;
    };
    const QString tipos = QStringLiteral("Código,Descrição,Espécie");
    const Caso casos[] = {
        {Pesquisa::Todos, tipos, "1,2,3,4"},
        {Pesquisa::Entrada, tipos, "1,3,4"},
        {Pesquisa::Saida, tipos, "2"},
        {Pesquisa::EntradaPorCodigo, "CÓdigo,Descrição,Espécie", "1,3,4"},
        {Pesquisa::SaidaPorCodigo, "CÓdigo,Descrição,Espécie", "2"},
        {Pesquisa::EntradaComCusto, tipos, "1"},
        {Pesquisa::LayoutsAtivos, "Código,Descrição", "1"},
        {Pesquisa::Layouts, "Código,Descrição", "1,2"},
        {Pesquisa::CodigosBarras, "Código,Chave,Descrição", "1"},
        {Pesquisa::MotivosBloqueio, "Código,Descrição", "1"},
        {Pesquisa::MotivosEstorno, "Código,Descrição", "1"},
    };
    edita(1);
    for (const Caso& c : casos) {
        db::Query consulta;
        useDataBase(consulta, {U_ParametroDetalheCodigos::SqlPesquisa(c.pesquisa, lista())});
        consulta.open();
        QStringList colunas;
        for (const db::Field* f : consulta.fields())
            colunas << f->name();
        QStringList codigos;
        for (consulta.first(); !consulta.eof(); consulta.next())
            codigos << consulta.fields().first()->asString();
        EXPECT_EQ(colunas.join(','), c.colunas) << static_cast<int>(c.pesquisa);
        EXPECT_EQ(codigos.join(','), c.codigos) << static_cast<int>(c.pesquisa);
    }
}

} // namespace
