#pragma once

#include "ui/toolkit/activeobjects/GraphicsActiveObjectFactoryBase.h"

namespace Directory {

// The directory module's factory of widgets for its objects: the list and search rows of
// filials, organizations, filial groups and rubrics. Prepare loads, on any thread, what a row
// will show into the objects' caches; everything else runs on the GUI thread.
class GraphicsActiveObjectFactory : public GraphicsActiveObjectFactoryBase
{
    Q_OBJECT

public:
    GraphicsActiveObjectFactory() : GraphicsActiveObjectFactoryBase("GraphicsActiveObjectFactoryDirectory") {}

    void Prepare(ClassId id, const System::IActiveObjectPtr& object) override;

protected:
    std::list<Key> GetSupportedKeys() const override;
    IGraphicsActiveObject* DoCreate(ClassId id, const System::IActiveObjectPtr& object) override;
};

} // namespace Directory
