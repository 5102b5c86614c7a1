#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "report/Component.h"

namespace report {

/// A horizontal strip of components, printed once per instance (page, group, row, ...). Its height is in
/// millimetres; a stretching band takes the height of what it prints (growing or shrinking), any other
/// band at least its own height.
class Band {
public:
    double height() const { return height_; }
    void setHeight(double mm) { height_ = mm; }
    bool stretch() const { return stretch_; }
    void setStretch(bool stretch) { stretch_ = stretch; }
    /// A hidden band prints nothing and takes no room; its before-print handler still runs.
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    /// Called once per band instance, before its components print.
    void setBeforePrint(Handler handler) { beforePrint_ = std::move(handler); }
    const Handler& beforePrint() const { return beforePrint_; }

    /// Adds a component of type T built from args; the band owns it.
    template <class T, class... Args>
    T& add(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        components_.push_back(std::move(component));
        return result;
    }
    /// Removes a component (e.g. a column that does not fit the page).
    void remove(const Component& component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The component with that name, or null.
    Component* component(const QString& name) const;
    /// A band with no height, no components and no handler is not printed at all.
    bool isEmpty() const { return height_ == 0 && components_.empty() && !beforePrint_; }

private:
    double height_ = 0;
    bool stretch_ = false;
    bool visible_ = true;
    Handler beforePrint_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// A group of rows that share the value of a field: a header before its first row, a footer after its
/// last one (printed while its last row is current).
class Group {
public:
    explicit Group(QString field)
        : field_(std::move(field))
    {}
    QString field() const { return field_; }
    /// Each new group after the first starts a new page. The break goes before the outermost header that
    /// starts on the same row, so an outer header is never left alone at the bottom of a page.
    bool newPage() const { return newPage_; }
    void setNewPage(bool newPage) { newPage_ = newPage; }
    /// The group moves to a new page when it does not fit the rest of the current one but fits a page.
    bool keepTogether() const { return keepTogether_; }
    void setKeepTogether(bool keep) { keepTogether_ = keep; }
    /// The header prints again (as first printed, without running its handlers) at the top of every
    /// later page the group runs onto.
    bool reprintHeader() const { return reprintHeader_; }
    void setReprintHeader(bool reprint) { reprintHeader_ = reprint; }
    Band& header() { return header_; }
    Band& footer() { return footer_; }

private:
    QString field_;
    bool newPage_ = false;
    bool keepTogether_ = false;
    bool reprintHeader_ = true;
    Band header_;
    Band footer_;
};

} // namespace report
