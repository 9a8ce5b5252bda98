#pragma once

#include "ui/framework/ClassId.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QPointer>

// Gives an inner widget, built by a subclass for the object shown, the interface of a widget for
// an active object, so that factories can make, cache and reuse it. The wrapper draws nothing of
// its own; the inner widget fills it and answers its size questions. GUI thread only.
class GraphicsActiveObjectWrapper : public QGraphicsVortWidget, public virtual IGraphicsActiveObject
{
    Q_OBJECT

public:
    explicit GraphicsActiveObjectWrapper(QGraphicsItem* parent = nullptr);

    System::IActiveObjectPtr GetActiveObject() override { return object_; }
    // Nothing for the object already shown; otherwise BuildContent, then the new inner widget
    // becomes a themed child filling the wrapper.
    void SetActiveObject(const System::IActiveObjectPtr& object) override;
    QGraphicsWidget* GetWidget() override { return this; }
    QGraphicsWidget* Content() const { return content_; }

    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    // The inner widget's; 0 without one.
    QSizeF SizeHintForWidth(int width) const override;
    QSizeF SizeHintForHeight(int height) const override;

protected:
    // Builds (or keeps) the inner widget for `object` and answers the object to show, empty when
    // none. A subclass that replaces the inner widget gives the old one up with ReleaseContent.
    virtual System::IActiveObjectPtr BuildContent(const System::IActiveObjectPtr& object) = 0;
    // Hands the inner widget back (to its factory when it was made by one) or deletes it.
    void ReleaseContent();
    void SetContent(QGraphicsWidget* content) { content_ = content; }
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    System::IActiveObjectPtr object_;
    QPointer<QGraphicsWidget> content_;
};

// A wrapper that also answers as the widget interface I (a kind of IGraphicsActiveObject), so
// that a factory can hand it out for I's class id; the wrapper's operations answer I's.
template <class I>
class GraphicsAnyPanelWrapper : public GraphicsActiveObjectWrapper, public I
{
public:
    explicit GraphicsAnyPanelWrapper(QGraphicsItem* parent = nullptr) : GraphicsActiveObjectWrapper(parent) {}
};
