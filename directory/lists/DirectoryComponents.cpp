#include "directory/lists/DirectoryComponents.h"

#include "directory/lists/DiscountFrame.h"
#include "directory/lists/FilialListFrame.h"
#include "directory/lists/MetaRubricFrame.h"
#include "directory/lists/entrances/EntrancesManager.h"
#include "directory/lists/entrances/MapElementBuildingEntrances.h"
#include "directory/lists/OrganizationListFrame.h"
#include "directory/lists/Rubric0Frame.h"
#include "directory/lists/Rubric1r3Frame.h"
#include "directory/lists/Rubrics3ListFrame.h"
#include "directory/lists/SightFrame.h"
#include "directory/lists/SpecifyFilterFrame.h"
#include "directory/manager/DirectoryManager.h"
#include "directory/panels/GraphicsActiveObjectFactory.h"

namespace Directory {

namespace {

// The registry owns a component from the moment `add` takes it, also when its Register throws.
template <class C>
void AddNew(const std::function<void(System::QZComponentBase*)>& add)
{
    add(new C);
}

} // namespace

void CreateDirectoryComponents(const std::function<void(System::QZComponentBase*)>& add)
{
    AddNew<DirectoryManager>(add);
    AddNew<EntrancesManager>(add);
    AddNew<MetaRubricFrame>(add);
    AddNew<Rubric0Frame>(add);
    AddNew<Rubric1r3Frame>(add);
    AddNew<OrganizationListFrame>(add);
    AddNew<FilialListFrame>(add);
    AddNew<GraphicsActiveObjectFactory>(add);
    AddNew<SpecifyFilterFrame>(add);
    AddNew<DiscountFrame>(add);
    AddNew<MapElementBuildingEntrances>(add);
    AddNew<SightFrame>(add);
    AddNew<Rubrics3ListFrame>(add);
}

} // namespace Directory
