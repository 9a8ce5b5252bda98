#pragma once

#include "system/objects/IActiveObject.h"
#include "ui/framework/FrameContext.h"

#include <boost/shared_ptr.hpp>

namespace Cartography {

// The point around which the current screen's lists measure distances and near which a nearby
// search looks. It travels with the frame switch, as one record in the local data of the current
// switch's context; the component that implements this interface is the only way to read and
// write it. GUI thread only.
class IReferencePoint
{
public:
    // The reference point record; copies share the object.
    struct Data : public System::IFrameLocalData
    {
        enum Kind { Undefined = 0, CurrentPosition = 1, MapArea = 2 };

        Data() = default;
        Data(System::IActiveObjectPtr object, int radius, int kind)
            : object(std::move(object)), radius(radius), kind(kind)
        {
        }

        System::IActiveObjectPtr object; // the point; may be empty
        int radius = 0;                  // around the point, in map units (100 to the metre); 0 for none
        int kind = Undefined;
    };

    virtual void SetData(const Data& data) = 0;
    virtual void SetSharedData(const boost::shared_ptr<Data>& data) = 0;
    virtual void SetPoint(const System::IActiveObjectPtr& object) = 0;
    virtual void SetPointWithRadius(const System::IActiveObjectPtr& object, const int& radius, int kind) = 0;
    // Empty when the current switch holds no reference point.
    virtual boost::shared_ptr<Data> GetData() = 0;

    virtual ~IReferencePoint() = default;
};

} // namespace Cartography
