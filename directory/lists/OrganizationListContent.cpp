#include "directory/lists/OrganizationListContent.h"

#include "search/filters/FiltersWrapper.h"
#include "system/objects/SpatialObject.h"
#include "ui/framework/IExternalFilter.h"

#include <QCryptographicHash>

#include <cmath>
#include <cstdint>

namespace Directory {

namespace {

// Points this far apart, in map units, count as a move.
constexpr double kMoveDistance = 5000.0;

void AddInt(QCryptographicHash& hash, std::int32_t value)
{
    hash.addData(reinterpret_cast<const char*>(&value), int(sizeof value));
}

} // namespace

QString ContentHash(const IOrganizationListFrame::ContentData& content)
{
    QCryptographicHash hash(QCryptographicHash::Md4);
    for (const System::ASyncId& entry : content.objects) {
        AddInt(hash, std::int32_t(entry.type));
        AddInt(hash, entry.id);
    }
    hash.addData(content.subtitle.toString().toUtf8());
    AddListOrderToHash(hash, content.sortOrder, content.filters.get(), content.externalFilter.get());
    return QString::fromLatin1(hash.result().toHex());
}

void AddListOrderToHash(QCryptographicHash& hash, const SortOrder& order, Core::FiltersWrapper* filters,
                        const System::IExternalFilter* externalFilter)
{
    hash.addData(QStringLiteral("%1%2").arg(order.type).arg(order.sorted).toUtf8());
    if (filters && filters->HasFilterList()) {
        const QString caption = filters->Caption();
        if (!caption.isEmpty())
            hash.addData(caption.toUtf8());
    }
    if (externalFilter)
        hash.addData(externalFilter->GetName().toUtf8());
}

System::MapPoint ReferencePositionOf(const System::IActiveObjectPtr& object)
{
    System::MapPoint at;
    if (const auto* spatial = dynamic_cast<const System::ISpatialObject*>(object.get())) {
        const System::SpatialPoint centre = spatial->GetCenter();
        at.x = centre.x;
        at.y = centre.y;
    }
    return at;
}

bool ReferencePointMovedFar(const System::MapPoint& loaded, const System::MapPoint& current)
{
    if (!loaded.IsValid() || !current.IsValid())
        return true;
    if (loaded == current)
        return false;
    // In double: the squares of far-apart 32-bit coordinates overflow 64-bit integers.
    const double dx = double(current.x) - double(loaded.x);
    const double dy = double(current.y) - double(loaded.y);
    return std::sqrt(dx * dx + dy * dy) > kMoveDistance;
}

} // namespace Directory
