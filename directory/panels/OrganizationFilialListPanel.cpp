#include "directory/panels/OrganizationFilialListPanel.h"

#include "core/datafiles/AliasActiveObject.h"
#include "core/settings/Theme.h"
#include "data/tables/directory/tbl_rub3_alias.h"
#include "directory/objects/Organization.h"
#include "directory/objects/OrganizationFilial.h"
#include "directory/objects/Rubric3.h"
#include "location/position/LocationChecker.h"
#include "location/position/Magic.h"
#include "system/registry/Resolve.h"
#include "ui/location/INavigatorGraphicsWidget.h"
#include "ui/toolkit/panels/GraphicsListPanels.h"

namespace {

using Panel = OrganizationFilialListPanel;

// The bits whose change alters the texts or the indicator.
constexpr int TextBits = Panel::behaviorAddressCaption | Panel::behaviorNoRange | Panel::behaviorSearchContext
                         | Panel::behaviorMainRubric | Panel::behaviorPromoted;

GraphicsPanelPrimitive* NamedPanel(const char* name, Qt::Orientation orientation, QGraphicsItem* parent)
{
    return new GraphicsPanelPrimitive(QString::fromLatin1(name), orientation, parent);
}

QGraphicsVortWidget* WidgetOf(Location::INavigatorGraphicsWidgetHorizontal* navigator)
{
    return navigator ? qobject_cast<QGraphicsVortWidget*>(navigator->GetWidget()) : nullptr;
}

void SetShown(Location::INavigatorGraphicsWidgetHorizontal* navigator, bool shown)
{
    if (QGraphicsWidget* widget = navigator ? navigator->GetWidget() : nullptr)
        widget->setVisible(shown);
}

bool IsRubricContext(const System::IActiveObjectPtr& context)
{
    const int type = context->GetType();
    return type == Directory::Rubric3::ObjectType()
           || type == Core::AliasActiveObject<VortData::tbl_rub3_alias>::ObjectType();
}

} // namespace

OrganizationFilialListPanel::OrganizationFilialListPanel()
    : GraphicsPanelPrimitive(Qt::Horizontal)
    , rubricId_(System::IActiveObject::UnknownId)
{
    GraphicsPanelPrimitive* panel = NamedPanel("OrganizationFilialListPanel-panel", Qt::Horizontal, this);
    panel->SetRecursiveLayout(true);
    AddItem(panel, StretchExpanding);
    textColumn_ = NamedPanel("OrganizationFilialListPanel-panelText", Qt::Vertical, this);
    panel->AddItem(textColumn_, StretchExpanding);
    captionRow_ = NamedPanel("OrganizationFilialListPanel-panel1", Qt::Horizontal, textColumn_);
    rangeColumn_ = NamedPanel("OrganizationFilialListPanel-verical1", Qt::Vertical, textColumn_);
    addressRow_ = NamedPanel("OrganizationFilialListPanel-panel2", Qt::Horizontal, textColumn_);
    microcomment_ = new PanelMicrocomment(this);
    textColumn_->AddItem(captionRow_, StretchPreferred);
    textColumn_->AddItem(addressRow_, StretchMinimal);
    textColumn_->AddItem(microcomment_, StretchMinimal);
    caption_ = new GraphicsTextPrimitive(QStringLiteral("OrganizationFilialListPanel-textCaption"), captionRow_);
    captionRow_->AddItem(caption_, StretchExpanding);
    address_ = new GraphicsTextPrimitive(QStringLiteral("OrganizationFilialListPanel-textAddress"), addressRow_);
    addressRow_->AddItem(address_, StretchExpanding);

    // The registered creator makes nothing for a null parent: the panel itself stands in until
    // the layouts take the widgets over.
    navigatorA_ = MakeHorizontalNavigator(this);
    if (QGraphicsVortWidget* widget = WidgetOf(navigatorA_)) {
        rangeColumn_->AddItem(new GraphicsPlaceHolderPrimitive(rangeColumn_), StretchExpanding);
        rangeColumn_->AddItem(widget, StretchPreferred);
        AddItem(rangeColumn_, StretchMinimal);
        rangeColumnInLayout_ = true;
    } else {
        rangeColumn_->setVisible(false);
    }
    navigatorB_ = MakeHorizontalNavigator(this);
    if (QGraphicsVortWidget* widget = WidgetOf(navigatorB_))
        addressRow_->AddItem(widget, StretchMinimal);

    microcomment_->setVisible(false);
    address_->setVisible(false);
    SetRecursiveLayout(true);
    Core::Theme::ApplyWidgetStyle(this, false);
}

OrganizationFilialListPanel::~OrganizationFilialListPanel()
{
    searchContext_.reset();
    filial_.reset();
}

System::IActiveObjectPtr OrganizationFilialListPanel::GetActiveObject() { return filial_; }

QGraphicsWidget* OrganizationFilialListPanel::ColumnNavigator() const
{
    return navigatorA_ ? navigatorA_->GetWidget() : nullptr;
}

QGraphicsWidget* OrganizationFilialListPanel::RowNavigator() const
{
    return navigatorB_ ? navigatorB_->GetWidget() : nullptr;
}

void OrganizationFilialListPanel::SetActiveObject(const System::IActiveObjectPtr& object)
{
    if (object == filial_)
        return;
    rubricId_ = System::IActiveObject::UnknownId;
    filial_ = boost::dynamic_pointer_cast<Directory::OrganizationFilial>(object);
    searchContext_.reset();
    if (navigatorA_)
        navigatorA_->SetActiveObject(filial_);
    if (navigatorB_)
        navigatorB_->SetActiveObject(filial_);
    if (filial_) {
        UpdateTexts();
        UpdateMicrocomment();
        UpdateRangeIndicator();
        UpdateLayout();
        return;
    }
    if (caption_)
        caption_->setText(System::UIString());
    UpdateMicrocomment();
    if (address_)
        address_->setVisible(false);
    UpdateRangeIndicator();
}

void OrganizationFilialListPanel::SetBehavior(int bits)
{
    const int changed = behavior_ ^ bits;
    behavior_ = bits;
    if (changed & TextBits) {
        UpdateTexts();
        UpdateRangeIndicator();
    }
    if (changed & behaviorMicrocomment)
        UpdateMicrocomment();
    if (changed & (TextBits | behaviorMicrocomment))
        UpdateLayout();
}

void OrganizationFilialListPanel::SetBehaviorNoRange(bool on)
{
    if (on == IsBehaviorNoRange())
        return;
    behavior_ ^= behaviorNoRange;
    UpdateRangeIndicator();
}

void OrganizationFilialListPanel::SetRubricId(int rubricId)
{
    if (rubricId == rubricId_)
        return;
    rubricId_ = rubricId;
    UpdateMicrocomment();
    UpdateLayout();
}

void OrganizationFilialListPanel::SetContextObject(const System::IActiveObjectPtr& context)
{
    searchContext_ = context;
    UpdateTexts();
}

void OrganizationFilialListPanel::UpdateTexts()
{
    if (!caption_ || !address_)
        return;
    if (!filial_) {
        caption_->setVisible(false);
        if (microcomment_)
            microcomment_->setVisible(false);
        address_->setVisible(false);
        UpdateLayout();
        return;
    }
    QString caption, second, replacement;
    if (behavior_ & behaviorMainRubric)
        if (const System::IActiveObjectPtr rubric = filial_->GetMainRubric())
            replacement = rubric->GetCaption().toString();
    const QString title = filial_->GetTitle();
    if (!(behavior_ & behaviorAddressCaption)) {
        second = filial_->GetFullAddress();
    } else if (!title.isEmpty()) {
        caption = title;
        second = filial_->GetAddress();
    } else {
        caption = filial_->GetAddress();
        second = filial_->GetTextLine();
    }
    if (caption.isEmpty()) {
        caption = filial_->GetCaption().toString();
        if (caption.isEmpty())
            caption = std::exchange(second, QString());
    }
    if (behavior_ & behaviorPromoted)
        caption.prepend(QStringLiteral("Promoted: "));
    caption_->setText(System::UIString(caption));
    caption_->setVisible(true);

    const QString context = searchContext_ ? searchContext_->GetCaption().toString() : QString();
    if (!replacement.isEmpty())
        second = replacement;
    else if ((behavior_ & behaviorSearchContext) && !context.isEmpty())
        second = context;
    else if (searchContext_ && !context.isEmpty() && IsRubricContext(searchContext_))
        second = second.isEmpty() ? context : context + QStringLiteral(", ") + second;
    address_->setText(System::UIString(second));
    address_->setVisible(!second.isEmpty());
    UpdateLayout();
}

void OrganizationFilialListPanel::UpdateMicrocomment()
{
    if (!microcomment_)
        return;
    const boost::shared_ptr<Directory::Organization> organization =
        filial_ && (behavior_ & behaviorMicrocomment) ? filial_->GetOrganization() : nullptr;
    microcomment_->ShowRemarkOf(organization.get(), rubricId_);
}

bool OrganizationFilialListPanel::IsRangeAvailable() const
{
    if (!navigatorB_)
        return false;
    const auto checker = Resolve<Location::ILocationChecker>();
    return checker && checker->IsLocationInCity()
           && checker->IsLocationAccurate(Location::Magic::instance().goodAccuracyMeters) && !IsBehaviorNoRange()
           && filial_ && filial_->HasPosition();
}

void OrganizationFilialListPanel::UpdateRangeIndicator()
{
    if (!rangeColumnInLayout_ || !navigatorB_)
        return;
    if (!IsRangeAvailable()) {
        SetShown(navigatorB_, false);
        rangeColumn_->setVisible(false);
        return;
    }
    const bool inAddressRow = address_ && address_->isVisibleTo(this);
    rangeColumn_->setVisible(!inAddressRow);
    SetShown(navigatorA_, !inAddressRow);
    SetShown(navigatorB_, inAddressRow);
}

void OrganizationFilialListPanel::PrefetchData(const System::IActiveObjectPtr& object)
{
    const auto filial = boost::dynamic_pointer_cast<Directory::OrganizationFilial>(object);
    if (!filial)
        return;
    (void)filial->GetCaption();
    (void)filial->GetTitle();
    (void)filial->GetRecordText();
    (void)filial->GetRubrics();
    if (const boost::shared_ptr<Directory::Organization> organization = filial->GetOrganization()) {
        (void)organization->GetMicrocomment(System::IActiveObject::UnknownId);
        (void)organization->GetMicrocommentWarning(System::IActiveObject::UnknownId);
    }
    (void)filial->GetAddress();
    (void)filial->HasPosition();
}
