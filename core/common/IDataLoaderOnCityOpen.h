#pragma once

namespace Core {

// A component that loads data of its own for a newly opened city, behind the opening screen.
// NeedLoad is asked on the GUI thread and on a pool thread, Load runs on a pool thread: the
// component guards its own state.
class IDataLoaderOnCityOpen
{
public:
    virtual ~IDataLoaderOnCityOpen() = default;
    // Whether the component still has to load data for the open city.
    virtual bool NeedLoad() = 0;
    virtual void Load() = 0;
};

} // namespace Core
