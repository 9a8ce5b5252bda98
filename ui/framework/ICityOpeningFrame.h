#pragma once

// The city opening screen as the screen manager sees it. GUI thread only.
class ICityOpeningFrame
{
public:
    virtual ~ICityOpeningFrame() = default;
    // Whether a component still has to load data for the open city.
    virtual bool NeedsOpening() = 0;
    // Switches to the opening screen, which loads and then asks for the main menu.
    virtual void Show() = 0;
};
