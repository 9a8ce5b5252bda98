#include "directory/navigation/RubricsObjectsGroup.h"

#include "directory/navigation/DirectoryNavigation.h"

#include <QMetaType>

#include <atomic>

Q_DECLARE_METATYPE(boost::shared_ptr<Directory::RubricsObjectsGroup>)

namespace Directory {

namespace {

std::atomic<int> g_nextRubricsGroupId{
    qRegisterMetaType<boost::shared_ptr<RubricsObjectsGroup>>("Directory::RubricsObjectsGroup")};

} // namespace

RubricsObjectsGroup::RubricsObjectsGroup() : ActiveObjectComplexGroup(g_nextRubricsGroupId++) {}

int RubricsObjectsGroup::ObjectType()
{
    static const int type = System::GetActiveObjectClassId("RubricsObjectsGroup");
    return type;
}

System::UIString RubricsObjectsGroup::GetCaption() const
{
    return System::UIString("RubricsObjectsGroup", "Rubrics");
}

void RubricsObjectsGroup::Open()
{
    DirectoryNavigation::OpenRubricsGroup(*this);
}

} // namespace Directory
