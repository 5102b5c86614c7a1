#pragma once

#include <QPointer>

#include "C_Filter5.h"
#include "ui_U_ParametroSQL.h"

namespace db {
class DataSet;
}

/// "SQL Código de Barras": a plain editor of the SQL text that the label programs run to build a barcode,
/// `SQL_CODIGO_BARRAS` of the production-parameter row being edited. The text is shown as the row holds it;
/// "&OK" puts the whole text back into the row, which is stored when the row is saved; "&Cancela" changes
/// nothing. The text is never checked or run here: it is data for the label programs.
class TF_ParametroSQL : public TFilter5, public Ui::TF_ParametroSQL {
    Q_OBJECT
public:
    /// An editor of the row that `Registro` is on, owned by `owner`.
    TF_ParametroSQL(QWidget* owner, db::DataSet& Registro);

    /// "&OK": the text into the row, then the base's OK.
    void SpeedButton2Click();

protected:
    /// An editor of the column `Coluna` of that row.
    TF_ParametroSQL(QWidget* owner, db::DataSet& Registro, const QString& Coluna);

private:
    QPointer<db::DataSet> registro_;
    QString coluna_;
};

extern TF_ParametroSQL* F_ParametroSQL;
