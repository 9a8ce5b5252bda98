#pragma once

// Told when the application window's visible area may have changed. GUI thread only.
class IWindowObserverListener
{
public:
    virtual ~IWindowObserverListener() = default;
    virtual void OnWindowChanged() = 0;
};
