#pragma once

#include <functional>
#include <vector>

#include <QDateTime>
#include <QRectF>
#include <QString>

#include "report/Font.h"
#include "report/PageModel.h"

namespace report {

class Pipeline;

/// A handler that the report calls while printing (band before-print, component on-print).
using Handler = std::function<void()>;

/// What a component may read while it prints.
struct RenderContext {
    /// The pipeline of the report that is printing the band (null for a report without data).
    const Pipeline* pipeline = nullptr;
    QDateTime printDateTime;
};

/// A printable item of a band. Geometry is in millimetres relative to the band's top-left corner.
class Component {
public:
    explicit Component(QString name = {});
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    QString name() const { return name_; }
    QRectF geometry() const { return geometry_; }
    void setGeometry(const QRectF& mm) { geometry_ = mm; }
    /// Handlers may hide or show a component before its band prints.
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    /// Called once each time the component prints (after its band's before-print), while it may still
    /// change its text or visibility.
    void setOnPrint(Handler handler) { onPrint_ = std::move(handler); }
    const Handler& onPrint() const { return onPrint_; }

    /// Appends the component's items (band coordinates) and returns the lowest point it took.
    virtual double render(const RenderContext& context, std::vector<PageItem>& out) const = 0;

private:
    QString name_;
    QRectF geometry_;
    bool visible_ = true;
    Handler onPrint_;
};

/// A component that prints text: single line by default, clipped to its box; word wrap breaks it into
/// lines, stretch lets the box grow downwards with them; auto size makes the box as wide as the text
/// (keeping the right edge for right-aligned text, the centre for centred text).
class TextComponent : public Component {
public:
    using Component::Component;

    Font font() const { return font_; }
    void setFont(const Font& font) { font_ = font; }
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment) { alignment_ = alignment; }
    QColor color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap) { wordWrap_ = wrap; }
    bool stretch() const { return stretch_; }
    void setStretch(bool stretch) { stretch_ = stretch; }
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize) { autoSize_ = autoSize; }

    /// The text that prints now.
    virtual QString text(const RenderContext& context) const = 0;
    double render(const RenderContext& context, std::vector<PageItem>& out) const override;

protected:
    /// Appends the lines of text; page-dependent texts mark their runs with pageFields.
    double renderText(const QString& text, bool pageFields, std::vector<PageItem>& out) const;

private:
    Font font_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    QColor color_ = Qt::black;
    bool wordWrap_ = false;
    bool stretch_ = false;
    bool autoSize_ = false;
};

} // namespace report
