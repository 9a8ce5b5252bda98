#pragma once

namespace Network {

// The city download screen. GUI thread only.
class ICityLoadFrame
{
public:
    virtual ~ICityLoadFrame() = default;
    // Opens the list of cities to download when the screen's precondition holds.
    virtual void OfferCities() = 0;
};

} // namespace Network
