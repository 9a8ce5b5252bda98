#include "directory/panels/OrganizationPanel.h"

#include "core/settings/Theme.h"
#include "directory/objects/Organization.h"
#include "directory/panels/OrganizationFilialListPanel.h"
#include "ui/toolkit/activeobjects/GraphicsActiveObjectFactoryBase.h"

namespace Directory {

OrganizationPanel::OrganizationPanel()
    : GraphicsPanelPrimitive(Qt::Vertical)
    , caption_(new GraphicsTextPrimitive(QStringLiteral("OrganizationPanel-textCaption"), this))
    , count_(new GraphicsTextPrimitive(QStringLiteral("OrganizationPanel-textCount"), this))
    , microcomment_(new PanelMicrocomment(this))
{
    AddItem(caption_, StretchMinimal);
    AddItem(count_, StretchMinimal);
    AddItem(microcomment_, StretchMinimal);
    microcomment_->setVisible(false);
    Core::Theme::ApplyWidgetStyle(this, false);
}

OrganizationPanel::~OrganizationPanel() { organization_.reset(); }

System::IActiveObjectPtr OrganizationPanel::GetActiveObject() { return organization_; }

void OrganizationPanel::SetActiveObject(const System::IActiveObjectPtr& object)
{
    auto organization = boost::dynamic_pointer_cast<Organization>(object);
    if (organization == organization_)
        return;
    organization_ = std::move(organization);
    UpdateTexts();
}

void OrganizationPanel::UpdateTexts()
{
    System::UIString caption, count;
    if (organization_) {
        caption = organization_->GetCaption();
        count = System::UIString("OrganizationPanel", "Filials count: %1");
        count.arg(organization_->GetFilialCount(), 0, 10, QLatin1Char(' '));
    }
    if (caption_)
        caption_->setText(caption);
    if (count_)
        count_->setText(count);
    UpdateMicrocomment();
    UpdateLayout();
}

void OrganizationPanel::UpdateMicrocomment()
{
    if (microcomment_)
        microcomment_->ShowRemarkOf(organization_.get(), System::IActiveObject::UnknownId);
}

void OrganizationPanel::PrefetchData(const System::IActiveObjectPtr& object)
{
    auto organization = boost::dynamic_pointer_cast<Organization>(object);
    if (!organization)
        return;
    (void)organization->GetCaption();
    (void)organization->GetFilialCount();
    (void)organization->GetMicrocomment(System::IActiveObject::UnknownId);
    (void)organization->GetMicrocommentWarning(System::IActiveObject::UnknownId);
}

OrganizationListPanel::OrganizationListPanel(QGraphicsItem* parent)
    : GraphicsAnyPanelWrapper<IGraphicsListPanel>(parent)
{
}

template <class T>
T* OrganizationListPanel::Adopt(IGraphicsActiveObject* widget)
{
    auto* wanted = dynamic_cast<T*>(widget);
    if (wanted)
        SetContent(wanted->GetWidget());
    else if (widget)
        widget->DeferredDelete(false);
    return wanted;
}

System::IActiveObjectPtr OrganizationListPanel::BuildContent(const System::IActiveObjectPtr& object)
{
    const auto organization = boost::dynamic_pointer_cast<Organization>(object);
    if (!organization || organization->GetType() != Organization::ObjectType()) {
        ReleaseContent();
        return nullptr;
    }
    if (organization->GetFilialCount() == 1) {
        const System::IActiveObjectPtr filial = organization->GetMainFilial();
        if (!filial) {
            ReleaseContent();
            return nullptr;
        }
        if (auto* held = qobject_cast<OrganizationFilialListPanel*>(Content())) {
            held->SetActiveObject(filial);
            return organization;
        }
        ReleaseContent();
        IGraphicsActiveObject* widget =
            GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<IGraphicsListPanel>(), filial, false);
        if (auto* panel = Adopt<OrganizationFilialListPanel>(widget))
            panel->SetBehavior(OrganizationFilialListPanel::behaviorMicrocomment);
        return organization;
    }
    ReleaseContent();
    Adopt<IOrganizationListPanel>(
        GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<IOrganizationListPanel>(), organization));
    return organization;
}

void OrganizationListPanel::PrefetchData(const System::IActiveObjectPtr& object)
{
    if (const auto organization = boost::dynamic_pointer_cast<Organization>(object))
        (void)organization->GetFilialCount();
}

} // namespace Directory
