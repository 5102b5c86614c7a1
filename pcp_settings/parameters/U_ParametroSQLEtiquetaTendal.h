#pragma once

#include "U_ParametroSQL.h"

/// The editor of `SQL_CARNE_COM_OSSO`, the SQL text of the hanging-rail label, in all else as
/// TF_ParametroSQL (its caption included).
class TF_ParametroSQLEtiquetaTendal : public TF_ParametroSQL {
    Q_OBJECT
public:
    TF_ParametroSQLEtiquetaTendal(QWidget* owner, db::DataSet& Registro);
};

extern TF_ParametroSQLEtiquetaTendal* F_ParametroSQLEtiquetaTendal;
