#pragma once

#include <QString>

#include "C_Form5.h"
#include "ui_U_CapturaTeclado.h"

/// "Capturar teclas digitadas": records the characters of the keys pressed, one item each, so that the
/// start and end strings of a reader (control characters often) are entered by pressing what the device
/// sends. Enter is captured as a carriage return here, never moves the focus; Esc leaves. A NUL character
/// is never kept (no text column can store one).
class TF_CapturaTeclado : public TF_Single_Form5, public Ui::TF_CapturaTeclado {
    Q_OBJECT
public:
    explicit TF_CapturaTeclado(QWidget* owner = nullptr);

    QToolButton* B_Ok;
    /// 1 confirmed, 2 left through "&Sair" or Esc, 0 closed otherwise.
    int retornoModalResult = 0;
    /// The captured characters, in order; set as the dialog closes.
    QString textoCapturado;

    void FormShow();
    void FormKeyPress(int& key);
    void FormClose(ui::CloseAction& Action);
    void btnExcluiItemClick();
    void btnPadraoEnterClick();
    void B_OkClick();
    void B_SairClick();

private:
    void adiciona(QChar caractere);
};

extern TF_CapturaTeclado* F_CapturaTeclado;
