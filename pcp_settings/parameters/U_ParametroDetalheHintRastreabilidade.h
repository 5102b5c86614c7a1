#pragma once

#include <QStringList>

#include "C_Form5.h"
#include "ui_U_ParametroDetalheHintRastreabilidade.h"

/// What each part of a traceability-code mask stands for, one line each.
inline const QStringList ExplicacaoMascara = {
    QStringLiteral("ssss - Número de controle veterinário (Nº do SIF) do estabelecimento de abate;"),
    QStringLiteral("dd/mm/aa - Dia/mês/ano do abate;"),
    QStringLiteral("XX - Número do lote (01, 02, etc.)"),
    QStringLiteral("Y - Sexo dos animais do lote (1=macho e 2=fêmea)"),
    QStringLiteral("Z - Idade aproximada (1, 2 ou 3)"),
};

/// "Mascara Código Rastreabilidade": an example of a traceability-code mask and what its parts stand for.
class TF_ParametroDetalheHintRastreabilidade : public TF_Single_Form5,
                                               public Ui::TF_ParametroDetalheHintRastreabilidade {
    Q_OBJECT
public:
    explicit TF_ParametroDetalheHintRastreabilidade(QWidget* owner = nullptr);
};

extern TF_ParametroDetalheHintRastreabilidade* F_ParametroDetalheHintRastreabilidade;
