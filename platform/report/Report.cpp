/*
 * Holds the parts of a band report that need code: paper size, groups and band order. generate()
 * leaves the run to a new Generator each time.
 */
#include "report/Report.h"

#include "report/Generator.h"

namespace report {

QSizeF PageSetup::pageSize() const
{
    const QSizeF size = QPageSize(paper).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

Report::Report() = default;

Report::~Report() = default;

Group& Report::addGroup(const QString& field)
{
    // Groups are held by pointer, so returned references survive later additions.
    groups_.push_back(std::make_unique<Group>(field));
    return *groups_.back();
}

std::vector<Band*> Report::bands()
{
    std::vector<Band*> result{&titleBand_, &pageHeader_, &columnHeader_};
    for (const auto& group : groups_)
        result.push_back(&group->header());
    result.push_back(&detail_);
    // Footers close inside out: groups A, B give headers A, B and footers B, A.
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it)
        result.push_back(&(*it)->footer());
    result.insert(result.end(), {&summary_, &pageFooter_});
    return result;
}

Document Report::generate()
{
    return Generator(*this).run();
}

} // namespace report
