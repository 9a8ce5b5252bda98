#pragma once

#include "system/objects/ActiveObject.h"
#include "system/objects/MapPoint.h"

#include <atomic>

namespace Location {

// The active object "My location": the user's current position, answered from the location
// service at the moment of each question. Recognised by this interface.
class IActiveCurrentLocationPoint : public System::IActiveObject
{
public:
    // The current position; false (no output written) without a location service or a valid
    // location. Any output may be null.
    virtual bool GetCurrentPosition(System::MapPoint* point, double* accuracy, bool* fresh, bool* inCity) const = 0;
    // The geocoder's object for the current map point; empty without a position or a geocoder.
    virtual System::IActiveObjectPtr GetGeocodedObject(bool* inCity) const = 0;

    // The class id of the kind "ActiveCurrentLocationPoint".
    static System::ActiveObjectType ObjectType();
};

// Every object takes a new id (1, 2, 3, ...), although all stand for the same position.
class ActiveCurrentLocationPoint : public System::ActiveObject<IActiveCurrentLocationPoint>
{
public:
    ActiveCurrentLocationPoint();

    System::ActiveObjectType GetType() const override { return object_type_; }
    std::int32_t GetId() const override { return id_; }
    System::UIString GetTypeCaption() const override;
    bool IsCurrentLocation() const override { return true; }
    System::UIString GetCaption() const override;
    QString GetDescription() const override;
    // "ActiveCurrentLocationPoint|": no object id.
    QString GetStableString() const override;
    boost::shared_ptr<System::SpatialObject> GetSpatialObject() const override;
    void Open() override { ShowOnMap(); }
    // True when the map screen exists and there is a current position.
    bool CanOpen() const override;
    void ShowOnMap() override;

    bool GetCurrentPosition(System::MapPoint* point, double* accuracy, bool* fresh, bool* inCity) const override;
    System::IActiveObjectPtr GetGeocodedObject(bool* inCity) const override;

    static const System::ActiveObjectType object_type_;
    static std::atomic<std::int32_t> global_obj_id_;

private:
    std::int32_t id_;
};

} // namespace Location
