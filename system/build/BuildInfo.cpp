#include "system/build/BuildInfo.h"
#include "system/build/AppConstants.h"

#include "system/strings/UIString.h"

namespace BuildInfo {

System::UIString DisplayName()
{
    return System::UIString("AppVersion", "Tuvo");
}

} // namespace BuildInfo

namespace AppConstants {

bool IsListedLanguage(const char* const* excluded, const QString& code)
{
    for (; excluded && *excluded; ++excluded)
        if (code == QLatin1String(*excluded))
            return true;
    return false;
}

System::UIString GetCopyright()
{
    return System::UIString("ProgramVersion", "Copyright (c) 2009-2015 Vellumark. All rights reserved.");
}

} // namespace AppConstants
