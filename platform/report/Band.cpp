/*
 * Removes a band's components by address, which also destroys them, and finds them by name.
 */
#include "report/Band.h"

#include <algorithm>

namespace report {

void Band::remove(const Component& component)
{
    std::erase_if(components_, [&](const auto& c) { return c.get() == &component; });
}

Component* Band::component(const QString& name) const
{
    // With duplicate names the component added first wins.
    const auto it = std::find_if(components_.begin(), components_.end(),
                                 [&](const auto& c) { return c->name() == name; });
    return it == components_.end() ? nullptr : it->get();
}

} // namespace report
