#include "ui/manager/ScreenshotWriter.h"

#include "core/settings/ISettings.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"

#include <QDateTime>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>

QString SaveScreenshotTo(const QString& home, QGraphicsView* view, const QString& screenName, bool addTimestamp)
{
    QDir dir(home);
    if (!view || home.isEmpty() || !dir.exists() || !dir.isReadable())
        return QString();
    const QString folder = QStringLiteral("Screenshot_") + *Core::ISettings::ThemePrefix();
    dir.mkdir(folder);
    if (!dir.exists(folder))
        return QString();
    QString path = dir.absolutePath() + QLatin1Char('/') + folder + QLatin1Char('/') + screenName;
    if (addTimestamp)
        path += QStringLiteral("~%1").arg(QDateTime::currentMSecsSinceEpoch());
    path += QStringLiteral(".png");
    // Cleared first: the view leaves what it does not paint untouched.
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    view->render(&painter, QRectF(image.rect()), view->viewport()->rect(), Qt::KeepAspectRatio);
    painter.end();
    return image.save(path) ? path : QString();
}

void SaveScreenshot(bool addTimestamp)
{
    const auto manager = Resolve<System::IScreenManager>();
    const auto frame = manager ? manager->GetCurrentFrame() : System::IScreenFramePtr();
    auto* component = dynamic_cast<System::IQZComponent*>(frame.get());
    QGraphicsScene* scene = manager ? manager->GetScene() : nullptr;
    if (!component || !scene || scene->views().isEmpty())
        return;
    QString home;
    {
        QMutexLocker lock(&System::g_LoggerMutex);
        home = System::Logger::Instance().HomeDir();
    }
    SaveScreenshotTo(home, scene->views().first(), QString::fromLatin1(component->GetName().c_str()), addTimestamp);
}
