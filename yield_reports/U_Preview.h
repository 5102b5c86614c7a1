#pragma once

#include "ui/Form.h"
#include "ui_U_Preview.h"

class QAction;
class QKeyEvent;
class QMenu;

namespace report {
class Report;
}

/// The report preview: the pages of a report one at a time, with page buttons, a page-number field, a zoom
/// list and printing. The pages are generated once per showing, right after the window is shown (a
/// generation error is shown once and leaves the window open, empty).
///
/// Keys in the page-number field NumEdit1: Enter goes to the typed page (out of range: the nearest page);
/// Page Down at the end of the page turns to the top of the next page, elsewhere it scrolls ten steps
/// down, and Page Up the same upwards (a page that fits the window turns at once); Ctrl+Home and Ctrl+End
/// go to the first and the last page, Home and End (with any other modifiers) scroll to the top and the
/// end; the arrows scroll one step. Window keys: Ctrl+P prints, Ctrl+G goes to the page-number field,
/// Ctrl+Z to the zoom list, Esc closes.
class TF_Preview : public ui::Form, public Ui::TF_Preview {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* owner = nullptr);

    /// Shows Report's pages modally and returns when the window closes. The caller keeps the report and
    /// its data (which must stay open while the window shows) and releases the window afterwards.
    void Execute(report::Report& Report);

    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;

    void FormShow();
    /// Generates the pages, once per showing.
    void GeraPaginas();
    void B_SairClick();
    void B_ImprimeClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void ppViewer1PageChange(int page);
    void ppViewer1StatusChange(const QString& status);
    void NumEdit1Exit();
    /// Returns whether the key was one of the field's own (and so consumed).
    bool NumEdit1KeyDown(const QKeyEvent& key);
    void ComboBoxZoomChange(int index);
    void Imprime1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    void Sair1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void turnPage(bool forward);
    bool isMenuShortcut(const QKeyEvent& key) const;

    report::Report* Report_ = nullptr;
    bool Executed = false;
};
