#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Receives the addresses the platform was asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public slots:
    void Catch(const QUrl& url) { urls.append(url); }

public:
    QList<QUrl> urls;
};
