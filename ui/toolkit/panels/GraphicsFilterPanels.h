#pragma once

#include "ui/toolkit/buttons/GraphicsCheckedButtons.h"
#include "ui/toolkit/panels/FilterPanelModel.h"
#include "ui/toolkit/panels/GraphicsCollapsablePrimitive.h"
#include "ui/toolkit/panels/NumberedTextPanelPrimitive.h"

class GraphicsTextButtonPrimitive;

// One filter or one variant of a filter as a check box. Its state is read from the filter set
// once, at construction, and every later change is written back at once and reported by
// SignalFilterToggled (with an empty switch id for a filter without variants). Theme names:
// "FilterCheckButton_panel", "FilterCheckButton_text1" (its caption panel, whose inner lines are
// "FilterCheckButton-text1", or "FilterCheckButton-text1-Symbols" for a caption with a
// Miscellaneous Symbols character) and "FilterCheckButton_text2". GUI thread only.
class FilterCheckButton : public GraphicsCheckedButtonPrimitive
{
    Q_OBJECT

public:
    // For the enumerator's current filter or variant, without a parent.
    explicit FilterCheckButton(Core::IFilterPanelEnumerator& item);

    void SetCaption(const System::UIString& caption);
    NumberedTextPanelPrimitive* CaptionPanel() const { return text1; }
    const boost::shared_ptr<Core::IFilterPanelSwitch>& SwitchInfo() const { return switchInfo; }

    // Writes a change into the filter set and reports it (not while reading the model), then
    // emits SignalToggled.
    void EmitToggled(bool on) override;

signals:
    void SignalFilterToggled(const QString& filter_id, const QString& switch_id, bool toggled);

private:
    FilterCheckButton(Core::IFilterPanelEnumerator& item, GraphicsPanelPrimitive* content);

    GraphicsPanelPrimitive* contentPanel;       // child item
    NumberedTextPanelPrimitive* text1;          // child item
    GraphicsTextPrimitive* text2;               // child item, empty and hidden
    boost::shared_ptr<Core::IFilterPanelSwitch> switchInfo;
    bool silent = false;                        // while the state is set from the model
};

// The caption button of a group of filter variants: its caption, then a picture the theme sets;
// checked while the group is open.
class FilterGroupButton : public GraphicsCheckedButtonPrimitive
{
    Q_OBJECT

public:
    FilterGroupButton(const System::UIString& caption, QGraphicsItem* parent);
};

// A group of the variants of one filter under its FilterGroupButton.
class CollapsibleFilterPannel : public GraphicsCollapsablePrimitive
{
    Q_OBJECT

public:
    explicit CollapsibleFilterPannel(QGraphicsItem* parent = nullptr) : GraphicsCollapsablePrimitive(parent, false) {}
};

// The body of the filters screen: a "Reset all filters" button, enabled while some filter is on;
// the search circle's two-line message when the search is limited to one; then a check button per
// filter without variants and a group per filter with variants (open when one of its variants is
// on). Built once from the filter set; every toggle is relayed by SignalFilterToggled in the
// order of the changes. Theme names: "GraphicsFilterListPanel_Reset", "_ResetBox", "_AfterReset"
// and "_TextMessage" after "GraphicsFilterListPanel". GUI thread only.
class GraphicsFilterListPanel : public GraphicsPanelPrimitive
{
    Q_OBJECT

public:
    // A null filter set gives the reset row alone.
    GraphicsFilterListPanel(boost::shared_ptr<Core::IFilterPanelModel> filters, QGraphicsItem* parent);

    GraphicsTextButtonPrimitive* ResetButton() const { return resetButton; }

signals:
    void SignalFilterToggled(const QString& filter_id, const QString& switch_id, bool toggled);

public slots:
    // Switches every check button off; groups stay open or closed.
    void OnResetFilters();
    void OnVariantToggled(bool on);

private:
    void AddFilterButtons();
    FilterCheckButton* AddFilterButton(GraphicsPanelPrimitive* container, Core::IFilterPanelEnumerator& item);

    boost::shared_ptr<Core::IFilterPanelModel> filters;
    GraphicsTextButtonPrimitive* resetButton;   // child item
    int checkedCount = 0;                       // check buttons now on
};
