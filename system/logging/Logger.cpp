#include "system/logging/Logger.h"

#include "system/build/BuildInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextCodec>

#include <atomic>
#include <cstdio>

namespace System {

QRecursiveMutex g_LoggerMutex;

namespace {

Logger::SettingsSource g_settings_source = nullptr;      // set before the first log call
std::atomic<Logger::TestabilityProbe> g_testability_probe{nullptr};

bool g_building = false;   // guarded by g_LoggerMutex
bool g_released = false;   // guarded by g_LoggerMutex

// Serves log calls made while the process logger is being built or after it was released.
Logger& StandardErrorLogger()
{
    static Logger* logger = new Logger(LoggerSettings());   // lives to the very end
    return *logger;
}

const QLatin1String kPathSeparator("::");

std::pair<QString, QString> SplitPath(const QString& path)
{
    const int at = path.indexOf(kPathSeparator);
    if (at < 0)
        return {path.trimmed(), QString()};
    return {path.left(at).trimmed(), path.mid(at + kPathSeparator.size()).trimmed()};
}

void InsertPath(Logger::SubsystemNode& node, const QString& path, bool on)
{
    const auto [head, tail] = SplitPath(path);
    const auto found = node.children.constFind(head);
    if (found == node.children.constEnd()) {
        auto child = std::make_shared<Logger::SubsystemNode>();
        child->name = head;
        if (tail.isEmpty())
            child->state = on ? 1 : 0;
        else
            InsertPath(*child, tail, on);
        node.children.insert(head, child);
        return;
    }
    Logger::SubsystemNode& child = **found;
    if (child.state == 0)
        return;
    if (!tail.isEmpty()) {
        InsertPath(child, tail, on);
    } else if (on) {
        child.state = 1;
    } else {
        child.state = 0;
        child.children.clear();
    }
}

bool LookupPath(const Logger::SubsystemNode& node, const QString& path, bool fallback)
{
    if (node.state == 1)
        fallback = true;
    if (node.children.isEmpty())
        return fallback;
    const auto [head, tail] = SplitPath(path);
    const auto found = node.children.constFind(head);
    if (found == node.children.constEnd())
        return fallback;
    const Logger::SubsystemNode& child = **found;
    if (child.state == 0)
        return false;
    if (!tail.isEmpty())
        return LookupPath(child, tail, fallback);
    return child.state == 1 ? true : fallback;
}

QString NumberedName(const QString& file, int number)
{
    return QStringLiteral("%1.%2").arg(file).arg(number);
}

} // namespace

std::atomic<Logger*> Logger::instance_{nullptr};

// Closes the process log when the system library goes away. It is defined after the mutex,
// so it runs before the mutex is destroyed; later log calls reach standard error only.
struct LoggerInstanceReleaser
{
    ~LoggerInstanceReleaser()
    {
        QMutexLocker lock(&g_LoggerMutex);
        g_released = true;
        delete Logger::instance_.exchange(nullptr);
    }
};
static LoggerInstanceReleaser g_releaser;

Logger& Logger::Instance()
{
    if (Logger* built = instance_.load(std::memory_order_acquire))
        return *built;
    QMutexLocker lock(&g_LoggerMutex);
    if (Logger* built = instance_.load(std::memory_order_relaxed))
        return *built;
    if (g_building || g_released)
        return StandardErrorLogger();
    g_building = true;
    Logger* logger = new Logger(g_settings_source ? g_settings_source() : LoggerSettings());
    g_building = false;
    instance_.store(logger, std::memory_order_release);
    return *logger;
}

void Logger::SetSettingsSource(SettingsSource source)
{
    QMutexLocker lock(&g_LoggerMutex);
    g_settings_source = source;
}

void Logger::SetTestabilityProbe(TestabilityProbe probe) { g_testability_probe.store(probe); }

Logger::Logger(const LoggerSettings& settings)
    : configured_level_(settings.level >= 0 && settings.level <= 4 ? settings.level : 1)
    , quantity_(settings.quantity)
    , size_(settings.size)
    , restart_(settings.restart)
    , home_dir_(settings.home_dir)
    , file_name_(settings.file)
{
    if (file_name_.isEmpty() && !home_dir_.isEmpty())
        file_name_ = home_dir_ + QLatin1Char('/') + QLatin1String(BuildInfo::ApplicationName()) + QStringLiteral(".log");
    for (const auto& rule : settings.subsystems)
        InsertRule(rule.first, rule.second);
    if (file_name_.isEmpty())
        return;
    DeleteSurplusFiles();
    const QFileInfo existing(file_name_);
    if (existing.exists() && (restart_ || existing.size() > qint64(size_) - 30))
        Rotate();
    OpenFile();
}

Logger::~Logger() = default;

bool Logger::Passes(int level, const QString& category) const
{
    if (level < 0) {
        const TestabilityProbe probe = g_testability_probe.load(std::memory_order_relaxed);
        if (!probe || !probe())
            return false;
    } else if (level > effective_level_) {
        return false;
    }
    return IsEnabled(category);
}

void Logger::Write(int level, const QString& category, const QString& message)
{
    const QString word = LevelWord(level);
    const QString echo = word + QLatin1Char(' ') + message;
    std::fprintf(stderr, "LOG (%s): %s", category.toLocal8Bit().constData(), echo.toLocal8Bit().constData());
    if (!echo.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stderr);
    std::fflush(stderr);
    if (!file_)
        return;

    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("[dd.MM.yyyy hh:mm:ss.zzz]"))
        + QLatin1Char(' ') + word + QLatin1Char('{') + category + QStringLiteral("} ") + message;
    if (QFileInfo(file_name_).size() + line.size() >= size_) {
        stream_.setDevice(nullptr);
        file_.reset();
        Rotate();
        OpenFile();
        if (!file_)
            return;
    }
    // The start-up may switch the locale codec after the logger was built.
    if (QTextCodec* codec = QTextCodec::codecForLocale(); stream_.codec() != codec)
        stream_.setCodec(codec);
    stream_ << line << '\n';
    stream_.flush();
}

bool Logger::IsEnabled(const QString& category) const
{
    if (category.isEmpty() || filter_.children.isEmpty())
        return true;
    return LookupPath(filter_, category.trimmed(), filter_.state == 1);
}

void Logger::WriteRaw(const char* text)
{
    QMutexLocker lock(&g_LoggerMutex);
    if (!file_)
        return;
    file_->write("******** ");
    file_->write(text ? text : "");
    file_->write("\n");
    file_->flush();
}

void Logger::WriteRaw(const QString& text) { WriteRaw(text.toLocal8Bit().constData()); }

void Logger::ApplyConfiguredLevel() { effective_level_.store(configured_level_); }

void Logger::InsertRule(const QString& key, bool on)
{
    if (on && key == QLatin1String("All")) {
        filter_.state = 1;
        return;
    }
    InsertPath(filter_, key.trimmed(), on);
}

void Logger::DeleteSurplusFiles()
{
    const QFileInfo log(file_name_);
    const QDir dir = log.absoluteDir();
    const QStringList names = dir.entryList({log.fileName() + QStringLiteral(".*")}, QDir::Files, QDir::Unsorted);
    for (const QString& name : names) {
        const QFileInfo numbered(dir.filePath(name));
        if (numbered.completeBaseName() != log.fileName())
            continue;
        bool is_number = false;
        const int number = numbered.suffix().toInt(&is_number);
        if (is_number && number >= quantity_)
            QFile::remove(numbered.filePath());
    }
}

void Logger::Rotate()
{
    for (int i = quantity_ - 1; i >= 1; --i) {
        const QString source = i == 1 ? file_name_ : NumberedName(file_name_, i - 1);
        if (!QFile::exists(source))
            continue;
        const QString target = NumberedName(file_name_, i);
        if (QFile::exists(target))
            QFile::remove(target);
        QFile::rename(source, target);
    }
    if (QFile::exists(file_name_))
        QFile::remove(file_name_);
}

void Logger::OpenFile()
{
    auto file = std::make_unique<QFile>(file_name_);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    file_ = std::move(file);
    stream_.setDevice(file_.get());
}

QString Logger::LevelWord(int level)
{
    switch (level) {
    case -1: return QStringLiteral("<TESTING>");
    case 0: return QStringLiteral("<FATAL>");
    case 1: return QStringLiteral("<ERROR>");
    case 2: return QStringLiteral("<WARNING>");
    case 3: return QStringLiteral("<INFO>");
    case 4: return QStringLiteral("<DEBUG>");
    default: return QStringLiteral("<UNKNOWN>");
    }
}

} // namespace System
