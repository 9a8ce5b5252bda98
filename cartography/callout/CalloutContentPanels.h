#pragma once

#include "cartography/callout/ICalloutGraphicsActiveObject.h"
#include "ui/toolkit/buttons/DoubleLineTextPanelPrimitive.h"

namespace Cartography {

// A callout's content of two lines for one object, made by the map's graphics factory. Setting
// the object already shown changes nothing; an object the panel does not take (Accepts) is kept
// as none and shows nothing. GUI thread only.
class GraphicsCalloutTwoLinePanel : public DoubleLineTextPanelPrimitive, public ICalloutGraphicsActiveObject
{
    Q_OBJECT
public:
    explicit GraphicsCalloutTwoLinePanel(QGraphicsItem* parent = nullptr);

    System::IActiveObjectPtr GetActiveObject() override { return object_; }
    void SetActiveObject(const System::IActiveObjectPtr& object) override;
    QGraphicsWidget* GetWidget() override { return this; }

protected:
    virtual bool Accepts(const System::IActiveObject& object) const = 0;
    // Builds the two lines of the kept object (non-null): by default its caption over its
    // description, the description dropped when it repeats the caption.
    virtual void Describe(const System::IActiveObject& object, System::UIString& first,
                          System::UIString& second) const;
    // Whether both lines get an upper-case first letter.
    virtual bool SentenceCase() const { return true; }

private:
    System::IActiveObjectPtr object_;
};

// Any object without a panel of its own: its caption over its description, else its type name.
class GraphicsCalloutDefaultPanel : public GraphicsCalloutTwoLinePanel
{
    Q_OBJECT
public:
    explicit GraphicsCalloutDefaultPanel(QGraphicsItem* parent = nullptr);

protected:
    bool Accepts(const System::IActiveObject&) const override { return true; }
    void Describe(const System::IActiveObject& object, System::UIString& first,
                  System::UIString& second) const override;
};

// A landmark: its caption over its description.
class GraphicsCalloutLandmarkPanel : public GraphicsCalloutTwoLinePanel
{
    Q_OBJECT
public:
    explicit GraphicsCalloutLandmarkPanel(QGraphicsItem* parent = nullptr);

protected:
    bool Accepts(const System::IActiveObject& object) const override;
};

// A parking: its caption over its description.
class GraphicsCalloutParkingPanel : public GraphicsCalloutTwoLinePanel
{
    Q_OBJECT
public:
    explicit GraphicsCalloutParkingPanel(QGraphicsItem* parent = nullptr);

protected:
    bool Accepts(const System::IActiveObject& object) const override;
};

// A geocoded point: the caption and description of the object found at the point, else of the
// point itself, in their own letter case.
class GraphicsCalloutActiveGeopointPanel : public GraphicsCalloutTwoLinePanel
{
    Q_OBJECT
public:
    explicit GraphicsCalloutActiveGeopointPanel(QGraphicsItem* parent = nullptr);

protected:
    bool Accepts(const System::IActiveObject& object) const override;
    void Describe(const System::IActiveObject& object, System::UIString& first,
                  System::UIString& second) const override;
    bool SentenceCase() const override { return false; }
};

// A sight: one item "GraphicsCalloutSight-name" with its caption, rebuilt on a change of
// language. A click on the content opens the sight when it can be opened (GetClickMode 1), else
// does nothing (2). GUI thread only.
class GraphicsCalloutSight : public GraphicsPanelPrimitive, public ICalloutGraphicsActiveObject
{
    Q_OBJECT
public:
    explicit GraphicsCalloutSight(QGraphicsItem* parent = nullptr);

    System::IActiveObjectPtr GetActiveObject() override { return object_; }
    void SetActiveObject(const System::IActiveObjectPtr& object) override;
    QGraphicsWidget* GetWidget() override { return this; }
    int GetClickMode() override;

protected:
    void LanguageChanged() override { Refresh(); }

private:
    void Refresh();

    System::IActiveObjectPtr object_;
};

} // namespace Cartography
