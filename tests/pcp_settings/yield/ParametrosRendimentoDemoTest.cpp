#include <QMessageBox>
#include <QRadioButton>

#include "FamiliaFixture.h"
#include "ui/DbComboBox.h"
#include "ui/DbRadioGroup.h"
#include "yield/U_ParametrosRendimentoGrupo.h"

namespace {

const QString Inativacao =
    QStringLiteral("Atenção! Todos os grupos desta família serão inativados. Deseja continuar?");

/// The values of `campo` over the rows of `dados`, in their order.
QVariantList valores(db::DataSet& dados, const char* campo)
{
    QVariantList lidos;
    for (dados.first(); !dados.eof(); dados.next())
        lidos << dados.fieldByName(QString::fromLatin1(campo)).value();
    return lidos;
}

/// Clicks item `item` of a radio group, as the user picks a list.
void escolhe(ui::DbRadioGroup& filtro, int item)
{
    filtro.findChildren<QRadioButton*>().at(item)->click();
}

/// The controls among `controles` that show none of their choices, as "onde: name (caption)".
QStringList semEscolha(const QString& onde, std::initializer_list<QWidget*> controles)
{
    QStringList vazios;
    for (QWidget* controle : controles) {
        if (auto* combo = qobject_cast<ui::DbComboBox*>(controle); combo && combo->currentIndex() < 0)
            vazios << QStringLiteral("%1: %2").arg(onde, combo->objectName());
        if (auto* grupo = qobject_cast<ui::DbRadioGroup*>(controle); grupo && grupo->itemIndex() < 0)
            vazios << QStringLiteral("%1: %2 (%3)").arg(onde, grupo->objectName(), grupo->title());
    }
    return vazios;
}

// The family windows on the demo plant, loaded once for the program. What the windows show none of their
// choices for is kept in `vazios`, the messages answered on the way in `mensagens`.
class ParametrosRendimentoDemo : public FamiliaFixture {
protected:
    static void SetUpTestSuite()
    {
        testsupport::testDatabase().execDemo();
        FamiliaFixture::SetUpTestSuite();
    }
    void carregaDados() override {}

    /// Each group of the open family, active and inactive, opened with "Altera Grupo".
    void abreCadaGrupo()
    {
        TF_ParametrosRendimentoDetalhe& d = detalhe();
        d.PageControl1->setCurrentWidget(d.TabGrupos);
        for (int situacao : {0, 1}) {
            escolhe(*d.rgAtivoInativo, situacao);
            for (const QVariant& id : valores(d.Q_Grupos, "ID_GRUPO")) {
                ASSERT_TRUE(d.Q_Grupos.locate(QStringLiteral("ID_GRUPO"), {id}));
                abreGrupo(QStringLiteral("grupo ") + d.Q_Grupos.fieldByName("CODIGO_GRUPO").asString());
            }
        }
    }

    /// The current group in its window; the family is saved first, so the question of an inactive one is
    /// answered "Sim".
    void abreGrupo(const QString& grupo)
    {
        testsupport::ModalAnswers janelas([&](QWidget* janela) {
            if (auto* caixa = qobject_cast<QMessageBox*>(janela)) {
                mensagens << caixa->text();
                testsupport::pressButtons({QStringLiteral("&Sim")})(janela);
                return;
            }
            TF_ParametrosRendimentoGrupo& g = *F_ParametrosRendimentoGrupo;
            ASSERT_EQ(janela, &g);
            ++gruposAbertos;
            vazios << semEscolha(grupo, {g.cxDBRadioGroup1, g.cxDBRadioGroup2, g.rgApuracaoRend});
            g.MainTable->cancel();
            g.close();
        });
        detalhe().SpeedButton2->click();
    }

    QStringList vazios;
    QStringList mensagens;
    int gruposAbertos = 0;
};

// Every family and every group of the demo, active or not, opened as the user opens it ("Altera" on the
// list, "Altera Grupo" on the family's groups), shows one of its window's choices in each combo box and
// radio group: the demo holds only values that the windows offer.
TEST_F(ParametrosRendimentoDemo, EveryFamilyAndGroupShowsOneChoiceOfItsWindow)
{
    for (int situacao : {0, 1}) {
        escolhe(*lista->rgAtivoInativo, situacao);
        for (const QVariant& id : valores(familia(), "ID_FAMILIA")) {
            abre(id.toInt(), [&] {
                TF_ParametrosRendimentoDetalhe& d = detalhe();
                vazios << semEscolha(QStringLiteral("família ") + campo("CODIGO_FAMILIA").asString(),
                                     {d.cbTipoProcesso, d.cbCriterioApuracao, d.cbEntradaMateriaPrima,
                                      d.DBComboBox1, d.cxDBRadioGroup1});
                abreCadaGrupo();
            });
        }
    }
    EXPECT_TRUE(vazios.isEmpty()) << vazios.join('\n').toStdString();
    EXPECT_EQ(gruposAbertos, texto("select count(*) from orven_pcp.grupo").toInt()) << "every group opened";
    EXPECT_EQ(mensagens, QStringList{Inativacao}) << "saving the inactive family before its group";
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

} // namespace
