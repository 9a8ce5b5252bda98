#pragma once

#include <QString>

#include <boost/shared_ptr.hpp>

class QGraphicsWidget;

namespace Mine {

// One section of a settings screen.
class ISettingsWidget
{
public:
    virtual QGraphicsWidget* GetWidget() = 0;
    // Stores the values edited in the section.
    virtual void Apply() = 0;
    // The key by which the settings screen orders its sections (string order).
    virtual QString GetPriority() = 0;
    virtual ~ISettingsWidget() = default;
};

// A component that contributes a section to a settings screen (the general settings screen
// collects those published as "general_settings").
class ISettingsMember
{
public:
    virtual ~ISettingsMember() = default;
    virtual boost::shared_ptr<ISettingsWidget> CreateSettingsWidget() = 0;
};

} // namespace Mine
