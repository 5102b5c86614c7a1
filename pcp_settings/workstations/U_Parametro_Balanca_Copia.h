#pragma once

#include <QVariant>

#include "C_Filter5.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "ui_U_Parametro_Balanca_Copia.h"

/// "Copiar Estação": the station to copy (of any company) and the computer name to copy it to. "&OK"
/// accepts only with both; the copy itself is the caller's.
class TF_Parametro_Balanca_Copia : public TFilter5, public Ui::TF_Parametro_Balanca_Copia {
    Q_OBJECT
public:
    explicit TF_Parametro_Balanca_Copia(QWidget* owner = nullptr);

    /// Every station of every company: "(01) NAME", by company and name.
    db::Query Q_Estacao;
    db::DataSource DS_Estacao;
    /// True when "&OK" was accepted with a source and a destination.
    bool GerarCopia = false;

    /// The station offered as the source when the dialog shows.
    void Preseleciona(const QVariant& Estacao);
    /// The key of the source station picked; null without one.
    QVariant Origem() const;
    /// The destination as typed, without leading and trailing blanks.
    QString Destino() const;

    void FormShow();
    void SpeedButton2Click();
    void SpeedButton1Click();

private:
    QVariant preselecionada_;
};

extern TF_Parametro_Balanca_Copia* F_Parametro_Balanca_Copia;
