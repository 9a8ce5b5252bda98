#include "system/build/BuildInfo.h"

#include "system/strings/UIString.h"

namespace BuildInfo {

System::UIString DisplayName()
{
    return System::UIString("AppVersion", "Tuvo");
}

} // namespace BuildInfo
