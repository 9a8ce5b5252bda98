#include "directory/navigation/DirectoryNavigation.h"

#include "core/datafiles/SortedLookups.h"
#include "directory/navigation/RubricsObjectsGroup.h"
#include "core/datafiles/VortDataActiveObject.h"
#include "directory/objects/DirectoryGroups.h"
#include "directory/objects/Metarubric.h"
#include "directory/objects/Rubric2.h"
#include "directory/objects/Rubric3.h"
#include "statistics/YellowClickGlobalData.h"
#include "system/logging/Logger.h"
#include "system/objects/ActiveObjectFactory.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

namespace Directory {

const std::string propname_filial_id = "filial_id";
const std::string propname_filial_position = "filial_position";

namespace {

// The first screen implementing I, as a screen frame; empty when there is none.
template <class I>
System::IScreenFramePtr ScreenOf()
{
    const std::list<boost::shared_ptr<I>> found = ResolveList<I>(std::string(), 1);
    return found.empty() ? System::IScreenFramePtr() : boost::dynamic_pointer_cast<System::IScreenFrame>(found.front());
}

template <class I>
boost::shared_ptr<I> FirstOf()
{
    const std::list<boost::shared_ptr<I>> found = ResolveList<I>(std::string(), 1);
    return found.empty() ? boost::shared_ptr<I>() : found.front();
}

System::IScreenFramePtr CurrentFrame()
{
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    return screens ? screens->GetCurrentFrame() : System::IScreenFramePtr();
}

// Switches to `frame` with a context holding `parameters`; false without the frame or the
// screen manager.
bool ShowWithParameters(const System::IScreenFramePtr& frame, const DirectoryNavigation::Parameters& parameters,
                        const QVariant& parameter)
{
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    if (!frame || !screens)
        return false;
    const System::IFrameContextPtr context = System::MakeFrameContext();
    context->parameters = parameters;
    screens->ShowScreenFrame(frame, context, 1, parameter);
    return true;
}

} // namespace

bool DirectoryNavigation::ShowAdvertiserFilialFrame(const Parameters& parameters, const QVariant& parameter)
{
    return ShowWithParameters(ScreenOf<IAdvertiserFilialFrame>(), parameters, parameter);
}

bool DirectoryNavigation::ShowOrganizationFilialFrame(const Parameters& parameters, const QVariant& parameter)
{
    return ShowWithParameters(ScreenOf<IOrganizationFilialFrame>(), parameters, parameter);
}

void DirectoryNavigation::OpenFilial(int filialId)
{
    Parameters parameters;
    parameters[propname_filial_id] = filialId;
    const System::IScreenFramePtr current = CurrentFrame();
    const auto* list = dynamic_cast<const IFrameAsListWithFilials*>(current.get());
    parameters[propname_filial_position] = list != nullptr ? list->GetFilialPosition(filialId) : 0;

    if (Core::IsAdvertiserFil(filialId)) {
        const System::IScreenFramePtr card = ScreenOf<IAdvertiserFilialFrame>();
        if (card && card != current) {
            ShowAdvertiserFilialFrame(parameters, QVariant());
            return;
        }
        QZ_LOG(2, "ShowFilialFrame",
               QStringLiteral("Undesirable behavior. Simple filial card will be shown instead of advertiser card"));
        ShowOrganizationFilialFrame(parameters, QVariant());
        return;
    }
    const System::IScreenFramePtr card = ScreenOf<IOrganizationFilialFrame>();
    if (card && card != current)
        ShowOrganizationFilialFrame(parameters, QVariant());
    else
        ShowAdvertiserFilialFrame(parameters, QVariant());
}

void DirectoryNavigation::ShowFilialGroup(const boost::shared_ptr<FilialObjectsGroup>& group)
{
    if (const boost::shared_ptr<IFilialListFrame> list = FirstOf<IFilialListFrame>())
        list->ShowGroup(group);
}

void DirectoryNavigation::OpenOrganizationsGroup(const OrganizationObjectsGroup& group)
{
    IOrganizationListFrame::ContentData content;
    for (const System::IActiveObjectPtr& member : group.GetObjects())
        content.objects.append(System::ASyncId(member->GetTargetType(), member->GetTargetId()));
    content.itemFlags = 24;
    ShowOrganizationList(content);
}

void DirectoryNavigation::OpenRubricsGroup(const RubricsObjectsGroup& group)
{
    auto data = boost::make_shared<IRubrics3ListFrame::InternalData>();
    data->objects = group.GetObjects();
    data->caption = group.GetCaption();
    data->subtitle = group.GetGroupCaption();
    const System::IScreenFramePtr frame = ScreenOf<IRubrics3ListFrame>();
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    if (frame && screens) {
        const System::IFrameContextPtr context = System::MakeFrameContext();
        context->internalData = data;
        screens->ShowScreenFrame(frame, context, 1, QVariant());
    }
}

void DirectoryNavigation::OpenRubric1(int rubricId)
{
    if (const boost::shared_ptr<IRubric1r3Frame> frame = FirstOf<IRubric1r3Frame>())
        frame->ShowRubric(rubricId);
}

// The organization list of one object: the object as its one entry, its caption, item flags 128.
static IOrganizationListFrame::ContentData ContentOf(const System::IActiveObject& object)
{
    IOrganizationListFrame::ContentData content;
    content.objects.append(System::ASyncId(object.GetType(), object.GetId()));
    content.caption = object.GetCaption();
    content.itemFlags = 128;
    return content;
}

void DirectoryNavigation::OpenMetarubric(int metarubricId)
{
    if (const System::IActiveObjectPtr metarubric = System::CreateActiveObject(Metarubric::ObjectType(), metarubricId))
        ShowOrganizationList(ContentOf(*metarubric));
}

void DirectoryNavigation::OpenRubric3OrganizationList(int rubricId, const QString&)
{
    const System::IActiveObjectPtr rubric = System::CreateActiveObject(Rubric3::ObjectType(), rubricId);
    if (!rubric)
        return;
    const System::IFrameContextPtr context = System::MakeFrameContext();
    const auto* unique = dynamic_cast<const Core::IUniqueObject*>(rubric.get());
    Statistics::YellowClickGlobalData::Put(context->globalData, unique != nullptr ? unique->GetShortUID() : 0);
    if (const boost::shared_ptr<IOrganizationListFrame> list = FirstOf<IOrganizationListFrame>())
        list->ShowContent(ContentOf(*rubric), context);
}

void DirectoryNavigation::OpenRubric2(int rubricId)
{
    Parameters parameters;
    parameters["rubric_id"] = rubricId;
    parameters["rubric_type"] = Rubric2::ObjectType();
    parameters["hash"] = QStringLiteral("rub%1").arg(qint64(rubricId));
    ShowWithParameters(ScreenOf<IRubricOrganizationListFrame>(), parameters, QVariant());
}

void DirectoryNavigation::ShowRubric0Frame()
{
    const System::IScreenFramePtr frame = ScreenOf<IRubric0Frame>();
    const boost::shared_ptr<System::IScreenManager> screens = Resolve<System::IScreenManager>();
    if (frame && screens)
        screens->ShowScreenFrame(frame, System::IFrameContextPtr(), 1, QVariant());
}

void DirectoryNavigation::ShowObjectsOnMap(const QList<int>& filialIds, int mode)
{
    if (const boost::shared_ptr<IMapElementOrganization> map = FirstOf<IMapElementOrganization>())
        map->ShowFilials(filialIds, mode, GetBusinessStatContextType());
}

void DirectoryNavigation::ShowFilialOnIndoor(int filialId)
{
    if (const boost::shared_ptr<IMapElementOrganization> map = FirstOf<IMapElementOrganization>())
        map->ShowFilialOnIndoor(filialId, GetBusinessStatContextType());
}

void DirectoryNavigation::ShowOrganizationList(const IOrganizationListFrame::ContentData& content)
{
    if (const boost::shared_ptr<IOrganizationListFrame> list = FirstOf<IOrganizationListFrame>())
        list->ShowContent(content, System::IFrameContextPtr());
}

int DirectoryNavigation::GetBusinessStatContextType()
{
    return 3;
}

} // namespace Directory
