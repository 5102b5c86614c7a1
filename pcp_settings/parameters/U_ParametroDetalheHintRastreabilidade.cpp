/*
 * Fills the window once, on construction, with a sample mask, a blank line and the lines of
 * ExplicacaoMascara joined into one text, so a change to the mask's parts belongs in that list.
 */
#include "U_ParametroDetalheHintRastreabilidade.h"

TF_ParametroDetalheHintRastreabilidade* F_ParametroDetalheHintRastreabilidade = nullptr;

TF_ParametroDetalheHintRastreabilidade::TF_ParametroDetalheHintRastreabilidade(QWidget* owner)
    : TF_Single_Form5(owner)
{
    Ui::TF_ParametroDetalheHintRastreabilidade::setupUi(ClientArea);
    setObjectName(QStringLiteral("F_ParametroDetalheHintRastreabilidade"));
    setWindowTitle(QStringLiteral("Mascara Código Rastreabilidade"));
    edthist->setPlainText(
        (QStringList{QStringLiteral("Exemplo de Máscara: ssss/dd/mm/aa-XX-Y-Z"), QString()} +
         ExplicacaoMascara)
            .join(QLatin1Char('\n')));
    resize(480, 260);
}
