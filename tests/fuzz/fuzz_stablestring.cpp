// Feeds arbitrary text to the stable-string readers and to the restoring of objects through a
// registered factory; checks that fields are taken in order without loss and that only texts
// of a registered kind reach the factory.
#include "tests/system/objects/ActiveObjectTestSupport.h"

#include "system/objects/StableString.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Restores "inf:org|<id>" the way data-backed factories read their fields.
class OrgFactory : public TestSupport::FakeFactory
{
public:
    OrgFactory() : FakeFactory("FuzzOrgFactory", {System::GetActiveObjectClassId("inf:org")}) {}
    System::IActiveObjectPtr CreateFromStableString(const QString& text) override
    {
        QString rest = text;
        if (System::TakeStableStringField(rest) != QLatin1String("inf:org"))
            std::abort();   // only texts of its own kind reach a factory
        bool ok = false;
        const int id = System::TakeStableStringField(rest).toInt(&ok);
        return ok ? System::IActiveObjectPtr(new TestSupport::TestObject(GetTypes().begin()->first, id))
                  : System::IActiveObjectPtr();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto holder = System::MakeComponentHolder(new OrgFactory);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));

    QString rest = text;
    int fields = 0;
    while (!rest.isEmpty()) {
        const int before = rest.size();
        const QString field = System::TakeStableStringField(rest);
        if (rest.size() >= before || field.contains(QLatin1Char('|')))
            std::abort();
        ++fields;
    }
    if (!text.isEmpty() && fields != text.count(QLatin1Char('|')) + (text.endsWith(QLatin1Char('|')) ? 0 : 1))
        std::abort();

    QString field;
    System::SplitStableStringField(text, field);

    const System::IActiveObjectPtr object = System::ActiveObjectFromStableString(text);
    if (object && object->GetStableString() != QStringLiteral("inf:org|%1").arg(object->GetId()))
        std::abort();
    return 0;
}
