#include "ui/toolkit/panels/GraphicsFilterPanels.h"

#include "core/settings/Theme.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

namespace {

constexpr int CentredWrapped = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;

// A character of the Miscellaneous Symbols block, which the usual text fonts lack.
bool HasSymbol(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x2600 && c.unicode() <= 0x26FF)
            return true;
    }
    return false;
}

void SetAllChecked(GraphicsPanelPrimitive* panel, bool on)
{
    for (int i = 0; i < panel->ItemCount(); ++i) {
        if (auto* button = qobject_cast<FilterCheckButton*>(panel->ItemAt(i)))
            button->setChecked(on);
    }
}

} // namespace

FilterCheckButton::FilterCheckButton(Core::IFilterPanelEnumerator& item)
    : FilterCheckButton(item, new GraphicsPanelPrimitive(QStringLiteral("FilterCheckButton_panel"), Qt::Vertical))
{
}

FilterCheckButton::FilterCheckButton(Core::IFilterPanelEnumerator& item, GraphicsPanelPrimitive* content)
    : GraphicsCheckedButtonPrimitive(nullptr, Qt::Horizontal, content, StretchExpanding, nullptr, StretchPreferred),
      contentPanel(content),
      text1(new NumberedTextPanelPrimitive(content, true)),
      text2(new GraphicsTextPrimitive(System::UIString(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, content)),
      switchInfo(item.Current())
{
    SetObjectNameAndApplyTheme(text1, QStringLiteral("FilterCheckButton_text1"));
    contentPanel->AddItem(text1, StretchPreferred);
    SetObjectNameAndApplyTheme(text2, QStringLiteral("FilterCheckButton_text2"));
    contentPanel->AddItem(text2, StretchPreferred);
    if (switchInfo) {
        SetCaption(switchInfo->Caption());
        silent = true;
        setChecked(switchInfo->IsOn());
        silent = false;
    }
    text2->setVisible(!text2->text().isEmpty());
    Core::Theme::ApplyWidgetStyle(this, false);
}

void FilterCheckButton::SetCaption(const System::UIString& caption)
{
    text1->SetTexts(caption, System::UIString());
    text1->UpdateLayout();
    const QString name = HasSymbol(caption.toString()) ? QStringLiteral("FilterCheckButton-text1-Symbols")
                                                       : QStringLiteral("FilterCheckButton-text1");
    DoubleLineTextPanelPrimitive* lines = text1->GetTextPanel();
    if (lines->objectName() == name)
        return;
    SetObjectNameAndApplyTheme(lines, name);
    Core::Theme::ApplyStyle(lines, text1, false);
}

void FilterCheckButton::EmitToggled(bool on)
{
    if (switchInfo && !switchInfo->FilterId().isEmpty() && !silent) {
        const QString filterId = switchInfo->FilterId();
        switchInfo->SetOn(on);
        emit SignalFilterToggled(filterId, switchInfo->SwitchId(), on);
    }
    GraphicsCheckedButtonPrimitive::EmitToggled(on);
}

FilterGroupButton::FilterGroupButton(const System::UIString& caption, QGraphicsItem* parent)
    : GraphicsCheckedButtonPrimitive(parent, Qt::Horizontal, new GraphicsTextPrimitive(caption, CentredWrapped),
                                     StretchExpanding, new GraphicsImagePrimitive, StretchMinimal, nullptr,
                                     StretchPreferred)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

GraphicsFilterListPanel::GraphicsFilterListPanel(boost::shared_ptr<Core::IFilterPanelModel> filters_,
                                                 QGraphicsItem* parent)
    : GraphicsPanelPrimitive(Qt::Vertical, parent),
      filters(std::move(filters_)),
      resetButton(new GraphicsTextButtonPrimitive(QStringLiteral("GraphicsFilterListPanel_Reset"),
                                                  System::UIString("GraphicsFilterListPanel", "Reset all filters"),
                                                  CentredWrapped, this))
{
    connect(resetButton, &GraphicsButtonPrimitive::SignalClicked, this, &GraphicsFilterListPanel::OnResetFilters);
    auto* resetBox = new GraphicsPanelPrimitive(QStringLiteral("GraphicsFilterListPanel_ResetBox"), Qt::Horizontal, this);
    resetBox->AddItem(resetButton, StretchExpanding);
    AddItem(resetBox, StretchPreferred);
    AddItem(new GraphicsPlaceHolderPrimitive(QStringLiteral("GraphicsFilterListPanel_AfterReset"), this), StretchPreferred);
    if (filters && !filters->IsEmpty()) {
        AddItem(new DoubleLineTextPanelPrimitive(filters->CircleCaption(), filters->CircleCentreCaption(), this,
                                                 QStringLiteral("GraphicsFilterListPanel_TextMessage")),
                StretchPreferred);
    }
    AddFilterButtons();
    resetButton->setEnabled(checkedCount > 0);
    Core::Theme::ApplyWidgetStyle(this, false);
}

void GraphicsFilterListPanel::AddFilterButtons()
{
    const auto enumerator = filters ? filters->Enumerate() : nullptr;
    for (; enumerator && !enumerator->AtEnd(); enumerator->Next()) {
        if (!enumerator->HasSwitches()) {
            AddFilterButton(this, *enumerator);
            continue;
        }
        auto* group = new CollapsibleFilterPannel;
        bool anyOn = false;
        const auto variants = enumerator->Switches();
        for (; variants && !variants->AtEnd(); variants->Next())
            anyOn = AddFilterButton(group, *variants)->IsChecked() || anyOn;
        group->SetCaptionButton(new FilterGroupButton(enumerator->Caption(), nullptr));
        group->OnCaptionToggled(false);
        if (anyOn)
            group->OnCaptionToggled(true);
        AddItem(group, StretchPreferred);
    }
}

FilterCheckButton* GraphicsFilterListPanel::AddFilterButton(GraphicsPanelPrimitive* container,
                                                            Core::IFilterPanelEnumerator& item)
{
    auto* button = new FilterCheckButton(item);
    connect(button, &GraphicsButtonPrimitive::SignalToggled, this, &GraphicsFilterListPanel::OnVariantToggled);
    connect(button, &FilterCheckButton::SignalFilterToggled, this, &GraphicsFilterListPanel::SignalFilterToggled);
    container->AddItem(button, StretchPreferred);
    if (button->IsChecked())
        ++checkedCount;
    return button;
}

void GraphicsFilterListPanel::OnVariantToggled(bool on)
{
    const int before = checkedCount;
    checkedCount += on ? 1 : -1;
    if (before == 0)
        resetButton->setEnabled(true);
    else if (checkedCount == 0)
        resetButton->setEnabled(false);
}

void GraphicsFilterListPanel::OnResetFilters()
{
    for (int i = 0; i < ItemCount(); ++i) {
        QGraphicsVortWidget* item = ItemAt(i);
        if (auto* button = qobject_cast<FilterCheckButton*>(item))
            button->setChecked(false);
        else if (auto* group = qobject_cast<CollapsibleFilterPannel*>(item))
            SetAllChecked(group->ContentPanel(), false);
    }
}
