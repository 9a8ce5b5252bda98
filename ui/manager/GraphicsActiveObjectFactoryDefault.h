#pragma once

#include "ui/toolkit/activeobjects/GraphicsActiveObjectFactoryBase.h"

// The factory of last resort: filed under the any-type key, it makes the widgets of objects whose
// module registers none of its own (module factories, filed under their types, come first): the
// active-object button, the plain favourite icon, which shows whatever picture the theme gives it,
// the two-line list row and the search-result row, which wraps the list row of the object's own
// module when there is one.
class GraphicsActiveObjectFactoryDefault : public GraphicsActiveObjectFactoryBase
{
    Q_OBJECT

public:
    GraphicsActiveObjectFactoryDefault() : GraphicsActiveObjectFactoryBase("GraphicsActiveObjectFactoryDefault") {}

protected:
    std::list<Key> GetSupportedKeys() const override;
    IGraphicsActiveObject* DoCreate(ClassId id, const System::IActiveObjectPtr& object) override;
};
