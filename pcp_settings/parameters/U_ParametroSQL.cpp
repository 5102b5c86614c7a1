/*
 * Edits one text column of a parameter row in a memo. The protected constructor takes the column
 * name and loads the text, which goes back into the row only on OK.
 */
#include "U_ParametroSQL.h"

#include <QToolButton>

#include "db/DataSet.h"
#include "db/Field.h"

TF_ParametroSQL* F_ParametroSQL = nullptr;

TF_ParametroSQL::TF_ParametroSQL(QWidget* owner, db::DataSet& Registro)
    : TF_ParametroSQL(owner, Registro, QStringLiteral("SQL_CODIGO_BARRAS"))
{
    setObjectName(QStringLiteral("F_ParametroSQL"));
}

TF_ParametroSQL::TF_ParametroSQL(QWidget* owner, db::DataSet& Registro, const QString& Coluna)
    : TFilter5(owner)
    , registro_(&Registro)
    , coluna_(Coluna)
{
    Ui::TF_ParametroSQL::setupUi(ClientArea);
    setWindowTitle(QStringLiteral("SQL Código de Barras"));
    resize(640, 420);
    Memo1->setPlainText(Registro.fieldByName(coluna_).asString());
    // Connections of this button to the window are cut first, so a click runs only the handler
    // below, which calls the base's itself.
    QObject::disconnect(SpeedButton2, &QToolButton::clicked, this, nullptr);
    ui::connect(SpeedButton2, &QToolButton::clicked, this, &TF_ParametroSQL::SpeedButton2Click);
}

void TF_ParametroSQL::SpeedButton2Click()
{
    // Only a text that differs marks the row changed.
    db::Field& coluna = registro_->fieldByName(coluna_);
    if (coluna.asString() != Memo1->toPlainText())
        coluna.setValue(Memo1->toPlainText());
    TFilter5::SpeedButton2Click();
}
