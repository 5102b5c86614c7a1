#pragma once

#include <memory>
#include <vector>

#include "report/Component.h"
#include "report/PageModel.h"

namespace report {

class Band;
class DBCalc;
class Report;

/// Runs a report once: walks its rows, fires each band's handlers once per printed instance, and lays the
/// printed bands out on pages. Bands are rendered first and placed afterwards, so a band that moves to the
/// next page (or a group kept together) is never printed twice.
class Generator {
public:
    explicit Generator(Report& report);
    Document run();

private:
    /// A rendered band (items relative to its top-left) or a marker for the page layout.
    struct Block {
        enum class Kind { Band, PageBreak, GroupOpen, GroupClose, KeepStart, KeepEnd };
        Kind kind = Kind::Band;
        double height = 0;
        std::vector<PageItem> items;
        /// GroupOpen: the header to print again on later pages, or null.
        std::shared_ptr<const Block> header;
    };

    static Block marker(Block::Kind kind);
    static Block spacer(double height);

    // Walking the rows.
    void runReport(Report& report, double left);
    void openGroups(Report& report, std::size_t from, bool breakPage, std::vector<QVariant>& keys,
                    const std::vector<DBCalc*>& calcs, double left);
    void closeGroups(Report& report, std::size_t from, double left);
    std::shared_ptr<const Block> printBand(Band& band, Report& report, double left);
    bool prepareBand(Band& band);
    Block renderPart(const std::vector<Component*>& components, const RenderContext& context, double top,
                     double designHeight, bool stretch);
    RenderContext contextOf(const Report& report) const;

    // Laying out pages.
    void dispatch(Block block);
    void flushKept();
    /// Whether the block fits between the current position and the bottom of the page body.
    bool fits(const Block& block) const;
    /// Puts the block on the current page, or on a new one when it does not fit; throws ReportError when it
    /// does not fit an empty page either.
    void place(const Block& block);
    void putBlock(const Block& block, double top);
    void startPage();
    void finishPage();
    Block renderPageBand(Band& band);
    double freshBodyHeight();
    void fillPageFields();

    Report& report_;
    QDateTime printDateTime_;
    Document document_;
    bool pageOpen_ = false;
    bool pageHasBody_ = false;
    double y_ = 0;
    double bodyBottom_ = 0;
    std::vector<std::shared_ptr<const Block>> openGroups_;
    int keepDepth_ = 0;
    std::vector<Block> kept_;
};

} // namespace report
