#include "directory/lists/ASyncRubricLoaders.h"

#include "directory/objects/Rubric1.h"
#include "directory/objects/Rubric3.h"
#include "ui/toolkit/lists/GraphicsListPagedWidget.h"

namespace Directory {

ASyncRubric1r3Loader::ASyncRubric1r3Loader(QObject* widget) : IASyncActiveObjectPagedLoader(widget) {}

System::ASyncId ASyncRubric1r3Loader::EntryOf(const boost::shared_ptr<Rubric1>& rubric)
{
    return System::ASyncId(0, 0, System::IActiveObjectPtr(rubric));
}

System::IActiveObjectPtr ASyncRubric1r3Loader::LoadObject(const System::ASyncId& entry)
{
    const System::IActiveObjectPtr* object = boost::any_cast<System::IActiveObjectPtr>(&entry.payload);
    const auto rubric = object != nullptr ? boost::dynamic_pointer_cast<Rubric1>(*object) : boost::shared_ptr<Rubric1>();
    if (!rubric)
        return IASyncActiveObjectPagedLoader::LoadObject(entry);
    QList<System::ASyncId> rubrics;
    WrapItems(rubrics, rubric->GetRubric3Ids(), Rubric3::ObjectType());
    rubrics.append(System::ASyncId::EOL);
    Enqueue(rubrics, false);
    return System::IActiveObjectPtr();
}

} // namespace Directory
