/*
 * Points the inherited SQL text editor at the column SQL_CARNE_COM_OSSO and gives the window its
 * own object name.
 */
#include "U_ParametroSQLEtiquetaTendal.h"

TF_ParametroSQLEtiquetaTendal* F_ParametroSQLEtiquetaTendal = nullptr;

TF_ParametroSQLEtiquetaTendal::TF_ParametroSQLEtiquetaTendal(QWidget* owner, db::DataSet& Registro)
    : TF_ParametroSQL(owner, Registro, QStringLiteral("SQL_CARNE_COM_OSSO"))
{
    setObjectName(QStringLiteral("F_ParametroSQLEtiquetaTendal"));
}
