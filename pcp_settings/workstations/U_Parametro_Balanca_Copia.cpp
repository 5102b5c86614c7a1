/*
 * Asks for a source station and a destination name and reports the answer through Origem, Destino
 * and GerarCopia, writing nothing to the database itself. Preseleciona has to be called before the
 * dialog shows, since FormShow reloads the list and applies the selection there. SpeedButton2Click
 * checks both entries before it sets GerarCopia and SpeedButton1Click clears it, so the flag tells
 * how the dialog ended.
 */
#include "U_Parametro_Balanca_Copia.h"

#include <QToolButton>

#include "U_ORVEN.h"
#include "db/Errors.h"
#include "ui/Focus.h"
#include "ui/Messages.h"

TF_Parametro_Balanca_Copia* F_Parametro_Balanca_Copia = nullptr;

TF_Parametro_Balanca_Copia::TF_Parametro_Balanca_Copia(QWidget* owner)
    : TFilter5(owner)
{
    Ui::TF_Parametro_Balanca_Copia::setupUi(ClientArea);
    setObjectName(QStringLiteral("F_Parametro_Balanca_Copia"));
    setWindowTitle(QStringLiteral("Copiar Estação"));
    useDataBase(
        Q_Estacao,
        {QStringLiteral("SELECT /*PRG #7619*/ id_parametro_balanca, codigo_empresa, balanca, estacao,"),
         QStringLiteral("       '(' || lpad(codigo_empresa::text, 2, '0') || ') ' || estacao desc_estacao"),
         QStringLiteral("  FROM orven_pcp.parametro_balanca"),
         QStringLiteral(" ORDER BY codigo_empresa, estacao")});
    DS_Estacao.setDataSet(&Q_Estacao);
    DBLookupComboBox1->setListSource(&DS_Estacao);

    onShow = [this] { FormShow(); };
    // Connections from these buttons to this object are dropped first, so that a click runs only
    // the handlers connected below, which call the base versions themselves.
    for (QToolButton* botao : {SpeedButton2, SpeedButton1})
        QObject::disconnect(botao, &QToolButton::clicked, this, nullptr);
    ui::connect(SpeedButton2, &QToolButton::clicked, this, &TF_Parametro_Balanca_Copia::SpeedButton2Click);
    ui::connect(SpeedButton1, &QToolButton::clicked, this, &TF_Parametro_Balanca_Copia::SpeedButton1Click);
}

void TF_Parametro_Balanca_Copia::Preseleciona(const QVariant& Estacao)
{
    preselecionada_ = Estacao;
}

QVariant TF_Parametro_Balanca_Copia::Origem() const
{
    return DBLookupComboBox1->currentIndex() < 0 ? QVariant() : DBLookupComboBox1->currentData();
}

QString TF_Parametro_Balanca_Copia::Destino() const
{
    return edtDestino->text().trimmed();
}

void TF_Parametro_Balanca_Copia::FormShow()
{
    Q_Estacao.close();
    Q_Estacao.open();
    int indice = -1;
    // Keys are compared as text, so that a preselected 7 matches a list key of another numeric
    // type. A null or unknown key leaves the index at -1, which shows no source.
    for (int i = 0; !preselecionada_.isNull() && i < DBLookupComboBox1->count() && indice < 0; ++i) {
        if (DBLookupComboBox1->itemData(i).toString() == preselecionada_.toString())
            indice = i;
    }
    DBLookupComboBox1->setCurrentIndex(indice);
    // Cleared at each show, so that closing the window by other means does not leave an earlier
    // acceptance standing.
    GerarCopia = false;
}

void TF_Parametro_Balanca_Copia::SpeedButton2Click()
{
    // Blanks name no computer.
    const auto advertencia = [this](const QString& texto, QWidget* foco) {
        ui::messageBox(texto, QStringLiteral(".:: Advertência ::."), ui::MsgIcon::Warning);
        ui::focusIfPossible(foco);
        db::abort();
    };
    // The refusal does not return: with both entries empty only the destination is reported.
    if (Destino().isEmpty())
        advertencia(QStringLiteral("Estação DESTINO não informada!"), edtDestino);
    if (Origem().isNull())
        advertencia(QStringLiteral("Estação ORIGEM não informada!"), DBLookupComboBox1);
    GerarCopia = true;
    TFilter5::SpeedButton2Click();
}

void TF_Parametro_Balanca_Copia::SpeedButton1Click()
{
    GerarCopia = false;
    TFilter5::SpeedButton1Click();
}
