#include "core/localisation/Localisation.h"

#include "core/common/IDataFile.h"
#include "core/localisation/LanguageChangeSignalEmitter.h"
#include "core/resources/ResolvePath.h"
#include "core/settings/LanguageHooks.h"
#include "core/settings/StaticEntry.h"
#include "system/build/AppConstants.h"
#include "system/registry/Resolve.h"
#include "system/strings/UIString.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QTranslator>

#include <boost/make_shared.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

namespace Core {

namespace {

constexpr int kScopeUser = 1;
const char* const kUserLanguageKey = "USER_LANGUAGE";
const char* const kApplicationLanguageKey = "APPLICATION_LANGUAGE";

QString DefaultLanguage() { return QString::fromLatin1(AppConstants::GetDefaultLanguage()); }

// One language setting at the top level of scope 1, read once and then served from the cache.
class CachedLanguage
{
public:
    CachedLanguage(const char* key, QString fallback) : key_(QLatin1String(key)), fallback_(std::move(fallback)) {}

    QString Get()
    {
        if (!AppConstants::IsLanguageChoiceEnabled())
            return DefaultLanguage();
        QMutexLocker lock(&mutex_);
        if (!value_) {
            const ISettingEntryPtr entry = StaticEntry(QString(), kScopeUser);
            value_ = entry ? entry->GetString(key_, fallback_) : fallback_;
        }
        return *value_;
    }

    // Stores the code; without a settings entry only the cache changes when `cacheAlways`.
    void Set(const QString& code, bool cacheAlways)
    {
        if (!AppConstants::IsLanguageChoiceEnabled())
            return;
        QMutexLocker lock(&mutex_);
        const ISettingEntryPtr entry = StaticEntry(QString(), kScopeUser);
        if (entry)
            entry->SetString(key_, code);
        if (entry || cacheAlways)
            value_ = code;
    }

    void Reset()
    {
        QMutexLocker lock(&mutex_);
        value_.reset();
    }

private:
    QMutex mutex_;
    boost::optional<QString> value_;   // guarded by mutex_
    const QString key_;
    const QString fallback_;
};

CachedLanguage& UserLanguage()
{
    static CachedLanguage language(kUserLanguageKey, QString());
    return language;
}

CachedLanguage& ApplicationLanguage()
{
    static CachedLanguage language(kApplicationLanguageKey, DefaultLanguage());
    return language;
}

// The installed translator; GUI thread only.
struct TranslationState
{
    boost::shared_ptr<QTranslator> translator = boost::make_shared<QTranslator>();
    bool installed = false;
};

TranslationState& Translation()
{
    static TranslationState state;
    return state;
}

bool FallsBackToRussian(const QString& code)
{
    static const QStringList codes = {"uk", "be", "kk", "ky", "kv", "lv", "lt", "et", "hy", "uz", "ka", "tg", "tk"};
    return codes.contains(code);
}

const bool g_localeSourceInstalled = (System::UIString::SetLocaleSource(&GetLocale), true);
const bool g_languageHooksInstalled = (SetLanguageHooks({&GetApplicationLanguage, &AvailableLanguages}), true);

} // namespace

QLocale& GetLocale()
{
    static QLocale locale;
    return locale;
}

QString GetSystemLanguage()
{
    const QString name = QLocale::system().name();
    return name.size() < 2 ? DefaultLanguage() : name.left(2);
}

QString GetSystemCountry()
{
    const QStringList parts = QLocale::system().name().split(QLatin1Char('_'), Qt::SkipEmptyParts);
    if (parts.size() == 2 && parts[1].size() == 2)
        return parts[1].toUpper();
    return QString();
}

QString GetUserLanguage() { return UserLanguage().Get(); }

void SetUserLanguage(const QString& code) { UserLanguage().Set(code, true); }

QString GetApplicationLanguage() { return ApplicationLanguage().Get(); }

void SetApplicationLanguage(const QString& code)
{
    if (!code.isEmpty())
        ApplicationLanguage().Set(code, false);
}

void UpdateApplicationLocale()
{
    GetLocale() = QLocale(QCoreApplication::translate("Locale", "ru_RU", "Default locale codename for this language."));
}

bool TryLoadTranslation(const QString& code, QTranslator* translator, bool save)
{
    if (code.isEmpty())
        return false;
    bool exists = false;
    const QString path = Resources::ResolvePath(QStringLiteral(":/VortMobile/Localization/") + code + QStringLiteral(".qm"), &exists);
    if (!exists) {
        UpdateApplicationLocale();
        return false;
    }
    // A file that is not a translation (damaged, truncated) counts as missing: the caller goes on
    // down the fallback chain instead of installing an empty translator.
    if (!translator->load(path, QString(), QString(), QString())) {
        UpdateApplicationLocale();
        return false;
    }
    QCoreApplication::installTranslator(translator);
    if (save)
        SetApplicationLanguage(code);
    UpdateApplicationLocale();
    return true;
}

bool LoadTranslationWithFallback(const QString& chosen, const QString& system, const QString& fallbackDefault,
                                 QTranslator* translator, bool save, bool* direct)
{
    const bool loaded = TryLoadTranslation(chosen, translator, save) || TryLoadTranslation(system, translator, save);
    if (direct)
        *direct = loaded;
    if (loaded)
        return true;
    if (FallsBackToRussian(system) && TryLoadTranslation(QStringLiteral("ru"), translator, save))
        return true;
    return TryLoadTranslation(fallbackDefault, translator, save);
}

bool LoadTranslation()
{
    TranslationState& state = Translation();
    bool direct = false;
    if (state.translator)
        state.installed = LoadTranslationWithFallback(GetUserLanguage(), GetSystemLanguage(), DefaultLanguage(),
                                                      state.translator.get(), true, &direct);
    return direct;
}

void UnloadTranslation()
{
    TranslationState& state = Translation();
    if (!state.installed || !state.translator)
        return;
    QCoreApplication::removeTranslator(state.translator.get());
    state.translator = boost::make_shared<QTranslator>();
    state.installed = false;
}

void ReloadTranslation()
{
    UnloadTranslation();
    LoadTranslation();
    if (const boost::shared_ptr<ILanguageChangeSignalEmitter> emitter = Resolve<ILanguageChangeSignalEmitter>())
        emitter->NotifyLanguageChanged();
}

QString CapitalizeFirst(const QString& text) { return System::UIString::SentenceCaser().Apply(text); }

QStringList AvailableLanguages()
{
    QStringList codes;
    const auto append = [&codes](const QString& code) {
        if (!code.isEmpty() && !codes.contains(code))
            codes.append(code);
    };
    if (const boost::shared_ptr<IDataFile> dataFile = Resolve<IDataFile>()) {
        const QString areaLanguages = dataFile->GetAreaLanguages().toLower();
        if (areaLanguages.isEmpty())
            append(dataFile->GetLocalLanguage());
        for (const QString& code : areaLanguages.split(QLatin1Char(','), Qt::SkipEmptyParts))
            append(code);
        append(dataFile->GetDataLanguage());
    }
    append(GetApplicationLanguage());
    append(QStringLiteral("en"));
    codes.append(QStringLiteral("numbers"));
    return codes;
}

void ResetLanguageCaches()
{
    UserLanguage().Reset();
    ApplicationLanguage().Reset();
}

QString ChooseLanguage(const QSet<QString>& codes)
{
    for (const QString& code : {GetApplicationLanguage(), GetUserLanguage(), GetSystemLanguage(), QStringLiteral("en")})
        if (codes.contains(code))
            return code;
    if (codes.isEmpty() || codes.contains(QString()))
        return QString();
    return *codes.cbegin();
}

} // namespace Core
