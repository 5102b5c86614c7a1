/*
 * Walks a report's rows and turns its bands into positioned items on pages. runReport drives the
 * groups and hands bands to printBand, which renders them into blocks; sub-reports re-enter
 * runReport on the same Generator and share its pages. Blocks and layout markers all pass through
 * dispatch, which places them at once or holds them while a kept group is open. The order of
 * markers matters: group headers and footers must be dispatched at the right side of GroupOpen and
 * GroupClose for reprinting to work. Page numbers are filled in last, when the page count is
 * known.
 */
#include "report/Generator.h"

#include <algorithm>

#include "i18n/ProcessLanguage.h"
#include "i18n/Translator.h"
#include "report/Pipeline.h"
#include "report/Report.h"
#include "report/ReportError.h"
#include "report/SubReport.h"
#include "report/TextComponents.h"

namespace report {

namespace {

// Rounding slack when a band fills a page to the last hundredth of a millimetre.
constexpr double epsilon = 1e-6;

std::vector<DBCalc*> calcsOf(Report& report)
{
    std::vector<DBCalc*> calcs;
    for (Band* band : report.bands())
        for (const auto& component : band->components())
            if (auto* calc = dynamic_cast<DBCalc*>(component.get()))
                calcs.push_back(calc);
    return calcs;
}

// Gives the index of the outermost group whose field differs from its stored key, or groups.size()
// when none does. With keys {A, x}, a row {B, x} gives 0, {A, y} gives 1 and {A, x} gives 2.
// Groups inside the changed one break with it, even if their own value stayed the same.
std::size_t changedLevel(const Report& report, const std::vector<QVariant>& keys, const Pipeline& pipeline)
{
    const auto& groups = report.groups();
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (pipeline.value(groups[i]->field()) != keys[i])
            return i;
    return groups.size();
}

} // namespace

Generator::Block Generator::marker(Block::Kind kind)
{
    Block block;
    block.kind = kind;
    return block;
}

Generator::Block Generator::spacer(double height)
{
    Block block;
    block.height = height;
    return block;
}

Generator::Generator(Report& report)
    : report_(report)
    , printDateTime_(QDateTime::currentDateTime())
{}

Document Generator::run()
{
    document_.title = report_.title();
    document_.pageSize = report_.pageSetup().pageSize();
    document_.orientation = report_.pageSetup().orientation;
    runReport(report_, 0);
    // A report that placed nothing still yields one page with its page bands.
    if (document_.pages.empty())
        startPage();
    if (pageOpen_)
        finishPage();
    fillPageFields();
    // The document is moved out, so a Generator serves a single run.
    return std::move(document_);
}

RenderContext Generator::contextOf(const Report& report) const
{
    return RenderContext{report.pipeline(), printDateTime_};
}

void Generator::runReport(Report& report, double left)
{
    // The handler runs before the rows are rewound and the bands are read, so its changes take
    // effect in this run. For a sub-report it fires again on each printing of the band that holds
    // it.
    if (report.beforePrint())
        report.beforePrint()();
    const std::vector<DBCalc*> calcs = calcsOf(report);
    // A sub-report runs many times over the same calc objects; without this, totals would carry
    // over from its previous run.
    for (DBCalc* calc : calcs)
        calc->reset();
    printBand(report.titleBand(), report, left);

    if (Pipeline* pipeline = report.pipeline()) {
        const std::size_t groupCount = report.groups().size();
        std::vector<QVariant> keys(groupCount);
        // Level 0 opens all groups for the first row. Later it holds the level that the last step
        // found, so the same groups that closed are opened again.
        std::size_t breakLevel = 0;
        bool firstRow = true;
        for (pipeline->first(); !pipeline->eof(); firstRow = false) {
            openGroups(report, breakLevel, !firstRow, keys, calcs, left);
            // Comes after openGroups has reset the group totals and before the detail prints, so a
            // running total in the detail includes the current row.
            for (DBCalc* calc : calcs)
                calc->accumulate(*pipeline);
            printBand(report.detail(), report, left);
            pipeline->next();
            // The end of the rows closes all groups, hence level 0.
            breakLevel = pipeline->eof() ? 0 : changedLevel(report, keys, *pipeline);
            // No group changed. A report without groups also leaves here on its last row, since
            // both values are then 0.
            if (breakLevel == groupCount)
                continue;
            // Footers print while the group's last row is current.
            const bool more = !pipeline->eof();
            // The look-ahead already stands on the next group's row, so step back for the footers
            // and forward again afterwards. At the end no step back is made.
            if (more)
                pipeline->prior();
            closeGroups(report, breakLevel, left);
            if (more)
                pipeline->next();
        }
    }
    printBand(report.summary(), report, left);
}

void Generator::openGroups(Report& report, std::size_t from, bool breakPage, std::vector<QVariant>& keys,
                           const std::vector<DBCalc*>& calcs, double left)
{
    const auto& groups = report.groups();
    // A new page asked for by an inner group goes before the outermost header that starts here.
    if (breakPage &&
        std::any_of(groups.begin() + from, groups.end(), [](const auto& g) { return g->newPage(); }))
        dispatch(marker(Block::Kind::PageBreak));
    for (std::size_t i = from; i < groups.size(); ++i) {
        Group& group = *groups[i];
        // Only the groups that open get a new key; those outside from still hold a matching one.
        keys[i] = report.pipeline()->value(group.field());
        for (DBCalc* calc : calcs)
            if (calc->resetGroup() == &group)
                calc->reset();
        // KeepStart precedes the header and KeepEnd follows the footer, so both are held together
        // with the rows between them.
        if (group.keepTogether())
            dispatch(marker(Block::Kind::KeepStart));
        auto header = printBand(group.header(), report, left);
        // Dispatched after the header has printed; the other way round, a page started by the
        // header would carry it twice. Without reprintHeader the entry holds null but is still
        // pushed, so that GroupClose has something to pop.
        Block open = marker(Block::Kind::GroupOpen);
        if (group.reprintHeader())
            open.header = std::move(header);
        dispatch(std::move(open));
    }
}

void Generator::closeGroups(Report& report, std::size_t from, double left)
{
    const auto& groups = report.groups();
    // Innermost first, the reverse of opening. The unsigned index is tested before it is
    // decremented, so the loop also stops correctly at 0.
    for (std::size_t i = groups.size(); i-- > from;) {
        printBand(groups[i]->footer(), report, left);
        // Follows the footer, so a footer that moves to a new page still gets the group's
        // reprinted header above it.
        dispatch(marker(Block::Kind::GroupClose));
        if (groups[i]->keepTogether())
            dispatch(marker(Block::Kind::KeepEnd));
    }
}

bool Generator::prepareBand(Band& band)
{
    if (band.isEmpty())
        return false;
    // Visibility is read after the handler, which may therefore show or hide the band for this
    // instance. An empty band does not fire its handler.
    if (band.beforePrint())
        band.beforePrint()();
    return band.isVisible();
}

// Renders components and shifts their items so that top becomes 0. Without stretch, designHeight
// is a minimum: for a design of 10 mm, content ending at 6 gives 10 and content ending at 14 gives
// 14. With stretch the content alone decides, giving 6 and 14.
Generator::Block Generator::renderPart(const std::vector<Component*>& components,
                                       const RenderContext& context, double top, double designHeight,
                                       bool stretch)
{
    Block block;
    double bottom = 0;
    for (Component* component : components) {
        if (!component->isVisible())
            continue;
        if (component->onPrint())
            component->onPrint()();
        // Tested again because onPrint may have hidden the component. One that was hidden
        // beforehand never reaches its handler.
        if (component->isVisible())
            bottom = std::max(bottom, component->render(context, block.items) - top);
    }
    for (PageItem& item : block.items)
        translate(item, QPointF(0, -top));
    block.height = stretch ? bottom : std::max(designHeight, bottom);
    return block;
}

// Prints a band in up to three steps: the components above the first sub-report, the sub-reports,
// then the remaining components. Returns the first part for reprinting as a group header, or null
// when the band does not print.
std::shared_ptr<const Generator::Block> Generator::printBand(Band& band, Report& report, double left)
{
    if (!prepareBand(band))
        return nullptr;
    const RenderContext context = contextOf(report);
    std::vector<SubReport*> subReports;
    for (const auto& component : band.components())
        if (auto* sub = dynamic_cast<SubReport*>(component.get()); sub && sub->isVisible())
            subReports.push_back(sub);
    std::sort(subReports.begin(), subReports.end(),
              [](auto* a, auto* b) { return a->geometry().top() < b->geometry().top(); });

    // Without sub-reports the limit lies far below the band, so every component counts as above
    // and the part keeps the full band height.
    const double subTop = subReports.empty() ? band.height() + 1e9 : subReports.front()->geometry().top();
    double subBottom = 0;
    std::vector<Component*> above;
    std::vector<Component*> below;
    for (const auto& component : band.components()) {
        if (dynamic_cast<SubReport*>(component.get()))
            continue;
        (component->geometry().top() < subTop ? above : below).push_back(component.get());
    }
    for (SubReport* sub : subReports)
        subBottom = std::max(subBottom, sub->geometry().bottom());

    Block first = renderPart(above, context, 0, std::min(subTop, band.height()), band.stretch());
    for (PageItem& item : first.items)
        translate(item, QPointF(left, 0));
    auto firstCopy = std::make_shared<const Block>(first);
    dispatch(std::move(first));
    if (subReports.empty())
        return firstCopy;

    // Visible sub-reports stack in their order, keeping the design's gaps between them.
    double previousBottom = subTop;
    for (SubReport* sub : subReports) {
        // Sub-reports designed at 10 to 20 mm and 25 to 40 mm get a 5 mm spacer between them,
        // whatever height the first one really took. Overlapping ones give 0.
        const double gap = std::max(0.0, sub->geometry().top() - previousBottom);
        if (gap > 0)
            dispatch(spacer(gap));
        // The offset accumulates through nested sub-reports; the page margin is added later, in
        // putBlock.
        runReport(sub->report(), left + sub->geometry().left());
        previousBottom = sub->geometry().bottom();
    }
    // A component beside the sub-reports starts above their lower edge. With subBottom at 20 and a
    // component at 15, the part begins at 15, so no item gets a negative offset.
    double belowTop = subBottom;
    for (Component* component : below)
        belowTop = std::min(belowTop, component->geometry().top());
    Block rest =
        renderPart(below, context, belowTop, std::max(0.0, band.height() - subBottom), band.stretch());
    for (PageItem& item : rest.items)
        translate(item, QPointF(left, 0));
    dispatch(std::move(rest));
    return firstCopy;
}

// Entry point of the page layout. While a kept group is open, blocks are only stored, and neither
// the page nor the group stack changes until flushKept replays them.
void Generator::dispatch(Block block)
{
    using Kind = Block::Kind;
    if (keepDepth_ > 0) {
        if (block.kind == Kind::KeepStart)
            ++keepDepth_;
        // Only the outermost KeepEnd brings the depth to 0 and flushes. Inner pairs are stored
        // along with their bands.
        if (block.kind == Kind::KeepEnd && --keepDepth_ == 0)
            flushKept();
        else
            kept_.push_back(std::move(block));
        return;
    }
    switch (block.kind) {
    case Kind::Band:
        place(block);
        break;
    case Kind::PageBreak:
        // A break on a page with no body is dropped, so it cannot leave a blank page. The next
        // band placed opens the new page.
        if (pageOpen_ && pageHasBody_)
            finishPage();
        break;
    case Kind::GroupOpen:
        openGroups_.push_back(block.header);
        break;
    case Kind::GroupClose:
        openGroups_.pop_back();
        break;
    case Kind::KeepStart:
        keepDepth_ = 1;
        break;
    case Kind::KeepEnd:
        break;
    }
}

// Decides whether the held blocks move to a new page, then replays them through dispatch. Inner
// KeepStart markers start holding again during the replay, so each nested group gets its own
// decision.
void Generator::flushKept()
{
    // Emptied before the replay, which may fill kept_ again.
    std::vector<Block> blocks = std::move(kept_);
    kept_.clear();
    double height = 0;
    for (const Block& block : blocks) {
        // Bands after a forced break land on another page anyway and must not count here.
        if (block.kind == Block::Kind::PageBreak)
            break;
        if (block.kind == Block::Kind::Band)
            height += block.height;
    }
    // A group taller than a fresh body would be split in either case, so it starts where it is.
    if (pageOpen_ && pageHasBody_ && y_ + height > bodyBottom_ + epsilon && height <= freshBodyHeight())
        finishPage();
    for (Block& block : blocks)
        dispatch(std::move(block));
}

bool Generator::fits(const Block& block) const
{
    return y_ + block.height <= bodyBottom_ + epsilon;
}

void Generator::place(const Block& block)
{
    if (!pageOpen_)
        startPage();
    // A page with only headers is not closed, since the next one would offer the same room.
    if (pageHasBody_ && !fits(block)) {
        finishPage();
        startPage();
    }
    // Placed anyway, it would print below the paper, and so would every band after it.
    if (!fits(block))
        throw ReportError(
            i18n::inProcessLanguage(
                {QStringLiteral("Uma faixa do relatório (%1 mm) não cabe numa página vazia, onde restam "
                                "%2 mm abaixo do cabeçalho: o relatório não pode ser impresso."),
                 QStringLiteral("Una banda del informe (%1 mm) no cabe en una página vacía, donde quedan "
                                "%2 mm debajo del encabezado: el informe no se puede imprimir."),
                 QStringLiteral("A band of the report (%1 mm) does not fit an empty page, which has %2 mm "
                                "left below its header: the report cannot be printed.")})
                .arg(qRound(block.height))
                .arg(qRound(std::max(0.0, bodyBottom_ - y_))));
    putBlock(block, y_);
    y_ += block.height;
    pageHasBody_ = true;
}

void Generator::putBlock(const Block& block, double top)
{
    std::vector<PageItem>& items = document_.pages.back().items;
    const QPointF offset(report_.pageSetup().margins.left(), top);
    // Items are copied and the block stays untouched, so a group header can be put on many pages.
    for (const PageItem& item : block.items) {
        items.push_back(item);
        translate(items.back(), offset);
    }
}

Generator::Block Generator::renderPageBand(Band& band)
{
    if (!prepareBand(band))
        return Block{};
    std::vector<Component*> components;
    for (const auto& component : band.components())
        components.push_back(component.get());
    // Page bands use the outer report's pipeline, even when a sub-report's band caused the page
    // change.
    return renderPart(components, contextOf(report_), 0, band.height(), band.stretch());
}

// Works from design heights and renders nothing, so no page band handler fires for a mere
// estimate.
double Generator::freshBodyHeight()
{
    const PageSetup& setup = report_.pageSetup();
    return setup.pageSize().height() - setup.margins.top() - setup.margins.bottom() -
           report_.pageFooter().height() - report_.pageHeader().height() - report_.columnHeader().height();
}

void Generator::startPage()
{
    const PageSetup& setup = report_.pageSetup();
    document_.pages.emplace_back();
    pageOpen_ = true;
    // Headers do not count as body; place and the page break marker rely on this.
    pageHasBody_ = false;
    y_ = setup.margins.top();
    // Room for the footer is reserved up front, because it is rendered only when the page closes.
    bodyBottom_ = setup.pageSize().height() - setup.margins.bottom() - report_.pageFooter().height();
    for (Band* band : {&report_.pageHeader(), &report_.columnHeader()}) {
        const Block block = renderPageBand(*band);
        putBlock(block, y_);
        y_ += block.height;
    }
    // The stack runs from the outermost group inwards, so headers reappear in their printed order.
    for (const auto& header : openGroups_)
        if (header) {
            putBlock(*header, y_);
            y_ += header->height;
        }
}

void Generator::finishPage()
{
    const Block footer = renderPageBand(report_.pageFooter());
    const PageSetup& setup = report_.pageSetup();
    // Positioned from its rendered height so that its lower edge meets the margin: on a 297 mm
    // page with a 10 mm margin, an 8 mm footer starts at 279.
    putBlock(footer, setup.pageSize().height() - setup.margins.bottom() - footer.height);
    pageOpen_ = false;
}

void Generator::fillPageFields()
{
    const QString count = QString::number(document_.pageCount());
    for (int i = 0; i < document_.pageCount(); ++i)
        for (PageItem& item : document_.pages[i].items)
            if (auto* run = std::get_if<TextRun>(&item); run && run->pageFields) {
                // On page 3 of 12, "%1/%2" becomes "3/12". Only runs flagged pageFields are
                // touched, so a literal "%1" in other text stays.
                run->text.replace(QStringLiteral("%1"), QString::number(i + 1))
                    .replace(QStringLiteral("%2"), count);
                run->pageFields = false;
            }
}

} // namespace report
