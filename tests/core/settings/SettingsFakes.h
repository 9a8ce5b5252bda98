#pragma once

#include "core/common/ICartoData.h"
#include "core/common/IDataFile.h"
#include "tests/core/datafiles/NullDataFile.h"
#include "core/common/IPhoneModelProvider.h"
#include "system/registry/ComponentRegistry.h"

#include <QMap>

#include <boost/make_shared.hpp>

#include <limits>

namespace TestSupport {

// The registry half of every fake component below: registers under interface I.
template <class I>
class FakeComponent : public System::QZComponentBase, public I
{
public:
    explicit FakeComponent(const char* name) : System::QZComponentBase(name) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<I>(this);
    }
};

// A data-file component whose open city is whatever the test says (empty name: none).
class FakeDataFile : public FakeComponent<NullDataFile>
{
public:
    FakeDataFile() : FakeComponent("datafile") {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IDataFile>(this);
    }
    bool ValidateDataFile(const QString&, bool, bool, const bool&, bool) override { return true; }
    int OpenDataFile(const QString& path) override { city = path; return 1; }
    QString GetDataFileName() override { return city; }
    boost::shared_ptr<Core::IMemoryMappedDataFile> GetMemoryMappedDataFile() override
    {
        return boost::make_shared<Mapping>(!city.isEmpty());
    }
    QString city;

private:
    struct Mapping : Core::IMemoryMappedDataFile
    {
        explicit Mapping(bool open) : open(open) {}
        boost::shared_ptr<VortData::vort_data_file> GetDataFile() override
        {
            // Only tested for emptiness: stands in for the open file without building one.
            static const auto token = boost::make_shared<int>(0);
            return open ? boost::shared_ptr<VortData::vort_data_file>(
                              token, reinterpret_cast<VortData::vort_data_file*>(token.get()))
                        : boost::shared_ptr<VortData::vort_data_file>();
        }
        const unsigned char* GetData(unsigned) override { return nullptr; }
        bool open;
    };
};

// Map data whose style archive holds, per city, the "settings.ini" the test gives.
class FakeCartoData : public FakeComponent<Cartography::ICartoData>
{
public:
    explicit FakeCartoData(FakeDataFile& dataFile) : FakeComponent("cartodata"), dataFile_(dataFile) {}
    Core::GeoPoint MapToGeo(const System::MapPoint&) override
    {
        return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    }
    bool ReadStyleFile(const std::string& name, std::vector<char>& buffer) override
    {
        ++reads;
        const QByteArray content = files.value(dataFile_.city + QLatin1Char('/') + QString::fromStdString(name));
        if (content.isNull())
            return false;
        buffer.assign(content.begin(), content.end());
        return true;
    }
    QMap<QString, QByteArray> files;   // "city/name" -> content
    int reads = 0;

private:
    FakeDataFile& dataFile_;
};

class FakePhoneModel : public FakeComponent<Mobility::IPhoneModelProvider>
{
public:
    explicit FakePhoneModel(QString id) : FakeComponent("phonemodel"), id(std::move(id)) {}
    QString GetHardwareId() override { return id; }
    bool IsHardwareIdSupported() override { return true; }
    QByteArray GetDeviceHash() override { return QByteArray(); }
    QString GetDeviceId() override { return QString(); }
    QString GetPhoneModel() override { return QString(); }
    QString GetProductName() override { return QString(); }
    QString GetManufacturer() override { return QString(); }
    QString GetFirmwareVersion() override { return QString(); }
    QString GetOsName() override { return QString(); }
    QString GetPlatformName() override { return QString(); }
    QString GetOsVersion() override { return QString(); }
    QString id;
};

} // namespace TestSupport
