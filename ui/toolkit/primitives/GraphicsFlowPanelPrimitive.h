#pragma once

#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QPointer>
#include <QVector>

// Places its items left to right and wraps them onto new lines like words; the gaps between
// neighbours on a line can show a themed background. The panel is each item's parent; items
// that go back to their factory are handed back detached when the panel is destroyed. Items
// are laid out on resize, on showing or hiding and after ApplyTheme. GUI thread.
class GraphicsFlowPanelPrimitive : public QGraphicsVortWidget
{
    Q_OBJECT
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(QString spacingBackgroundName READ spacingBackgroundName WRITE setSpacingBackgroundName)

public:
    explicit GraphicsFlowPanelPrimitive(const QString& objectName, QGraphicsItem* parent = nullptr,
                                        Qt::WindowFlags flags = {});
    explicit GraphicsFlowPanelPrimitive(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = {});
    ~GraphicsFlowPanelPrimitive() override;

    virtual QString spacingBackgroundName() const { return spacingBackgroundName_; }
    // Looked up again at the next paint; no repaint.
    virtual void setSpacingBackgroundName(const QString& name);
    virtual int spacing() const { return spacing_; }
    virtual void setSpacing(int spacing);
    virtual void AddItem(QGraphicsVortWidget* item) { InsertItem(-1, item); }
    // An index outside the list appends. No layout.
    virtual void InsertItem(int index, QGraphicsVortWidget* item);

    void SetFlags(int flags) override;
    void SetFlag(int mask, bool on) override;
    QSizeF SizeHintForWidth(int width) const override;
    // The width answered is -1: the lines are as long as the panel may be.
    QSizeF SizeHintForHeight(int height) const override;
    void ApplyTheme() override;
    using QGraphicsVortWidget::ApplyTheme;
    void UpdateLayout();
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The horizontal gaps of the last layout, in panel coordinates.
    const QVector<QRectF>& Gaps() const { return gaps_; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    QSizeF ItemSizeForWidth(QGraphicsVortWidget* item, int available) const;
    // Measures the items in the rectangle (only x, y and width count) and, given `placed`,
    // sets their geometry and fills it with the gaps; returns the width given and the height used.
    QSizeF LayoutItems(const QRectF& rect, QVector<QRectF>* placed) const;

    QString spacingBackgroundName_;
    QSharedPointer<GraphicsBackground> spacingBackground_;
    bool backgroundLookedUp_ = false;
    QVector<QRectF> gaps_;
    QVector<QPointer<QGraphicsVortWidget>> items_;
    int spacing_ = 8;
};
