#include "app/screens/CityFileNames.h"

#include "core/localisation/LocaleFormats.h"

#include <QDir>

namespace AppScreens {

QString CityFileName(const Core::IDataFileList::FileInfo& info)
{
    if (!info.name.isEmpty())
        return info.name;
    return QDir::toNativeSeparators(info.path).split(QDir::separator()).last();
}

QDate ReleaseDate(double days)
{
    return QDate::fromJulianDay(static_cast<qint64>(days + 2415019));
}

System::UIString MonthAndYear(const QDate& date)
{
    System::UIString text = Core::FormatMonthAndYear(date);
    text.AddTransform(System::UIString::SentenceCaser::Instance());
    return text;
}

} // namespace AppScreens
