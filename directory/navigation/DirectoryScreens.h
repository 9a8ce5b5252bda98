#pragma once

#include "search/filters/FiltersWrapper.h"
#include "system/clicks/ListClickProcessor.h"
#include "system/objects/ASyncId.h"
#include "system/objects/ActiveObjectId.h"
#include "system/objects/IActiveObject.h"
#include "system/objects/MapPoint.h"
#include "system/strings/UIString.h"
#include "ui/framework/FrameContext.h"

#include <QList>
#include <QSet>
#include <QString>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace System {
class IExternalFilter;
}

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

// The sort order of a list: `type` 0 the list's own order, 1 by name, 2 by distance from the
// reference point; `sorted` 1 once a sort was chosen; `defaultOrder` 1 while none was.
struct SortOrder
{
    std::int32_t type = 0;
    std::int32_t sorted = 0;
    std::int32_t defaultOrder = 1;

    bool operator==(const SortOrder& o) const
    {
        return type == o.type && sorted == o.sorted && defaultOrder == o.defaultOrder;
    }
    bool operator!=(const SortOrder& o) const { return !(*this == o); }
};

// The organization list screen fed with a content record.
class IOrganizationListFrame
{
public:
    // One list of organizations or filials as its openers describe it. Copies share the
    // filters, the external filter, the parent and clicked objects and the click processor.
    struct ContentData
    {
        // Filials, organizations, or one rubric, metarubric or building the loader expands.
        QList<System::ASyncId> objects;
        System::UIString subtitle;
        // Empty: the screen's default caption.
        System::UIString caption;
        // Panel flags of the list items.
        int itemFlags = 0;
        SortOrder sortOrder;
        // The loader uses the list's own order whatever `sortOrder` holds.
        bool useDefaultOrder = false;
        boost::optional<bool> distanceSortAllowed;
        boost::shared_ptr<Core::FiltersWrapper> filters = boost::make_shared<Core::FiltersWrapper>();
        boost::shared_ptr<System::IExternalFilter> externalFilter;
        // The listed rubric, once the loader has made it.
        System::IActiveObjectPtr parentObject;
        int loadOption = 0;
        // The filials the loader reported: what "Show on map" shows.
        QList<System::ActiveObjectId> filteredFilialIds;
        QSet<int> advertiserFilialIds;
        System::IActiveObjectPtr clickedObject;
        // Bit 0: "Show on map" shown; bit 1: "Specify result" shown.
        int menuButtons = 0;
        // 1: the items shown count as service-organization views.
        int statEventKind = 0;
        boost::shared_ptr<System::ListClickProcessor> clickProcessor = System::ListClickProcessor::Create();
        // Lower-case hexadecimal digest of the list content.
        QString contentHash;
        // Where the reference point was when the list was loaded; invalid for none.
        System::MapPoint loadedReferencePoint;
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
