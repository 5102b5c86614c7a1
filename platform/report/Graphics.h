#pragma once

#include <QImage>

#include "report/Component.h"

namespace report {

/// A line along one edge of its box.
class Line : public Component {
public:
    enum class Position { Top, Bottom, Left, Right };

    explicit Line(QString name = {}, Position position = Position::Top);
    void setPosition(Position position) { position_ = position; }
    void setWeight(double points) { weightPt_ = points; }
    double render(const RenderContext&, std::vector<PageItem>& out) const override;

private:
    Position position_;
    double weightPt_ = 0.75;
};

/// A frame or a filled rectangle.
class Shape : public Component {
public:
    using Component::Component;
    void setWeight(double points) { weightPt_ = points; }
    void setBrush(const QColor& brush) { brush_ = brush; }
    double render(const RenderContext&, std::vector<PageItem>& out) const override;

private:
    double weightPt_ = 0.75;
    QColor brush_;
};

/// A picture (BMP, PNG or JPEG): set directly, or read from a blob field of the current row. It is
/// stretched into its box, or centred in it keeping its proportions.
class Image : public Component {
public:
    using Component::Component;
    void setPicture(const QImage& picture) { picture_ = picture; }
    void setField(const QString& field) { field_ = field; }
    void setKeepAspectRatio(bool keep) { keepAspectRatio_ = keep; }
    double render(const RenderContext& context, std::vector<PageItem>& out) const override;

private:
    QImage picture_;
    QString field_;
    bool keepAspectRatio_ = false;
};

/// A printable check box: a square, crossed when checked (set directly, or from a field read as bool).
class CheckBox : public Component {
public:
    using Component::Component;
    void setChecked(bool checked) { checked_ = checked; }
    bool isChecked() const { return checked_; }
    void setField(const QString& field) { field_ = field; }
    double render(const RenderContext& context, std::vector<PageItem>& out) const override;

private:
    bool checked_ = false;
    QString field_;
};

} // namespace report
