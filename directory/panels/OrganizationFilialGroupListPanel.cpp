#include "directory/panels/OrganizationFilialGroupListPanel.h"

#include "core/settings/Theme.h"
#include "directory/objects/DirectoryGroups.h"
#include "directory/objects/Organization.h"
#include "directory/objects/OrganizationFilial.h"
#include "directory/panels/OrganizationFilialListPanel.h"

namespace {

// The organization of the group's first filial; null when either is missing.
boost::shared_ptr<Directory::Organization> FirstOrganizationOf(const Directory::FilialObjectsGroup& group)
{
    const auto filial = boost::dynamic_pointer_cast<Directory::OrganizationFilial>(group.FirstFilial());
    return filial ? filial->GetOrganization() : nullptr;
}

} // namespace

OrganizationFilialGroupListPanel::OrganizationFilialGroupListPanel()
    : GraphicsPanelPrimitive(Qt::Vertical)
    , rubricId_(System::IActiveObject::UnknownId)
{
    Core::Theme::ApplyWidgetStyle(this, false);
    caption_ = new GraphicsTextPrimitive(QStringLiteral("textCaption"), this);
    hint_ = new GraphicsTextPrimitive(QStringLiteral("textHint"), this);
    microcomment_ = new PanelMicrocomment(this);
    AddItem(caption_, StretchMinimal);
    AddItem(hint_, StretchMinimal);
    AddItem(microcomment_, StretchMinimal);
    hint_->setVisible(false);
    microcomment_->setVisible(false);
}

OrganizationFilialGroupListPanel::~OrganizationFilialGroupListPanel() { group_.reset(); }

System::IActiveObjectPtr OrganizationFilialGroupListPanel::GetActiveObject() { return group_; }

void OrganizationFilialGroupListPanel::SetActiveObject(const System::IActiveObjectPtr& object)
{
    rubricId_ = System::IActiveObject::UnknownId;
    if (object == group_)
        return;
    group_ = boost::dynamic_pointer_cast<Directory::FilialObjectsGroup>(object);
    UpdateTexts();
    UpdateLayout();
}

void OrganizationFilialGroupListPanel::SetRubricId(int rubricId)
{
    if (rubricId == rubricId_)
        return;
    rubricId_ = rubricId;
    UpdateMicrocomment();
    UpdateLayout();
}

void OrganizationFilialGroupListPanel::SetBehavior(int bits)
{
    behavior_ = bits;
    UpdateTexts();
    UpdateLayout();
}

void OrganizationFilialGroupListPanel::UpdateTexts()
{
    QString caption, hint;
    if (group_) {
        caption = group_->GetCaption().toString();
        hint = group_->GetSubcaption().toString();
    }
    if (caption.isEmpty())
        caption = std::exchange(hint, QString());
    if (behavior_ & OrganizationFilialListPanel::behaviorPromoted)
        caption = QStringLiteral("Promoted:  %1").arg(caption);
    if (caption_)
        caption_->setText(System::UIString(caption));
    if (hint_) {
        hint_->setText(System::UIString(hint));
        hint_->setVisible(!hint.isEmpty());
    }
    UpdateMicrocomment();
}

void OrganizationFilialGroupListPanel::UpdateMicrocomment()
{
    if (!microcomment_)
        return;
    const auto organization = group_ ? FirstOrganizationOf(*group_) : nullptr;
    microcomment_->ShowRemarkOf(organization.get(), rubricId_);
}

void OrganizationFilialGroupListPanel::PrefetchData(const System::IActiveObjectPtr& object)
{
    const auto group = boost::dynamic_pointer_cast<Directory::FilialObjectsGroup>(object);
    if (!group)
        return;
    (void)group->GetCaption();
    (void)group->GetSubcaption();
    if (const auto organization = FirstOrganizationOf(*group)) {
        (void)organization->GetMicrocomment(System::IActiveObject::UnknownId);
        (void)organization->GetMicrocommentWarning(System::IActiveObject::UnknownId);
    }
}
