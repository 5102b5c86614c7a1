#pragma once

#include <memory>
#include <vector>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include "report/Band.h"
#include "report/PageModel.h"

namespace report {

class Pipeline;

/// Paper, orientation and margins (millimetres).
struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};

    /// Page size as printed (landscape swaps the sides).
    QSizeF pageSize() const;
    /// Width between the margins.
    double printableWidth() const { return pageSize().width() - margins.left() - margins.right(); }
};

/// A band report over a pipeline: title (once, first page), page header and footer (every page), column
/// header (every page, under the page header), groups (outer first) with headers and footers, detail (one
/// per row), summary (once, at the end). A report used as a sub-report prints its title, groups, detail and
/// summary inside its parent's band; its page bands are not used.
class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    /// The rows of the detail band; the report does not own or open it. Without one the report prints its
    /// title, summary and page bands only.
    void setPipeline(Pipeline* pipeline) { pipeline_ = pipeline; }
    Pipeline* pipeline() const { return pipeline_; }
    PageSetup& pageSetup() { return pageSetup_; }
    const PageSetup& pageSetup() const { return pageSetup_; }
    /// The document title (print job and PDF title).
    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    /// Called once at the start of each run of the report (for a sub-report: each time it prints).
    void setBeforePrint(Handler handler) { beforePrint_ = std::move(handler); }
    const Handler& beforePrint() const { return beforePrint_; }

    Band& titleBand() { return titleBand_; }
    Band& pageHeader() { return pageHeader_; }
    Band& columnHeader() { return columnHeader_; }
    Band& detail() { return detail_; }
    Band& summary() { return summary_; }
    Band& pageFooter() { return pageFooter_; }
    /// Adds a group inside the groups added before it.
    Group& addGroup(const QString& field);
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }
    /// Every band of the report in printing order of kind (not those of its sub-reports).
    std::vector<Band*> bands();

    /// Runs the report once over its pipeline and returns its pages. Handlers run once per printed band
    /// instance; what they throw leaves generate() unchanged. Needs a QGuiApplication (text is measured
    /// with the installed fonts).
    Document generate();

private:
    Pipeline* pipeline_ = nullptr;
    PageSetup pageSetup_;
    QString title_;
    Handler beforePrint_;
    Band titleBand_;
    Band pageHeader_;
    Band columnHeader_;
    Band detail_;
    Band summary_;
    Band pageFooter_;
    std::vector<std::unique_ptr<Group>> groups_;
};

} // namespace report
