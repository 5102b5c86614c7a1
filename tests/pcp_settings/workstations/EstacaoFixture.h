#pragma once

#include <functional>
#include <ostream>

#include <QGroupBox>
#include <QLineEdit>

#include "../parameters/ParametroFixture.h"
#include "ModalAnswers.h"
#include "db/Field.h"
#include "workstations/U_ParametroBalancaItem.h"
#include "workstations/U_Parametro_Balanca.h"

// Texts compared in these tests are shown as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}
QT_END_NAMESPACE

/// A test of the workstation windows: the stations, scales, models and antennas of estacoes.sql loaded
/// before each test, with helpers that drive the station editor through the detail window.
class Parametro_Balanca : public ParametroFixture {
protected:
    void SetUp() override
    {
        ParametroFixture::SetUp();
        testsupport::testDatabase().execFile("tests/fixtures/parametros/estacoes.sql");
    }

    db::Query& estacoes() { return F_ParametroDetalhe->Q_Parametro_Balanca; }

    /// Runs `acao` on the detail window of company `empresa`, with `noEditor` done in the station editor
    /// while it shows; the editor is left with "&Sair" (unsaved changes discarded) unless `noEditor`
    /// closed it.
    void noEditor(int empresa, const std::function<void(TF_ParametroDetalhe&)>& acao,
                  const std::function<void(TF_Parametro_Balanca&)>& editor)
    {
        TF_ParametroDetalhe& detalhe = *abre(empresa);
        testsupport::ModalAnswers janela([&](QWidget*) {
            editor(*F_Parametro_Balanca);
            if (F_Parametro_Balanca->isVisible()) {
                testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Não")}));
                F_Parametro_Balanca->B_Sair->click();
            }
        });
        acao(detalhe);
        EXPECT_EQ(janela.names(), QStringList{QStringLiteral("F_Parametro_Balanca")});
    }

    /// The station `estacao` of the detail window of company `empresa`, in its editor.
    void altera(int empresa, const QString& estacao, const std::function<void(TF_Parametro_Balanca&)>& editor)
    {
        noEditor(
            empresa,
            [&](TF_ParametroDetalhe& detalhe) {
                ASSERT_TRUE(estacoes().locate(QStringLiteral("ESTACAO"), {estacao}));
                detalhe.b_modificaClick();
            },
            editor);
    }

    /// The stored stations of company `empresa`: "ESTACAO,NOME_ALIAS,QTDE,PORTA1,PORTA2" each.
    static QString guardadas(int empresa)
    {
        return texto(
            QStringLiteral("SELECT string_agg(concat_ws(',', estacao, coalesce(nome_alias, '-'), "
                           "qtde_impressoras_estacao,"
                           " coalesce(porta_impressora_1, '-'), coalesce(porta_impressora_2, '-')), ' | '"
                           " ORDER BY estacao) FROM orven_pcp.parametro_balanca WHERE codigo_empresa = %1")
                .arg(empresa));
    }
};

// A user's click on a check group box.
inline void clica(QGroupBox* caixa)
{
    caixa->setChecked(!caixa->isChecked());
    emit caixa->clicked(caixa->isChecked());
}

// A model chosen from the scale editor's list as a user does.
inline void escolheModelo(TF_ParametroBalancaItem& b, const char* modelo)
{
    const int indice = b.cmbBalanca->findText(QString::fromUtf8(modelo));
    b.cmbBalanca->setCurrentIndex(indice);
    emit b.cmbBalanca->activated(indice);
}

inline bool editavel(const QWidget* controle)
{
    const auto* edit = qobject_cast<const QLineEdit*>(controle);
    return controle->isEnabled() && !(edit && edit->isReadOnly());
}
