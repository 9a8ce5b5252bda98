#pragma once

#include "core/indoor/BuildingIndoorData.h"
#include "ui/widgets/FadedListWidget.h"
#include "ui/toolkit/buttons/GraphicsRadioButton.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QPointer>
#include <QSizeF>

namespace Cartography {

class IndoorElevatorButton;

// The caption of a floor button: the checked font ("<style>-checked") while its enabled button
// is checked, the normal one otherwise. The button is not owned.
class ElevatorButtonText : public GraphicsTextPrimitive
{
    Q_OBJECT

public:
    ElevatorButtonText(const System::UIString& caption, GraphicsButtonPrimitive* button, QGraphicsItem* parent);

    const GraphicsFontSpec& fontSpec() const override;
    QString fontStyleName() const override { return fontSpec().StyleName(); }
    void setFontStyleName(const QString& name) override;

public slots:
    void ButtonClicked();

private:
    // Not owned; held untyped because the caption may be laid out while the button is being
    // destroyed, when it is no longer a button.
    QPointer<QObject> button_;
    GraphicsFontSpec checkedFont_;
};

// The inside of a floor button: its caption, and a pin shown on marked floors.
class ElevatorButtonPanel : public GraphicsPanelPrimitive
{
    Q_OBJECT

public:
    ElevatorButtonPanel(const System::UIString& caption, GraphicsButtonPrimitive* button, QGraphicsItem* parent);

    void SetPinVisible(bool visible);
    GraphicsImagePrimitive* Pin() const { return pin_; }
    ElevatorButtonText* Caption() const { return caption_; }

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    ElevatorButtonText* caption_;
    GraphicsImagePrimitive* pin_;
};

// One floor of the chooser; announces its plan on every tap.
class IndoorElevatorButton : public GraphicsRadioButton
{
    Q_OBJECT

public:
    IndoorElevatorButton(const System::UIString& caption, const Core::IndoorPlanData& plan, QGraphicsItem* parent);

    void SetMarked(bool marked);
    const Core::IndoorPlanData& Plan() const { return plan_; }
    ElevatorButtonPanel* Panel() const { return panel_; }

signals:
    void SignalIndoorButtonClicked(Core::IndoorPlanData indoor_plan_data);

public slots:
    void EmitIndoorButtonClicked();

private:
    Core::IndoorPlanData plan_;
    ElevatorButtonPanel* panel_;
};

// The top floor button of the column, themed apart.
class IndoorElevatorButtonTop : public IndoorElevatorButton
{
    Q_OBJECT

public:
    IndoorElevatorButtonTop(const System::UIString& caption, const Core::IndoorPlanData& plan, QGraphicsItem* parent);
};

// The bottom floor button of the column, themed apart.
class IndoorElevatorButtonBottom : public IndoorElevatorButton
{
    Q_OBJECT

public:
    IndoorElevatorButtonBottom(const System::UIString& caption, const Core::IndoorPlanData& plan,
                               QGraphicsItem* parent);
};

// The floor buttons of one building in a faded list (last plan at the top), fading in on layout.
class IndoorElevatorContentWidgetWithScroll : public GraphicsPanelPrimitive
{
    Q_OBJECT
    Q_PROPERTY(int showAnimationPeriod READ showAnimationPeriod WRITE setShowAnimationPeriod)

public:
    IndoorElevatorContentWidgetWithScroll(const boost::shared_ptr<Core::IBuildingIndoorData>& building,
                                          int initialFloorIndex, QGraphicsItem* parent = nullptr);

    virtual void setShowAnimationPeriod(int period) { showAnimationPeriod_ = period; }
    virtual int showAnimationPeriod() const { return showAnimationPeriod_; }
    FadedListWidget* FloorList() const { return list_; }
    // Top button first.
    QList<IndoorElevatorButton*> Buttons() const;

signals:
    void SignalFloorClicked(Core::IndoorPlanData indoor_plan_data);

public slots:
    virtual void OnButtonClicked();
    void OnSetMarkedPlans(Core::PlanDataKeysSet plans_keys);
    void OnListGeometryUpdated(int new_content_h);

private:
    void BuildFloors(const boost::shared_ptr<Core::IBuildingIndoorData>& building, int initialFloorIndex);

    int showAnimationPeriod_ = 350;
    FadedListWidget* list_ = nullptr;
    QList<QPointer<IndoorElevatorButton>> buttons_;
};

// The floor chooser shown on the map over a building's indoor plans.
class IndoorElevatorWidget : public GraphicsPanelPrimitive
{
    Q_OBJECT
    Q_PROPERTY(QSizeF leftAlignSize MEMBER leftAlignSize_)
    Q_PROPERTY(QSizeF rightAlignSize MEMBER rightAlignSize_)
    Q_PROPERTY(QMargins leftAlignMargins MEMBER leftAlignMargins_)
    Q_PROPERTY(QMargins rightAlignMargins MEMBER rightAlignMargins_)
    Q_PROPERTY(bool disableRightLayout MEMBER disableRightLayout_)

public:
    explicit IndoorElevatorWidget(int initialFloorIndex, QGraphicsItem* parent = nullptr);

    // Replaces the floors with those of `building`.
    void SetBuildingIndoorData(const boost::shared_ptr<Core::IBuildingIndoorData>& building);
    // Right-hand layout for Qt::AlignRight unless disableRightLayout; left-hand otherwise.
    void ApplyAlignment(Qt::Alignment alignment);
    IndoorElevatorContentWidgetWithScroll* Content() const { return content_; }

    // The theme's margins do not apply; only ApplyAlignment sets them.
    void setMargins(const QMargins&) override {}

signals:
    void SignalFloorChosen(Core::IndoorPlanData indoor_plan_data);

public slots:
    void OnSetMarkedPlans(Core::PlanDataKeysSet plans_keys);

private:
    QSizeF leftAlignSize_{-1, -1};
    QSizeF rightAlignSize_{-1, -1};
    QMargins leftAlignMargins_;
    QMargins rightAlignMargins_;
    bool disableRightLayout_ = false;
    int initialFloorIndex_;
    QPointer<IndoorElevatorContentWidgetWithScroll> content_;
};

} // namespace Cartography
