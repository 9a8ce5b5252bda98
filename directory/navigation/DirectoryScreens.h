#pragma once

#include "search/filters/FiltersWrapper.h"
#include "system/clicks/ListClickProcessor.h"
#include "system/objects/IActiveObject.h"
#include "system/strings/UIString.h"
#include "ui/framework/FrameContext.h"

#include <QList>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Directory {

class FilialObjectsGroup;

// The directory's screens as the navigation reaches them: each screen component implements
// its interface beside System::IScreenFrame and registers both. GUI thread only.

// Names of the parameters the card and list screens read from their frame context's values.
extern const std::string propname_filial_id;       // "filial_id"
extern const std::string propname_filial_position; // "filial_position"

// The two filial cards: the advertiser card and the simple card; each serves any filial.
class IAdvertiserFilialFrame
{
public:
    virtual ~IAdvertiserFilialFrame() = default;
};

class IOrganizationFilialFrame
{
public:
    virtual ~IOrganizationFilialFrame() = default;
};

// A screen listing filials: the list position of a filial (0 when it is not listed).
class IFrameAsListWithFilials
{
public:
    virtual ~IFrameAsListWithFilials() = default;
    virtual int GetFilialPosition(int filialId) const = 0;
};

// The filial list screen.
class IFilialListFrame
{
public:
    virtual ~IFilialListFrame() = default;
    virtual void ShowGroup(const boost::shared_ptr<FilialObjectsGroup>& group) = 0;
};

// The organization list screen that reads a second-level rubric from its parameters
// ("rubric_id", "rubric_type", "hash").
class IRubricOrganizationListFrame
{
public:
    virtual ~IRubricOrganizationListFrame() = default;
};

// The screen of a first-level rubric: builds its own context and switches to itself.
class IRubric1r3Frame
{
public:
    virtual ~IRubric1r3Frame() = default;
    virtual void ShowRubric(int rubricId) = 0;
};

// The list screen of third-level rubrics, opened with its internal data.
class IRubrics3ListFrame
{
public:
    // The rubrics shown, the list's caption and second line, and the origin of the path.
    struct InternalData : public System::IFrameInternalData
    {
        QList<System::IActiveObjectPtr> objects;
        System::UIString caption;
        QString subtitle;
        int clickSource = 0;
    };

    virtual ~IRubrics3ListFrame() = default;
};

// The screen of all first-level rubrics.
class IRubric0Frame
{
public:
    virtual ~IRubric0Frame() = default;
};

// The organization list screen fed with a content record.
class IOrganizationListFrame
{
public:
    // One step of the path the list shows: a kind and an object of it.
    struct PathStep
    {
        int type = System::IActiveObject::UnknownType;
        int id = System::IActiveObject::UnknownId;
        System::IActiveObjectPtr object;
        int extra = 0;
    };
    // The reference the list measures from: mode 2 when the phone's position became it.
    struct Reference
    {
        int mode = 0;
        System::IActiveObjectPtr object;
        int flag = 1;
    };
    // What the list shows. The display flags, the optional bool and the marker are the list
    // screen's options; the navigation only fills them.
    struct ContentData
    {
        QList<PathStep> path;
        System::UIString title;
        System::UIString caption;
        int displayFlags = 0;
        Reference reference;
        boost::optional<bool> option;
        boost::shared_ptr<Core::FiltersWrapper> filters = boost::make_shared<Core::FiltersWrapper>();
        boost::shared_ptr<System::ListClickProcessor> clicks = System::ListClickProcessor::Create();
        int marker = 0;
    };

    virtual ~IOrganizationListFrame() = default;
    virtual void ShowContent(const ContentData& content, const System::IFrameContextPtr& context) = 0;
};

// The organizations' map element: filials shown on the city map (mode 1 from the lists, 2 for
// one filial) or on an indoor plan, with the business-statistics context type.
class IMapElementOrganization
{
public:
    virtual ~IMapElementOrganization() = default;
    virtual void ShowFilials(const QList<int>& filialIds, int mode, int statContextType) = 0;
    virtual void ShowFilialOnIndoor(int filialId, int statContextType) = 0;
};

} // namespace Directory
