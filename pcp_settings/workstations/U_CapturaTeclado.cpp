/*
 * Collects typed characters in a list and joins them into textoCapturado when the window closes.
 * Each list item carries the real character beside its visible text, and the join reads the
 * former. The text is rebuilt however the window is closed, so retornoModalResult must tell the
 * outcomes apart: 1 for confirm, 2 for the exit button, 0 when neither was clicked.
 */
#include "U_CapturaTeclado.h"

#include <QToolButton>

#include "ui/ToolBar.h"

TF_CapturaTeclado* F_CapturaTeclado = nullptr;

namespace {

const int Caractere = Qt::UserRole;

// A control character is shown by its code ("#13"), any other as itself.
QString mostra(QChar caractere)
{
    return caractere.unicode() < 32 ? QStringLiteral("#%1").arg(caractere.unicode()) : QString(caractere);
}

} // namespace

TF_CapturaTeclado::TF_CapturaTeclado(QWidget* owner)
    : TF_Single_Form5(owner)
{
    Ui::TF_CapturaTeclado::setupUi(ClientArea);
    setObjectName(QStringLiteral("F_CapturaTeclado"));
    setWindowTitle(QStringLiteral("Capturar teclas digitadas"));
    resize(460, 260);
    ui::addToolButtons(ToolBar1, toolButtonSize,
                       {{B_Ok, "B_Ok", "&Confirmar", "Fechar a tela", QStyle::SP_DialogApplyButton}});

    onShow = [this] { FormShow(); };
    onKeyPress = [this](int& key) { FormKeyPress(key); };
    onClose = [this](ui::CloseAction& Action) { FormClose(Action); };
    QObject::disconnect(B_Sair, &QToolButton::clicked, this, nullptr);
    ui::connect(B_Sair, &QToolButton::clicked, this, &TF_CapturaTeclado::B_SairClick);
    ui::connect(B_Ok, &QToolButton::clicked, this, &TF_CapturaTeclado::B_OkClick);
    ui::connect(btnExcluiItem, &QPushButton::clicked, this, &TF_CapturaTeclado::btnExcluiItemClick);
    ui::connect(btnPadraoEnter, &QPushButton::clicked, this, &TF_CapturaTeclado::btnPadraoEnterClick);
}

void TF_CapturaTeclado::FormShow()
{
    // Clears the result of an earlier showing, which would otherwise survive a close without a
    // button.
    retornoModalResult = 0;
}

void TF_CapturaTeclado::adiciona(QChar caractere)
{
    auto* item = new QListWidgetItem(mostra(caractere), ListBoxTeclas);
    // Keeps the character itself, because a label such as "#13" is three characters long and could
    // not be joined back.
    item->setData(Caractere, caractere);
}

void TF_CapturaTeclado::FormKeyPress(int& key)
{
    // Esc is "&Sair"'s.
    if (key == 27)
        return;
    if (key != 0)
        adiciona(QChar(key));
    key = 0;
}

void TF_CapturaTeclado::btnExcluiItemClick()
{
    // takeItem hands the item over to the caller, so it must be deleted here.
    if (ListBoxTeclas->count() > 0 && ListBoxTeclas->currentItem() &&
        ListBoxTeclas->currentItem()->isSelected())
        delete ListBoxTeclas->takeItem(ListBoxTeclas->currentRow());
}

void TF_CapturaTeclado::btnPadraoEnterClick()
{
    adiciona(QChar(13));
    adiciona(QChar(10));
}

void TF_CapturaTeclado::B_OkClick()
{
    retornoModalResult = 1;
    close();
}

void TF_CapturaTeclado::B_SairClick()
{
    retornoModalResult = 2;
    close();
}

void TF_CapturaTeclado::FormClose(ui::CloseAction&)
{
    // Starts from empty so that a second close does not append the list to the earlier text.
    textoCapturado.clear();
    for (int i = 0; i < ListBoxTeclas->count(); ++i)
        textoCapturado += ListBoxTeclas->item(i)->data(Caractere).toChar();
}
