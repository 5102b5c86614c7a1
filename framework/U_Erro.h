#pragma once

#include <exception>

#include <QString>

#include "ui/Form.h"
#include "ui_U_Erro.h"

class QAction;
class QMenu;

/// The error window and the library's exception handler. Translate shows the database's text for an error
/// (pkg_erro.mensagem_erro) and keeps the error's full text as technical information that the user can
/// copy; a message that carries "CTB_ONLINE" lists the accounting inconsistencies instead.
class TF_Erro : public ui::Form, public Ui::TF_Erro {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner = nullptr);

    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

    /// The exception handler of the library's application object (installed by DBSync).
    ///
    /// Normal path: the memo shows mensagem_erro of the error's own text (a database error's primary
    /// message, in whatever language the server writes it), which answers in the session's language that
    /// DBSync set, and the window runs modally; when that query fails for another reason than a lost
    /// connection, the memo shows the technical text instead. A lost connection (db::ConnectionLost, the
    /// error itself or the query's) shows db::ConnectionLost::text in the library's active language,
    /// without asking the database; a commit whose outcome is unknown (db::CommitInDoubt) shows
    /// db::CommitInDoubt::text in that language too. The technical text is kept in every case. While the
    /// window is already showing, a further error goes to a plain message box.
    ///
    /// "CTB_ONLINE" (case-sensitive) in the text: records the inconsistencies, shows them in
    /// TF_ProcessarContabilizacaoInconsistencia when there are any, and clears them in every case. A
    /// failure while recording, listing or clearing leaves Translate.
    void Translate(const std::exception& E);

    /// The text copied for support: the error's message with, for a database error, its SQLSTATE,
    /// detail, hint and statement.
    QString MensagemTecnica() const { return sMensagemTecnica; }

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

private:
    /// Shows `Mensagem` in the memo, keeping `Tecnica` to copy.
    void ExibeMensagem(const QString& Mensagem, const QString& Tecnica);
    void ProcessaInconsistencias();
    void ListaInconsistencias();

    QString sMensagemTecnica;
};

/// The library's error window, made by LibInit and freed by LibExit.
extern TF_Erro* F_Erro;
