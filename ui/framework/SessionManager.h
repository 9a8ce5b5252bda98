#pragma once

namespace System {

// The process-wide interaction counter: every frame switch request and every dialog opening
// increments it. GUI thread only.
class SessionManager
{
public:
    static int& session_id()
    {
        static int id = 0;
        return id;
    }
};

} // namespace System
