#include "directory/lists/ASyncOrganizationLoader.h"

#include "directory/objects/DirectoryGroups.h"
#include "directory/objects/OrganizationFilial.h"
#include "directory/objects/Rubric3.h"
#include "system/objects/IActiveObjectFactory.h"
#include "system/registry/Resolve.h"

#include <boost/make_shared.hpp>

namespace Directory {

bool OrganizationLoaderState::IsAdvertiser(const System::IActiveObjectPtr& object) const
{
    int filial = 0;
    if (!object)
        return false;
    if (object->GetType() == OrganizationFilial::ObjectType()) {
        filial = object->GetId();
    } else if (const auto* group = dynamic_cast<const FilialObjectsGroup*>(object.get())) {
        filial = group->GetFirstFilialId();
    } else {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    return advertisers_.contains(filial);
}

boost::shared_ptr<ASyncContext> OrganizationLoaderState::MakeContext(
    const IOrganizationListFrame::ContentData& content, const boost::shared_ptr<Core::FiltersWrapper>& filters)
{
    const auto context = boost::make_shared<ASyncContext>();
    context->sortOrder = content.useDefaultOrder ? SortOrder() : content.sortOrder;
    context->externalFilter = content.externalFilter;
    context->filters = filters;
    if (context->sortOrder.type == 2) {
        const auto points = Resolve<Cartography::IReferencePoint>();
        const boost::shared_ptr<Cartography::IReferencePoint::Data> data =
            points ? points->GetData() : boost::shared_ptr<Cartography::IReferencePoint::Data>();
        if (data && data->object) {
            context->referencePoint = *data;
            points->SetSharedData(data);
        } else {
            context->sortOrder = SortOrder();
        }
    }
    return context;
}

void OrganizationLoaderState::SetPendingContext(const boost::shared_ptr<ASyncContext>& context)
{
    std::lock_guard<std::mutex> lock(mutex_);
    pendingContext_ = context;
}

boost::shared_ptr<ASyncContext> OrganizationLoaderState::TakePendingContext()
{
    std::lock_guard<std::mutex> lock(mutex_);
    boost::shared_ptr<ASyncContext> context;
    context.swap(pendingContext_);
    return context;
}

void OrganizationLoaderState::ClearResults()
{
    std::lock_guard<std::mutex> lock(mutex_);
    advertisers_.clear();
    hasMapObjects_.store(false);
}

void OrganizationLoaderState::Publish(const ArrangedList& arranged)
{
    std::lock_guard<std::mutex> lock(mutex_);
    advertisers_ = arranged.advertisers;
    hasMapObjects_.store(arranged.hasMapObjects);
}

int OrganizationLoaderState::Rubric3Type() { return Rubric3::ObjectType(); }

int OrganizationLoaderState::FilialType() { return OrganizationFilial::ObjectType(); }

System::IActiveObjectPtr OrganizationLoaderState::MakeRubric(int id)
{
    return System::CreateActiveObject(Rubric3::ObjectType(), id);
}

} // namespace Directory
