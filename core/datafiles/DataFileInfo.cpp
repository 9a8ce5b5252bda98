// Facts of the open city from its meta header and options block, and its map blocks.
#include "core/datafiles/DataFile.h"

#include "core/datafiles/FakeMapDataVersion.h"
#include "data/container/vort_data_file.h"
#include "engine/io/CMemoryFile.h"
#include "engine/io/VirtualFileSystem.h"
#include "engine/style/CMapBlockReadFile.h"
#include "engine/style/MapVersion.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"

#include <json/json.h>

#include <boost/make_shared.hpp>

#include <limits>

namespace Core {

namespace {

const char* const kLinkKeys[] = {"place_your_ads_here", "tuvo_copyright", "tuvo_site"};

Json::Value ParseJson(const QString& text)
{
    Json::Value root;
    Json::Reader reader;
    const QByteArray utf8 = text.toUtf8();
    if (!reader.parse(utf8.constData(), utf8.constData() + utf8.size(), root, false))
        return Json::Value();
    return root;
}

float ScaleOption(const QString& text, float fallback)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok ? value : fallback;
}

// The first `IDataFile` of the registry; the block operations work through it.
boost::shared_ptr<IDataFile> ResolvedDataFile()
{
    return Resolve<IDataFile>();
}

} // namespace

QString DataFile::GetTextOption(const std::string& key)
{
    const auto file = GetDataFile();
    if (!file)
        return QString();
    return QString::fromLatin1(file->options()->texts[key].c_str());
}

QString DataFile::GetDataLanguage()
{
    const auto file = GetDataFile();
    return file ? QString::fromStdWString(file->meta()->lang) : QStringLiteral("en");
}

QString DataFile::GetAreaLanguages()
{
    return GetTextOption("alng");
}

QString DataFile::GetDataFileName()
{
    const auto file = GetDataFile();
    return file ? QString::fromStdWString(file->meta()->name) : QString();
}

const std::vector<std::uint32_t>* DataFile::GetCsetList()
{
    const auto file = GetDataFile();
    return file ? &file->meta()->cset : nullptr;
}

std::string DataFile::GetCountryNameEn()
{
    const auto file = GetDataFile();
    return file ? file->meta()->cntren : std::string();
}

std::string DataFile::GetCityNameEn()
{
    const auto file = GetDataFile();
    return file ? file->meta()->nen : std::string();
}

QString DataFile::GetStatCode()
{
    const auto file = GetDataFile();
    return file ? QString::fromStdWString(file->meta()->stat) : QString();
}

QString DataFile::GetLocalLanguage()
{
    const QString country = QString::fromLatin1(GetCountryNameEn().c_str());
    const QString city = QString::fromLatin1(GetCityNameEn().c_str());
    if (country.compare(QLatin1String("Cyprus"), Qt::CaseInsensitive) == 0 ||
        country.compare(QLatin1String("Greece"), Qt::CaseInsensitive) == 0 ||
        city.compare(QLatin1String("Limassol"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("el");
    return GetDataLanguage();
}

QString DataFile::EngineFileName(IDataFile& dataFile)
{
    return dataFile.GetExistingDataFilePath();
}

namespace {

std::string NarrowName(const QString& path)
{
    std::string name;
    for (uint c : path.toUcs4())
        name.push_back(static_cast<char>(c & 0xFF));
    return name;
}

tme::tml::IReadFile* OptionalBlockFile(const boost::optional<unicore::data_view>& view, const char* name)
{
    return view ? tme::tml::CMapBlockReadFile::open(*view, name) : nullptr;
}

} // namespace

boost::shared_ptr<MapDataVersion::IMapVersion> DataFile::GetMapVersion()
{
    if (tme::tml::IReadFile* file = OpenMapVersionFile()) {
        auto version = boost::make_shared<MapDataVersion::MapVersion>(file);
        file->releaseReference();
        return version;
    }
    return MakeFakeMapDataVersion();
}

tme::tml::IReadFile* DataFile::OpenMapBlockFile()
{
    const auto self = ResolvedDataFile();
    const auto file = self ? self->GetDataFile() : boost::shared_ptr<VortData::vort_data_file>();
    if (!file)
        return nullptr;
    return tme::tml::CMapBlockReadFile::open(file->map3d_map_block(), NarrowName(EngineFileName(*self)).c_str());
}

tme::tml::IReadFile* DataFile::OpenMapBlockMemoryFile()
{
    const auto self = ResolvedDataFile();
    const auto file = self ? self->GetDataFile() : boost::shared_ptr<VortData::vort_data_file>();
    if (!file)
        return nullptr;
    const unicore::data_view view = file->map3d_map_block();
    const unsigned char* data = self->GetMemoryMappedDataFile()->GetData(view.offset());
    if (!data || view.size() > std::uint32_t(std::numeric_limits<std::int32_t>::max()))
        return nullptr;
    return new tme::tml::CMemoryFile(data, static_cast<std::int32_t>(view.size()),
                                     NarrowName(EngineFileName(*self)).c_str());
}

tme::tml::IReadFile* DataFile::OpenMapVersionFile()
{
    const auto self = ResolvedDataFile();
    const auto file = self ? self->GetDataFile() : boost::shared_ptr<VortData::vort_data_file>();
    try {
        return file ? OptionalBlockFile(file->map3d_version_block(), "") : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

tme::tml::IReadFile* DataFile::OpenMapViewFile()
{
    const auto self = ResolvedDataFile();
    const auto file = self ? self->GetDataFile() : boost::shared_ptr<VortData::vort_data_file>();
    try {
        return file ? OptionalBlockFile(file->map3d_view_block(), "data.view") : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

tme::tml::VirtualFileSystem* DataFile::OpenModelsFileSystem()
{
    const auto self = ResolvedDataFile();
    const auto file = self ? self->GetDataFile() : boost::shared_ptr<VortData::vort_data_file>();
    tme::tml::IReadFile* archive = nullptr;
    try {
        archive = file ? OptionalBlockFile(file->map3d_models_block(), "data.models") : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!archive)
        return nullptr;
    // A models block whose directory does not read gives no file system.
    tme::tml::VirtualFileSystem* system = nullptr;
    try {
        system = new tme::tml::VirtualFileSystem(archive);
    } catch (const std::exception& error) {
        QZ_LOG(1, "DataFile", QStringLiteral("The models block does not read: %1").arg(QString::fromUtf8(error.what())));
    }
    archive->releaseReference();
    return system;
}

bool DataFile::HasProjectBoundingBox()
{
    const auto file = GetDataFile();
    return file && file->options()->map_project_bounding_box[0] != 0;
}

boost::shared_ptr<IDataFile::ProjectBoundingBox> DataFile::GetProjectBoundingBox()
{
    const auto file = GetDataFile();
    if (!file)
        return boost::shared_ptr<ProjectBoundingBox>();
    auto box = boost::make_shared<ProjectBoundingBox>();
    for (int i = 0; i < 4; ++i)
        box->values[i] = static_cast<std::int32_t>(file->options()->map_project_bounding_box[i]);
    return box;
}

float DataFile::GetMapMinScale()
{
    return GetDataFile() ? ScaleOption(GetTextOption("mmins"), 1000) : 1000;
}

float DataFile::GetMapIndoorModeScale()
{
    return GetDataFile() ? ScaleOption(GetTextOption("midms"), 5000) : 5000;
}

IDataFile::ExternalLink DataFile::GetExternalLink(const std::string& key)
{
    if (!GetDataFile())
        return ExternalLink();
    if (!externalLinks_) {
        externalLinks_.emplace();
        const QString text = GetTextOption("extlinks");
        if (!text.isEmpty()) {
            const Json::Value root = ParseJson(text);
            for (const char* name : kLinkKeys) {
                const Json::Value v = root.isObject() ? root.get(name, Json::Value()) : Json::Value();
                if (!v.isObject() && !v.isNull())
                    continue;
                const Json::Value t = v.isObject() ? v.get("text", Json::Value()) : Json::Value();
                const Json::Value l = v.isObject() ? v.get("link", Json::Value()) : Json::Value();
                if (t.isString() && l.isString() && !l.asString().empty())
                    (*externalLinks_)[name] = ExternalLink{QString::fromLatin1(t.asCString()),
                                                           QString::fromLatin1(l.asCString())};
            }
        }
    }
    const auto it = externalLinks_->find(key);
    return it == externalLinks_->end() ? ExternalLink() : it->second;
}

IDataFile::ExternalLink DataFile::GetAdsLink()
{
    return GetExternalLink("place_your_ads_here");
}

IDataFile::ExternalLink DataFile::GetCopyrightLink()
{
    return GetExternalLink("tuvo_copyright");
}

IDataFile::ExternalLink DataFile::GetSiteLink()
{
    return GetExternalLink("tuvo_site");
}

float DataFile::GetParkingSearchRadius()
{
    const auto file = GetDataFile();
    return file ? static_cast<float>(file->options()->radius_of_parking_autoroute_search_in_meters) : 0.0f;
}

QString DataFile::GetSupportEmail()
{
    return GetTextOption("m_sup");
}

int DataFile::GetWorkWeekFormat()
{
    const auto file = GetDataFile();
    return file ? static_cast<int>(file->options()->work_week_format) : 0;
}

int DataFile::GetWorkTimeFormat()
{
    const QString text = GetTextOption("wtformat");
    if (text.isEmpty())
        return 0;
    const Json::Value root = ParseJson(text);
    if (!root.isObject())
        return 0;
    const Json::Value format = root.get("timeformat", Json::Value());
    return format.isString() && format.asString() == "ampm" ? 1 : 0;
}

int DataFile::GetAddressFormat()
{
    const auto file = GetDataFile();
    return file ? file->options()->address_format_kind : 0;
}

} // namespace Core
