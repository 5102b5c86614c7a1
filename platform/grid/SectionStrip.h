#pragma once

#include <functional>

#include <QList>
#include <QWidget>

class QTableView;

namespace grid {

/// A row of texts drawn in line with a table view's columns, above or below it: the bands of a banded
/// view (one text over several columns) and the footer summaries (one text under one column). It follows
/// the columns as they are resized, moved and scrolled.
class SectionStrip : public QWidget {
    Q_OBJECT
public:
    /// A text over the logical columns first..last (only the visible ones count).
    struct Span {
        int first;
        int last;
        QString text;
        Qt::Alignment alignment;
    };

    SectionStrip(QTableView& view, QWidget* parent);

    /// Where the spans come from; asked at each paint.
    std::function<QList<Span>()> spans;
    /// A span's painted rectangle; empty when none of its columns shows.
    QRect spanRect(const Span& span) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView& view_;
};

} // namespace grid
