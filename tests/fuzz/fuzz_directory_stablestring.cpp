// Feeds arbitrary stable strings of the directory's kinds to the directory manager over a small
// city: a text either names no object or an object whose own stable string names it again.
#include "tests/core/datafiles/DirectoryDataFile.h"
#include "tests/directory/DirectoryCity.h"

#include "directory/manager/DirectoryManager.h"
#include "system/objects/StableString.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

namespace {

const char* const kKinds[] = {
    "inf:org",           "inf:fil",        "inf:rub1",          "inf:rub2",
    "inf:rub3",          "inf:metarub",    "inf:rub3_extra_attr", "inf:rub3_alias",
    "inf:extra_attr_alias", "DirectoryObjectServiceOrg", "DirectoryObjectHouseServiceOrgs", "OrganizationFilialObjectsGroup",
};

struct OpenDirectory
{
    OpenDirectory()
        : city(System::MakeComponentHolder(new TestSupport::DirectoryDataFile(TestSupport::DirectoryCity().Open()))),
          manager(System::MakeComponentHolder(new ::Directory::DirectoryManager))
    {
    }
    boost::shared_ptr<System::ComponentHolder> city, manager;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const OpenDirectory directory;
    if (size == 0)
        return 0;
    // The first byte picks a kind, so that most inputs reach the directory's factory.
    const QString text = QString::fromLatin1(kKinds[data[0] % (sizeof(kKinds) / sizeof(kKinds[0]))]) +
                         QLatin1Char('|') +
                         QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    try {
        const System::IActiveObjectPtr object = System::ActiveObjectFromStableString(text);
        if (!object)
            return 0;
        const System::IActiveObjectPtr again = System::ActiveObjectFromStableString(object->GetStableString());
        if (!again || again->GetType() != object->GetType() || again->GetId() != object->GetId())
            std::abort();
    } catch (const std::exception&) {
        // a row the city's tables cannot read: reported to the caller, nothing made
    }
    return 0;
}
