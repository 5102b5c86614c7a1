#pragma once

#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

/// Answers the message boxes that open while it lives, one after the other: it records each box and
/// presses the button whose text is next in `buttons` (the first button once the list is used up; a box
/// without the button asked for is a failure, and its first button closes it).
class MessageAnswers {
public:
    struct Shown {
        QString caption;
        QString text;
        QMessageBox::Icon icon;
    };

    explicit MessageAnswers(QStringList buttons = {})
        : buttons_(std::move(buttons))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }

    std::vector<Shown> shown;

private:
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == last_)
            return;
        last_ = box;
        shown.push_back({box->windowTitle(), box->text(), box->icon()});
        const QString answer = buttons_.isEmpty() ? QString() : buttons_.takeFirst();
        for (QAbstractButton* button : box->buttons()) {
            if (answer.isEmpty() || button->text() == answer) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << answer.toStdString() << " in: " << box->text().toStdString();
        box->buttons().constFirst()->click();
    }

    QStringList buttons_;
    QTimer timer_;
    QPointer<QMessageBox> last_;
};
