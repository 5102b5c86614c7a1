#pragma once

#include <functional>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// Runs `answer` on the next modal window that opens (a message box, a modal form), from the event
// loop that window runs, once the window is active (so that focus checks hold on a busy machine; after
// a second it answers anyway); gives up after five seconds.
inline void answerNextModal(std::function<void(QWidget*)> answer)
{
    QWidget* before = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before && (modal->isActiveWindow() || *waited > 100)) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        } else if (++*waited > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// Presses the message box button whose text is `button` (the first one when empty), after recording the
// box's text in `text`.
inline void answerMessageBox(QString* text, const QString& button)
{
    answerNextModal([=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return;
        if (text)
            *text = box->text();
        for (QAbstractButton* b : box->buttons()) {
            if (button.isEmpty() || b->text() == button) {
                b->click();
                return;
            }
        }
    });
}
