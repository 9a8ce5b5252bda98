#pragma once

#include "core/settings/Settings.h"
#include "core/settings/StaticEntry.h"
#include "system/registry/ComponentRegistry.h"
#include "tests/support/TempHome.h"

#include <QDateTime>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <memory>

namespace TestSupport {

// A temporary home with the settings store pointed at it: the default home directory and the
// platform's per-user INI folder lie below it, and the shared settings are picked anew.
class SettingsHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home_ = std::make_unique<TempHome>();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home_->File(QStringLiteral(".config")));
        Core::ResetSharedQSettings();
    }

    void TearDown() override
    {
        Core::ResetSharedQSettings();
        home_.reset();
    }

    // The default home directory below the temporary home.
    QString DefaultHome() const { return home_->File(QStringLiteral("MyDocs/tuvoMobile")); }

    // Writes a file that QSettings may have read before: Qt keeps parsed files by path and
    // re-reads only when size or modification time changed, so every rewrite gets a new time.
    QString Rewrite(const QString& relative, const QByteArray& content)
    {
        const QString path = home_->Write(relative, content);
        QFile file(path);
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(QDateTime::currentDateTime().addSecs(++rewrites_), QFileDevice::FileModificationTime);
        return path;
    }

    std::unique_ptr<TempHome> home_;
    int rewrites_ = 0;
};

// SettingsHome with the settings component in the registry.
class SettingsComponentHome : public SettingsHome
{
protected:
    void SetUp() override
    {
        SettingsHome::SetUp();
        settings_ = new Core::Settings;
        holder_ = System::MakeComponentHolder(settings_);
    }

    void TearDown() override
    {
        holders_.clear();
        holder_.reset();
        SettingsHome::TearDown();
    }

    // Puts a fake component into the registry for the rest of the test.
    template <class C>
    C* Add(C* component)
    {
        holders_.push_back(System::MakeComponentHolder(component));
        return component;
    }

    Core::Settings* settings_ = nullptr;
    boost::shared_ptr<System::ComponentHolder> holder_;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

} // namespace TestSupport
