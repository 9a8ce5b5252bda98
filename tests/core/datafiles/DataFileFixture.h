#pragma once

#include "core/datafiles/DataFile.h"
#include "core/settings/ISettings.h"
#include "core/settings/ISettingEntry.h"
#include "tests/core/settings/SettingsFixture.h"
#include "tools/datafile_builder/datafile_builder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <memory>

namespace TestSupport {

namespace db = datafile_builder;

// What a fixture city file says about itself.
struct CityFile
{
    std::wstring package = L"Demo-1.0";   // empty: not a package
    std::uint16_t arch = 4;               // bit 2: for this platform
    std::uint32_t mpd = 41500;            // later than 41988: needs a newer program
    std::uint32_t bvd = 41500;            // earlier than 41348: too old
    bool badCrc = false;                  // the main section's checksum is wrong
    db::options_block options;
    std::string cntren = "Russia";
    db::bytes models;                     // the "_MODELS" map block; none when empty
    std::wstring title = L"Demo city";    // meta "name"; may be empty
    std::uint32_t bd = 41500;             // meta "bd": release day since 30 December 1899
    std::wstring minfo;                   // meta "minfo" (the data's publisher); none when empty
    std::string extlinks;                 // option "extlinks" (JSON); none when empty
    std::string m_sup;                    // option "m_sup" (support address); none when empty
};

inline db::bytes BuildCity(const CityFile& spec)
{
    db::data_file file = db::sample_file();
    file.meta.arch = spec.arch;
    file.meta.mpd = spec.mpd;
    file.meta.bvd = spec.bvd;
    file.meta.bd = spec.bd;
    file.meta.name = spec.title;
    if (!spec.minfo.empty())
        file.meta.minfo = spec.minfo;
    file.meta.nen = "Demo";
    file.meta.cntren = spec.cntren;
    file.meta.lang = L"ru";
    if (!spec.package.empty())
        file.meta.fbn = spec.package;
    db::directory main;
    db::directory tables;
    tables.add("city", db::bytes{1, 2, 3});
    db::directory map3d;
    map3d.add("map3d_map", db::bytes{9, 8, 7}).add("map3d_view", db::bytes{7});
    if (!spec.models.empty())
        map3d.add("_MODELS", spec.models);
    db::options_block options = spec.options;
    if (!spec.extlinks.empty())
        options.set_text("extlinks", spec.extlinks);
    if (!spec.m_sup.empty())
        options.set_text("m_sup", spec.m_sup);
    main.add("data", tables).add("opt", options.to_directory()).add("map3d", map3d);
    file.main = main;
    if (spec.badCrc)
        file.crc_override[1] = 0x12345678u;
    return file.build();
}

// A settings home with the data-file component registered; city files go to the city directory.
class DataFileHome : public SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        dataFile_ = Add(new Core::DataFile);
        cityDir_ = settings_->CityDir();
        QDir().mkpath(cityDir_);
    }

    QString Write(const QString& name, const db::bytes& data, const QString& dir = QString())
    {
        const QString folder = dir.isEmpty() ? cityDir_ : dir;
        QDir().mkpath(folder);
        const QString path = QDir::toNativeSeparators(QDir(folder).absoluteFilePath(name));
        db::write_file(path.toStdString(), data);
        return path;
    }
    QString WriteCity(const QString& name, const CityFile& spec = CityFile(), const QString& dir = QString())
    {
        return Write(name, BuildCity(spec), dir);
    }
    // Gives the file a modification time `seconds` from now, as a later copy would have.
    static void Touch(const QString& path, int seconds)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime);
    }
    // Counts the emissions of one of the component's signals from now on.
    std::shared_ptr<int> Count(void (Core::DataFile::*signal)())
    {
        auto count = std::make_shared<int>(0);
        QObject::connect(dataFile_, signal, [count] { ++*count; });
        return count;
    }
    Core::ISettingEntryPtr Marks() const
    {
        return Core::GetSettingEntry(QStringLiteral("DataFileLocatons/Validated"), Core::ScopeGlobal);
    }

    Core::DataFile* dataFile_ = nullptr;
    QString cityDir_;
};

} // namespace TestSupport
