#include "system/BuildInfo.h"

#include "system/UIString.h"

namespace BuildInfo {

System::UIString DisplayName()
{
    return System::UIString("AppVersion", "Tuvo");
}

} // namespace BuildInfo
