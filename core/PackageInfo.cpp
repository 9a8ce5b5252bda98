#include "core/PackageInfo.h"

#include "core/TextHelpers.h"

#include <QStringList>

namespace Core {

QString PackageInfo::Key(const PackageVersion& version)
{
    return version.qualifier.isEmpty() ? version.name : version.name + QLatin1Char('~') + version.qualifier;
}

QString PackageInfo::NumbersText(const VersionNumbers& numbers)
{
    QStringList texts;
    for (const QString& text : numbers.texts)
        texts << text;
    return texts.join(QLatin1Char('.'));
}

QString PackageInfo::ToString(const PackageVersion& version)
{
    return JoinNonEmpty(Key(version) + QLatin1Char('-') + NumbersText(version.numbers), version.suffix,
                        QStringLiteral("~"));
}

} // namespace Core
