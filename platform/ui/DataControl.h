#pragma once

#include "ui/Focus.h"

namespace ui {

/// A control bound to a field of a dataset. The exit veto (Focus.h) calls writeField() when the focus
/// leaves the control, before its exit handler. Until it names a field of a data source it behaves as the
/// plain control it is built on (FieldLink::isBound).
class DataControl {
public:
    DataControl() { watchFocus(); }
    virtual ~DataControl() = default;

    /// Writes the value shown to the field when it was changed by the user; throws when the field refuses
    /// it (the focus then stays on the control).
    virtual void writeField() = 0;
};

} // namespace ui
