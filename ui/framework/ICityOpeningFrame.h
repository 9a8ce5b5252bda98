#pragma once

// The city-opening screen, as the screen manager sees it. GUI thread only.
class ICityOpeningFrame
{
public:
    virtual ~ICityOpeningFrame() = default;
    // A city-opening job is running.
    virtual bool IsOpening() = 0;
    // Shows the city-opening frame.
    virtual void Show() = 0;
};
