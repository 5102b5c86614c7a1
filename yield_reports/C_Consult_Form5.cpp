/*
 * Extends the single-window base with a consultation toolbar and reorders a grid's query by the
 * clicked title. The constructor creates the buttons and connects only the search button, whose
 * action here is to take the focus away. A title click leads from the grid column to the query's
 * field, whose name goes into the ORDER BY of the SQL, so the query is closed and opened again
 * around that change.
 */
#include "C_Consult_Form5.h"

#include <QLayout>
#include <QStyle>
#include <QToolButton>

#include "PesquisaSql.h"
#include "db/Query.h"
#include "grid/Column.h"
#include "grid/Grid.h"
#include "ui/Cursor.h"
#include "ui/Focus.h"
#include "ui/ToolBar.h"

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    ui::addToolButtons(
        ToolBar1, toolButtonSize,
        {
            {B_Localiza, "B_Localiza", "&Localizar", "Localiza um registro",
             QStyle::SP_FileDialogContentsView},
            {b_detalhe, "b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado",
             QStyle::SP_FileDialogDetailedView},
            {b_imprime, "b_imprime", "&Imprime", "Imprimir os dados da consulta",
             QStyle::SP_DialogSaveButton},
            {b_grafico, "b_grafico", "&Gráfico", "Exibir o gráfico da consulta", QStyle::SP_DesktopIcon},
        });
    b_grafico->hide();
    // The close button stays the last one.
    ToolBar1->layout()->removeWidget(B_Sair);
    ToolBar1->layout()->addWidget(B_Sair);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));

    ui::connect(B_Localiza, &QToolButton::clicked, this, &TF_Consult_Form5::B_LocalizaClick);
}

void TF_Consult_Form5::B_LocalizaClick()
{
    ui::takeFocusAway(this);
}

void TF_Consult_Form5::CliqueTitulo(grid::Grid& grid, const grid::Column& Column)
{
    auto* query = qobject_cast<db::Query*>(grid.dataSet());
    const db::Field* field = query ? query->findField(Column.fieldName()) : nullptr;
    // A dataset that is no db::Query, or a column whose field the query lacks, ends here with the
    // query still open and its order unchanged.
    if (!field)
        return;
    // The name as the server reported it: quoted, its case counts.
    const QString name = field->name();
    ui::HourglassCursor hourglass;
    query->close();
    PesquisaSql::orderByTitle(query->sql(), name);
    query->open();
}
