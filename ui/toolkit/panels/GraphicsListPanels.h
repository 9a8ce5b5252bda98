#pragma once

#include "ui/framework/GraphicsListPanel.h"
#include "ui/toolkit/panels/NumberedTextPanelPrimitive.h"

namespace Location {
class INavigatorGraphicsWidgetHorizontal;
}

// A navigator from the registered creator, a child of `parent`; null without a creator or a
// parent, or when its widget cannot take part in a panel's layout.
Location::INavigatorGraphicsWidgetHorizontal* MakeHorizontalNavigator(QGraphicsItem* parent);

// List and search rows for one active object: its caption sentence-cased over its description,
// the description prefixed by the caption of a context object when one is set. Made, handed
// objects and taken back by the factories of widgets for active objects. GUI thread only.

// Two lines and, when a navigator creator is registered, a navigator to the object that shows
// only while the user's position is in the city and accurate enough. Theme name of the lines:
// "GraphicsListPanelWithRange-text1".
class GraphicsListPanelWithRange : public GraphicsPanelPrimitive, public IGraphicsListPanel, public Search::IGraphicsSearchPanel
{
    Q_OBJECT
    Q_INTERFACES(IGraphicsListPanel Search::IGraphicsSearchPanel)

public:
    explicit GraphicsListPanelWithRange(QGraphicsItem* parent = nullptr);

    void SetActiveObject(const System::IActiveObjectPtr& obj) override;
    System::IActiveObjectPtr GetActiveObject() override { return object; }
    QGraphicsWidget* GetWidget() override { return this; }
    void OnReturnedToFactory() override;
    void SetContextObject(const System::IActiveObjectPtr& context) override;
    bool AllowsSecondaryActivate() const override { return true; }
    bool AllowsSecondaryShowOnMap() const override { return true; }
    virtual System::UIString Title() const;
    virtual System::UIString Subtitle() const;

    DoubleLineTextPanelPrimitive* TextPanel() const { return textPanel; }
    // Null when no navigator creator was registered at construction.
    Location::INavigatorGraphicsWidgetHorizontal* Navigator() const { return navigator; }

private:
    void UpdateTexts();

    System::IActiveObjectPtr object;
    System::IActiveObjectPtr contextObject;
    DoubleLineTextPanelPrimitive* textPanel;                // child item
    Location::INavigatorGraphicsWidgetHorizontal* navigator; // child item; null for none
};

// Two lines beside a number that the panel keeps as it is while the object changes. Theme name
// of the lines: "GraphicsNumberedPanel-text1".
class GraphicsNumberedPanel : public NumberedTextPanelPrimitive, public IGraphicsListPanel, public Search::IGraphicsSearchPanel
{
    Q_OBJECT
    Q_INTERFACES(IGraphicsListPanel Search::IGraphicsSearchPanel)

public:
    explicit GraphicsNumberedPanel(QGraphicsItem* parent = nullptr);

    System::IActiveObjectPtr GetActiveObject() override { return object; }
    void SetActiveObject(const System::IActiveObjectPtr& obj) override;
    QGraphicsWidget* GetWidget() override { return this; }
    // Forgets both objects and empties the lines and the number.
    void OnReturnedToFactory() override;
    void SetContextObject(const System::IActiveObjectPtr& context) override;
    bool AllowsSecondaryActivate() const override { return true; }
    bool AllowsSecondaryShowOnMap() const override { return true; }

protected:
    // Names the inner two-line panel `name` in the theme.
    void NameTextPanel(const QString& name);

private:
    void UpdateTexts();

    System::IActiveObjectPtr object;
    System::IActiveObjectPtr contextObject;
};

// A numbered row whose number is the count of objects of the group object it shows (none for
// another object). Theme name of the lines: "GraphicsGroupObjectPanel-text1".
class GraphicsGroupObjectPanel : public GraphicsNumberedPanel
{
    Q_OBJECT

public:
    explicit GraphicsGroupObjectPanel(QGraphicsItem* parent = nullptr);
    // Sets the number from the group's current count even for the object already shown.
    void SetActiveObject(const System::IActiveObjectPtr& obj) override;
};
