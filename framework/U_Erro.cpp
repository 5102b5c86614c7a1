#include "U_Erro.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>

#include "U_Datamodule_Library.h"
#include "U_ORVEN.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "i18n/Dispatcher.h"
#include "ui/Messages.h"
#include "ui/ToolBar.h"

TF_Erro* F_Erro = nullptr;

namespace {

const QString marcaContabilizacao = QStringLiteral("CTB_ONLINE");

// The background: white with a navy band along the left edge and a thin navy frame (the window has no
// border of its own).
QPixmap fundo(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0, QColor(0, 0, 128));
    band.setColorAt(1, QColor(70, 110, 190));
    painter.fillRect(QRect(0, 0, 6, size.height()), band);
    painter.setPen(QPen(QColor(0, 0, 128), 1));
    painter.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    return pixmap;
}

// The icon: a navy disc with a white exclamation mark.
QPixmap icone(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    painter.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    painter.setBrush(Qt::white);
    const double w = side / 8.0;
    painter.drawRoundedRect(QRectF(side / 2.0 - w / 2, side * 0.2, w, side * 0.42), w / 2, w / 2);
    painter.drawEllipse(QRectF(side / 2.0 - w * 0.6, side * 0.7, w * 1.2, w * 1.2));
    return pixmap;
}

// The error's own text: a database error's primary message, any other error's what().
QString mensagemDo(const std::exception& E)
{
    if (const auto* erro = dynamic_cast<const db::DatabaseError*>(&E))
        return erro->message();
    return QString::fromUtf8(E.what());
}

QString tecnicaDo(const std::exception& E)
{
    const auto* erro = dynamic_cast<const db::DatabaseError*>(&E);
    if (!erro)
        return mensagemDo(E);
    QStringList linhas{erro->message()};
    const auto acrescenta = [&linhas](const QString& rotulo, const QString& valor) {
        if (!valor.isEmpty())
            linhas << rotulo + valor;
    };
    acrescenta(QStringLiteral("SQLSTATE: "), erro->sqlState());
    acrescenta(QStringLiteral("Detalhe: "), erro->detail());
    acrescenta(QStringLiteral("Dica: "), erro->hint());
    acrescenta(QStringLiteral("Comando: "), erro->statement());
    return linhas.join(QLatin1Char('\n'));
}

// Each statement on a query of its own on Data_Base, freed afterwards.
void executa(const QString& sql)
{
    db::Query query;
    useDataBase(query, {sql});
    query.execSQL();
}

int idioma()
{
    return DataModule_Library->siLangDispatcher_Main->activeLanguage();
}

// A lost connection in the user's language: every action on a dead connection says the same.
QString conexaoPerdida()
{
    return db::ConnectionLost::text(idioma());
}

// What mensagem_erro makes of the error's text. Found dead while asking, the connection is reported as lost;
// without the database for another reason (a missing function, say) the technical text, so that the user
// still learns what happened.
QString mensagemDoBanco(const QString& mensagem, const QString& tecnica)
{
    try {
        db::Query query;
        useDataBase(query, {QStringLiteral("select pkg_erro.mensagem_erro(:1) mensagem from dual")});
        query.paramByName(QStringLiteral("1")).setAsString(mensagem);
        query.open();
        return query.fieldByName(QStringLiteral("mensagem")).asString();
    } catch (const db::ConnectionLost&) {
        return conexaoPerdida();
    } catch (const std::exception&) {
        return tecnica;
    }
}

// A lost connection and a commit in doubt speak for themselves: there is no connection to ask. They, a
// change another user overtook, data that could not be read in one snapshot and a snapshot that could not
// begin tell the user what to do in the user's language.
QString mensagemExibida(const std::exception& E, const QString& mensagem, const QString& tecnica)
{
    if (dynamic_cast<const db::ConnectionLost*>(&E))
        return conexaoPerdida();
    if (dynamic_cast<const db::RecordChanged*>(&E))
        return db::RecordChanged::text(idioma());
    if (dynamic_cast<const db::CommitInDoubt*>(&E))
        return db::CommitInDoubt::text(idioma());
    if (dynamic_cast<const db::SerializationFailure*>(&E))
        return db::SerializationFailure::text(idioma());
    if (dynamic_cast<const db::TransactionAlreadyOpen*>(&E))
        return db::TransactionAlreadyOpen::text(idioma());
    return mensagemDoBanco(mensagem, tecnica);
}

void zeraInconsistencias()
{
    executa(QStringLiteral("select pkg_inconsistencia_contabil.zera_inconsistencia()"));
    executa(QStringLiteral("delete from orven_fis.inconsistencia_contabilizacao"));
}

} // namespace

TF_Erro::TF_Erro(QWidget* owner)
    : ui::Form(owner)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Image1->setPixmap(fundo(size()));
    Image2->setPixmap(icone(Image2->width()));

    PopupMenu1 =
        ui::popupMenu(this, "PopupMenu1",
                      {
                          {Copiarinformaestcnicas1, "Copiarinformaestcnicas1", "Copiar informações técnicas"},
                          {Fechar1, "Fechar1", "Fechar"},
                      });
    Fechar1->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    // The menu belongs to the memo, but its shortcut works anywhere in the window.
    addActions(PopupMenu1->actions());

    connect(Memo1, &QWidget::customContextMenuRequested, PopupMenu1,
            [this](const QPoint& pos) { PopupMenu1->exec(Memo1->viewport()->mapToGlobal(pos)); });
    ui::connect(SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);
    ui::connect(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    ui::connect(Copiarinformaestcnicas1, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);
}

void TF_Erro::Translate(const std::exception& E)
{
    const QString mensagem = mensagemDo(E);
    if (mensagem.contains(marcaContabilizacao))
        return ProcessaInconsistencias();
    const QString tecnica = tecnicaDo(E);
    ExibeMensagem(mensagemExibida(E, mensagem, tecnica), tecnica);
}

void TF_Erro::ExibeMensagem(const QString& Mensagem, const QString& Tecnica)
{
    // The window is modal and showing already: an error raised meanwhile must not re-enter it.
    if (isVisible()) {
        ui::messageBox(Tecnica, windowTitle(), ui::MsgIcon::Error);
        return;
    }
    sMensagemTecnica = Tecnica;
    Memo1->setPlainText(Mensagem);
    showModal();
}

void TF_Erro::ProcessaInconsistencias()
{
    executa(QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia()"));
    try {
        ListaInconsistencias();
    } catch (...) {
        zeraInconsistencias();
        throw;
    }
    zeraInconsistencias();
}

void TF_Erro::ListaInconsistencias()
{
    const std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> janela(
        ui::create<TF_ProcessarContabilizacaoInconsistencia>(nullptr));
    janela->Q_Inconsistencia->close();
    janela->Q_Inconsistencia->open();
    if (!janela->Q_Inconsistencia->isEmpty())
        janela->showModal();
}

void TF_Erro::SpeedButton1Click()
{
    setModalResult(ui::mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(),
                             QString(), QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QApplication::clipboard()->setText(linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}
