#pragma once

#include <QLineEdit>

class QToolButton;

namespace grid {

/// A line edit with a "..." button at its right; the button and F3 emit buttonClicked.
class ButtonEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ButtonEdit(QWidget* parent = nullptr);

    QToolButton* button() const { return button_; }
    void setButtonEnabled(bool enabled);

signals:
    void buttonClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* button_;
};

} // namespace grid
