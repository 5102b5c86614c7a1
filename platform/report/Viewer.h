#pragma once

#include <QAbstractScrollArea>

#include "report/PageModel.h"

namespace report {

/// Shows a generated document one page at a time, with a grey margin ("dead space") around the page.
/// Page numbers are 1-based. The scroll bars are the widget's own (verticalScrollBar() and
/// horizontalScrollBar()); the helpers below cover what a preview window's keys need.
class Viewer : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class ZoomMode { PageWidth, WholePage, Percentage };

    explicit Viewer(QWidget* parent = nullptr);

    /// Shows a new document from its first page.
    void setDocument(Document document);
    const Document& document() const { return document_; }
    int pageCount() const { return document_.pageCount(); }
    /// The page shown, 1-based; 0 while there is no page.
    int currentPage() const { return currentPage_; }

    ZoomMode zoomMode() const { return zoomMode_; }
    void setZoomMode(ZoomMode mode);
    /// Sets a fixed zoom (100 is the page's real size) and the Percentage mode.
    void setZoomPercentage(int percent);
    /// The zoom in effect, in percent, whatever the mode.
    double zoomPercentage() const;
    /// Grey room around the page, in pixels.
    void setDeadSpace(int pixels);
    QString statusText() const { return status_; }

    bool atTop() const;
    bool atBottom() const;
    void scrollToTop();
    void scrollToBottom();
    /// Scrolls by whole steps of the scroll bars' own single step (negative: up or left).
    void scrollSteps(int horizontal, int vertical);

public slots:
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    /// Goes to a page; a number out of range goes to the nearest page.
    void gotoPage(int page);
    /// Prints the document through the printer device (print dialog or the print-to-file path). A failed
    /// print throws and leaves the status "Impressão não concluída".
    void print();

signals:
    void pageChanged(int page);
    void statusChanged(const QString& status);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double pixelsPerMm() const;
    QSize pagePixels() const;
    void updateScrollBars();
    void setStatus(const QString& status);

    Document document_;
    int currentPage_ = 0;
    ZoomMode zoomMode_ = ZoomMode::PageWidth;
    int percent_ = 100;
    int deadSpace_ = 30;
    QString status_;
};

} // namespace report
