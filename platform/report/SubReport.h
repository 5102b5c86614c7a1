#pragma once

#include "report/Component.h"
#include "report/Report.h"

namespace report {

/// A child report printed inside a band at the sub-report's place, as wide as the sub-report and as tall as
/// its rows make it (across pages if need be). What follows in the band moves down by the room it takes.
/// Several sub-reports may share one place: only the visible ones take room, stacked in order.
class SubReport : public Component {
public:
    using Component::Component;
    /// The child report (its pipeline, groups, detail, title and summary).
    Report& report() { return report_; }
    /// Sub-reports are printed by the generator, not drawn as items.
    double render(const RenderContext&, std::vector<PageItem>&) const override { return geometry().top(); }

private:
    Report report_;
};

} // namespace report
