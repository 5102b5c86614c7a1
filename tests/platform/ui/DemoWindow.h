#pragma once

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/UpdateSql.h" // Query.h needs it complete
#include "ui/FieldLink.h"
#include "ui/Form.h"
#include "ui_DemoWindow.h"

/// A window with one control of every data-aware kind over two records of `MainTable`, and a lookup
/// list of movement types in `Q_Tipo`. Kept in the tests: it shows how a window binds its controls. The
/// controls, with their fields, are in DemoWindow.ui; the window reaches them under their own names.
class DemoWindow : public ui::Form, public Ui::DemoWindow {
public:
    explicit DemoWindow(const std::string& conninfo)
    {
        Data_Base.open(QString::fromStdString(conninfo));
        Q_Tipo.setDatabase(&Data_Base);
        Q_Tipo.setSql({"select * from (values (1, 'Entrada'), (2, 'Saída')) t(codigo, descricao)"});
        DS_Tipo.setDataSet(&Q_Tipo);
        MainTable.setDatabase(&Data_Base);
        MainTable.setSql({
            "select * from (values",
            "  (1, 'ALFA'::varchar(6), 12.5::numeric(10,2), date '2024-03-01',",
            "   'nota', '1', 'D', 'Kg'::varchar(4), 1, '06:30'),",
            "  (2, 'BETA'::varchar(6), null, null, null, '0', 'R', 'Un'::varchar(4), 2, null)",
            ") t(codigo, nome, peso, data, obs, ativo, tipo, unidade, id_tipo, hora)",
        });
        MainTable.setCachedUpdates(true);
        DS_MainTable.setDataSet(&MainTable);

        setupUi(this);
        ui::bindDataControls(this, &DS_MainTable);
        lcbTipo->setListSource(&DS_Tipo);
    }

    db::Database Data_Base;
    db::Query MainTable;
    db::DataSource DS_MainTable;
    db::Query Q_Tipo;
    db::DataSource DS_Tipo;
};
