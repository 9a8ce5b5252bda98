#pragma once

// What the map screen looks up around it: settings kept in memory, a coordinate conversion
// (1000 map units a degree), an open city file with a path and a city map of longitudes and
// latitudes 0..10.

#include "tests/support/ui/UiFakes.h"

#include "core/common/ICartoData.h"
#include "core/common/ICoordinateTransformation.h"
#include "core/settings/ISettings.h"
#include "core/settings/SettingEntry.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"

#include <QSettings>
#include <QTemporaryDir>

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>

namespace CartoFrameTest {

// The settings component over one ini file of a temporary folder; scope 2 lives below the city's
// name, as the real component keeps it.
class MemorySettings : public System::QZComponentBase, public Core::ISettings
{
public:
    MemorySettings()
        : QZComponentBase("settings"),
          file_(boost::make_shared<QSettings>(dir_.filePath("settings.ini"), QSettings::IniFormat))
    {
    }
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::ISettings>(this);
    }
    boost::shared_ptr<Core::ISettingEntry> GetEntry(const QString& group, int scope) override
    {
        ++entries;
        const QString prefix = scope == Core::ScopeCity ? QStringLiteral("city/") : QString();
        return boost::make_shared<Core::SettingEntry>(file_, prefix + group + "/");
    }
    QString HomeDir() override { return dir_.path(); }
    QString TempDir() override { return {}; }
    bool IsTempDirCustomizable() override { return false; }
    QString CityDir() override { return {}; }
    QString DefaultCityDir() override { return {}; }
    QString DefaultHomeDir() override { return {}; }
    QString UserId() override { return {}; }
    QString DeviceCode() override { return {}; }
    bool HasDeviceId() override { return false; }
    void SetHomeDir(const QString&) override {}
    void SetTempDir(const QString&) override {}
    void SetCityDir(const QString&) override {}
    quint64 FreeSpace(const QString&) override { return 0; }
    void LoadTheme() override {}
    void LoadKeyboardConf() override {}

    QVariant Stored(const QString& key) { return file_->value(key); }
    void Store(const QString& key, const QVariant& value) { file_->setValue(key, value); }

    int entries = 0;

private:
    QTemporaryDir dir_;
    boost::shared_ptr<QSettings> file_;
};

// 1000 map units a degree; fails for coordinates that are not finite.
class Degrees : public System::QZComponentBase, public Core::ICoordinateTransformationGeo
{
public:
    Degrees() : QZComponentBase("Degrees") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::ICoordinateTransformationGeo>(this);
    }
    bool LocalToGeo(const Core::MapPoint& in, Core::GeoPoint& out) override
    {
        out.longitude = in.x / 1000.0;
        out.latitude = in.y / 1000.0;
        return true;
    }
    bool LocalToLocation(const Core::MapPoint&, qzLocation::Data::Location&) override { return false; }
    bool LocalRectToGeo(const Core::MapRect&, Core::GeoRect&) override { return false; }
    bool GeoToLocal(const Core::GeoPoint& in, Core::MapPoint& out) override
    {
        if (!std::isfinite(in.longitude) || !std::isfinite(in.latitude))
            return false;
        out.x = int(std::lround(in.longitude * 1000));
        out.y = int(std::lround(in.latitude * 1000));
        out.z = 0;
        return true;
    }
    bool LocationToLocal(const qzLocation::Data::Location&, Core::MapPoint&) override { return false; }
    bool GeoRectToLocal(const Core::GeoRect&, Core::MapRect&) override { return false; }
    std::string SpheroidName() override { return {}; }
};

// An open city file at a path the test sets.
class CityFile : public TestSupport::OpenCityFile
{
public:
    QString GetDataFilePath() override { return open ? path : QString(); }
    tme::tml::IReadFile* OpenMapViewFile() override { return viewFile ? viewFile() : nullptr; }
    QString path = QStringLiteral("/cities/one.dat");
    // The city's map view block, when the test draws a map.
    std::function<tme::tml::IReadFile*()> viewFile;
};

// The city map: longitudes and latitudes `low`..`edge`, map points 1000 times that.
class CityMap : public System::QZComponentBase, public Cartography::ICartoData
{
public:
    CityMap() : QZComponentBase("CityMap") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::ICartoData>(this);
    }
    Core::GeoPoint MapToGeo(const System::MapPoint&) override { return {}; }
    bool ReadStyleFile(const std::string&, std::vector<char>&) override { return false; }
    bool ContainsGeoPoint(const Core::GeoPoint& g) override
    {
        return g.longitude >= low && g.longitude <= edge && g.latitude >= low && g.latitude <= edge;
    }
    bool ContainsPoint(const System::MapPoint& p) override
    {
        return p.IsValid() && p.x >= low * 1000 && p.x <= edge * 1000 && p.y >= low * 1000 && p.y <= edge * 1000;
    }
    double low = 0;
    double edge = 10;
};

// The services above, registered while the object lives.
struct FrameServices
{
    MemorySettings* settings = new MemorySettings;
    CityFile* file = new CityFile;
    CityMap* city = new CityMap;
    TestSupport::FakeScreenManager* manager = new TestSupport::FakeScreenManager;
    boost::shared_ptr<System::ComponentHolder> holders[5] = {
        System::MakeComponentHolder(settings), System::MakeComponentHolder(new Degrees),
        System::MakeComponentHolder(file), System::MakeComponentHolder(city),
        System::MakeComponentHolder(manager)};
};

} // namespace CartoFrameTest
