#pragma once

#include <QFile>
#include <QMap>
#include <QRecursiveMutex>
#include <QString>
#include <QTextStream>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace System {

// Guards every log writer: level test, category test, formatting and write happen under it.
// Recursive, so code that runs while a message is formatted may itself log.
extern QRecursiveMutex g_LoggerMutex;

// What the logger reads at construction. Core installs a source that reads the settings file
// (or "Additional.conf"); without one the defaults below apply.
struct LoggerSettings
{
    QString home_dir;                                   // directory the log lives in by default
    QString file;                                       // full path; empty: home_dir + "/tuvoMobile.log"
    int level = 1;                                      // configured level, 0..4 (others become 1)
    int quantity = 3;                                   // files kept, the current one included
    int size = 51200;                                   // rotation size in bytes
    bool restart = false;                               // rotate at every start
    std::vector<std::pair<QString, bool>> subsystems;   // "Logger/Subsystems" rules, in settings order
};

// The one process-wide file logger. Writes "[dd.MM.yyyy hh:mm:ss.zzz] <LEVEL>{category} text"
// lines, echoes each message to standard error, rotates the file by size and filters by
// level and category. All members are guarded by g_LoggerMutex. When the file cannot be
// opened the logger keeps no file and writes to standard error only; it never throws.
class Logger
{
public:
    using SettingsSource = LoggerSettings (*)();
    using TestabilityProbe = bool (*)();

    // The one logger, built on first use from the installed settings source. A log call made
    // while that source runs goes to a standard-error-only logger with the default settings.
    static Logger& Instance();

    // Installs where the logger's configuration comes from; must happen before the first log call.
    static void SetSettingsSource(SettingsSource source);
    // Installs the testability switch that lets level -1 messages through.
    static void SetTestabilityProbe(TestabilityProbe probe);

    // A logger over the given settings; the process uses Instance(), tests build their own.
    // Deletes surplus numbered files, rotates at start when due and opens the file.
    explicit Logger(const LoggerSettings& settings);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // True when the process logger is built and its effective level suppresses `level` (0 or
    // more). Needs no lock: the effective level only ever goes down (4, then the configured
    // level), so a message refused here would be refused under the lock as well.
    static bool SkipsLevel(int level) noexcept
    {
        const Logger* logger = instance_.load(std::memory_order_acquire);
        return logger && level >= 0 && level > logger->effective_level_.load(std::memory_order_relaxed);
    }

    // Level and category test of the call-site protocol; call under g_LoggerMutex.
    bool Passes(int level, const QString& category) const;
    // Writes one message; takes no lock and tests neither level nor category.
    void Write(int level, const QString& category, const QString& message);
    bool IsEnabled(const QString& category) const;
    // "******** " + text straight to the file, for out-of-memory paths; nothing without a file.
    void WriteRaw(const char* text);
    void WriteRaw(const QString& text);
    void ApplyConfiguredLevel();

    int Level() const { return effective_level_.load(std::memory_order_relaxed); }
    int ConfiguredLevel() const { return configured_level_; }
    QString HomeDir() const { return home_dir_; }
    QString FileName() const { return file_name_; }
    bool HasFile() const { return file_ != nullptr; }

    // The word that stands for a level in every line ("<ERROR>", ...; "<UNKNOWN>" otherwise).
    static QString LevelWord(int level);

    // One node of the category filter; state 0 off, 1 on, 2 inherit.
    struct SubsystemNode
    {
        QString name;
        int state = 2;
        QMap<QString, std::shared_ptr<SubsystemNode>> children;
    };

private:
    friend struct LoggerInstanceReleaser;

    void InsertRule(const QString& key, bool on);
    void DeleteSurplusFiles();
    void Rotate();
    void OpenFile();

    static std::atomic<Logger*> instance_;   // the process logger; written under g_LoggerMutex

    std::atomic<int> effective_level_{4};      // written under g_LoggerMutex, read anywhere
    int configured_level_ = 4;
    SubsystemNode filter_;
    int quantity_ = 3;
    int size_ = 51200;
    bool restart_ = false;
    QString home_dir_;
    QString file_name_;
    std::unique_ptr<QFile> file_;
    QTextStream stream_;
};

} // namespace System

// Call-site protocol: lock, test level and category, then build the text and write it.
// `text` is evaluated only when the message passes, so a suppressed message costs no formatting.
#define QZ_LOG(level, category, text)                                                    \
    do {                                                                                 \
        if (System::Logger::SkipsLevel(level))                                           \
            break;                                                                       \
        QMutexLocker qz_log_lock_(&System::g_LoggerMutex);                               \
        System::Logger& qz_logger_ = System::Logger::Instance();                         \
        const QString qz_category_ = QStringLiteral(category);                           \
        if (qz_logger_.Passes((level), qz_category_))                                    \
            qz_logger_.Write((level), qz_category_, (text));                             \
    } while (0)
