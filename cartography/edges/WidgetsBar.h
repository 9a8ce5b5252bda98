#pragma once

#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QList>
#include <QVarLengthArray>

#include <map>
#include <memory>

namespace Cartography {

// One edge's bar of map widgets: up to three groups (start, centre, end), each in descending
// priority, spaced by `spacing` and centred across the bar. The bar owns its widgets; a widget's
// change of visibility relays the bar out. GUI thread.
class WidgetsBar : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(int zBarPriority READ zBarPriority WRITE setZBarPriority)
public:
    struct Entry
    {
        QGraphicsVortWidget* widget;
        int id;
        int priority;
    };

    ~WidgetsBar() override;

    virtual void Relayout() = 0;
    virtual bool IsAlignmentSupported(Qt::Alignment alignment) const = 0;
    // The group a supported alignment falls into.
    virtual Qt::Alignment NormalizeAlignment(Qt::Alignment alignment) const = 0;

    // Adopts the widget; `alignment` receives the group it joined.
    void AddWidget(QGraphicsVortWidget* widget, int id, Qt::Alignment& alignment, int priority);
    // True when the bar held the id.
    bool DeleteWidget(int id);
    bool RelayoutWidget(int id);
    void DeleteAllWidgets();

    int spacing() const { return spacing_; }
    // A negative spacing is stored as 0.
    void setSpacing(int spacing) { spacing_ = spacing < 0 ? 0 : spacing; }
    int zBarPriority() const { return zBarPriority_; }
    void setZBarPriority(int priority) { zBarPriority_ = priority; }

protected:
    WidgetsBar(QGraphicsItem* parent, const QString& name);
    // Lays out the visible widgets of the three groups along the bar (nothing while hidden).
    void RelayoutAlong(bool horizontal);

    bool event(QEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    // A visible widget of a group and the size it takes.
    struct Placed
    {
        QGraphicsVortWidget* widget;
        QSizeF size;
    };
    using Group = QVarLengthArray<Placed, 8>;
    // The group's visible widgets in order; a missing group is created empty.
    void CollectVisible(Qt::Alignment group, Group& out);
    struct Axis
    {
        qreal length;      // the bar's length
        qreal startMargin; // margins along the axis
        qreal endMargin;
        qreal crossStart;  // the margin before the groups across the bar
        int inner;         // the inner thickness
    };
    void LayoutGroups(const Axis& axis, Group groups[3], bool horizontal);

    std::map<int, QList<Entry*>> content_;
    int spacing_ = 0;
    int zBarPriority_ = 0;
};

// The top or bottom bar: groups left, centre, right.
class WidgetsBarHorizontal : public WidgetsBar
{
    Q_OBJECT
public:
    WidgetsBarHorizontal(QGraphicsItem* parent, const QString& name);
    void Relayout() override;
    bool IsAlignmentSupported(Qt::Alignment alignment) const override;
    Qt::Alignment NormalizeAlignment(Qt::Alignment alignment) const override;
};

// The left or right bar: groups top, centre, bottom.
class WidgetsBarVertical : public WidgetsBar
{
    Q_OBJECT
public:
    WidgetsBarVertical(QGraphicsItem* parent, const QString& name);
    void Relayout() override;
    bool IsAlignmentSupported(Qt::Alignment alignment) const override;
    Qt::Alignment NormalizeAlignment(Qt::Alignment alignment) const override;
};

} // namespace Cartography
