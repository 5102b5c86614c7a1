#pragma once

#include <QFormLayout>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/UpdateSql.h" // Query.h needs it complete
#include "ui/DbCheckBox.h"
#include "ui/DbComboBox.h"
#include "ui/DbDateEdit.h"
#include "ui/DbLabel.h"
#include "ui/DbLineEdit.h"
#include "ui/DbLookupComboBox.h"
#include "ui/DbMemo.h"
#include "ui/DbNumberEdit.h"
#include "ui/DbRadioGroup.h"
#include "ui/Form.h"

/// A window with one control of every data-aware kind over two records of `MainTable`, and a lookup
/// list of movement types in `Q_Tipo`. Kept in the tests: it shows how a window binds its controls.
class DemoWindow : public ui::Form {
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
            "  (1, 'ALFA', 12.5::numeric(10,2), date '2024-03-01', 'nota', '1', 'D', 'Kg', 1, '06:30'),",
            "  (2, 'BETA', null, null, null, '0', 'R', 'Un', 2, null)",
            ") t(codigo, nome, peso, data, obs, ativo, tipo, unidade, id_tipo, hora)",
        });
        MainTable.setCachedUpdates(true);
        DS_MainTable.setDataSet(&MainTable);

        auto* layout = new QFormLayout(this);
        layout->addRow("Nome", edtNome);
        layout->addRow("Hora", edtHora);
        layout->addRow("Peso", edtPeso);
        layout->addRow("Data", edtData);
        layout->addRow("Obs", memObs);
        layout->addRow("", chkAtivo);
        layout->addRow("Tipo", rgTipo);
        layout->addRow("Unidade", cbUnidade);
        layout->addRow("Movimentação", lcbTipo);
        layout->addRow("Código", lblCodigo);

        edtNome->setUpperCase(true);
        edtHora->setEditMask("!90:00;1;_");
        chkAtivo->setText("Ativo");
        rgTipo->setItems({"Diferença", "Rendimento"});
        rgTipo->setValues({"D", "R"});
        cbUnidade->addItems({"Kg", "Un"});
        lcbTipo->setKeyField("codigo");
        lcbTipo->setListField("descricao");
        lcbTipo->setListSource(&DS_Tipo);

        // control, field
        const std::pair<QWidget*, const char*> bindings[]{
            {edtNome, "nome"},    {edtHora, "hora"},     {edtPeso, "peso"}, {edtData, "data"},
            {memObs, "obs"},      {chkAtivo, "ativo"},   {rgTipo, "tipo"},  {cbUnidade, "unidade"},
            {lcbTipo, "id_tipo"}, {lblCodigo, "codigo"},
        };
        for (const auto& [control, field] : bindings)
            control->setProperty("dataField", QString::fromLatin1(field));
        for (auto* edit :
             {edtNome, edtHora, static_cast<ui::DbLineEdit*>(edtPeso), static_cast<ui::DbLineEdit*>(edtData)})
            edit->setDataSource(&DS_MainTable);
        memObs->setDataSource(&DS_MainTable);
        chkAtivo->setDataSource(&DS_MainTable);
        rgTipo->setDataSource(&DS_MainTable);
        cbUnidade->setDataSource(&DS_MainTable);
        lcbTipo->setDataSource(&DS_MainTable);
        lblCodigo->setDataSource(&DS_MainTable);
    }

    db::Database Data_Base;
    db::Query MainTable;
    db::DataSource DS_MainTable;
    db::Query Q_Tipo;
    db::DataSource DS_Tipo;

    ui::DbLineEdit* edtNome = new ui::DbLineEdit(this);
    ui::DbLineEdit* edtHora = new ui::DbLineEdit(this);
    ui::DbNumberEdit* edtPeso = new ui::DbNumberEdit(this);
    ui::DbDateEdit* edtData = new ui::DbDateEdit(this);
    ui::DbMemo* memObs = new ui::DbMemo(this);
    ui::DbCheckBox* chkAtivo = new ui::DbCheckBox(this);
    ui::DbRadioGroup* rgTipo = new ui::DbRadioGroup(this);
    ui::DbComboBox* cbUnidade = new ui::DbComboBox(this);
    ui::DbLookupComboBox* lcbTipo = new ui::DbLookupComboBox(this);
    ui::DbLabel* lblCodigo = new ui::DbLabel(this);
};
