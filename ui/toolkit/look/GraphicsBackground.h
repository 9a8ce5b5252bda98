#pragma once

#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class QPainter;
class QRectF;

// A background drawn behind a widget, made from a theme description and shared by every widget
// asking for the same name; unchanged once made. GUI thread.
class GraphicsBackground
{
public:
    // What every lookup and factory that makes nothing returns.
    static const QSharedPointer<GraphicsBackground> null_ptr;

    virtual ~GraphicsBackground() = default;
    // Draws into the rectangle; `flags` are the caller's state bits (0 for a plain widget).
    virtual void Paint(QPainter* painter, const QRectF& rect, int flags) const = 0;
    // The description's parameters the background was made from.
    virtual QMap<QString, QVariant> Parameters() const = 0;
};

// The common part of the background kinds: holds the parameters.
class GraphicsBackgroundBase : public GraphicsBackground
{
public:
    QMap<QString, QVariant> Parameters() const override { return parameters_; }
    // Replaces the parameters, then lets the kind read what it takes from them.
    void SetParameters(const QMap<QString, QVariant>& parameters)
    {
        parameters_ = parameters;
        OnParametersChanged();
    }

protected:
    virtual void OnParametersChanged() {}

private:
    QMap<QString, QVariant> parameters_;
};

namespace System {

// Makes backgrounds by name, as the theme describes them. Reached through
// Resolve<System::IBackgroundManager>(); a name it cannot make gives null. Never deleted through
// this interface.
class IBackgroundManager
{
public:
    // Files a background made elsewhere under the name, unless the name has one or it is null.
    virtual void AddBackground(const QString& name, const QSharedPointer<GraphicsBackground>& background) = 0;
    // Forgets the name's background; holders keep theirs, the next request makes a new one.
    virtual void RemoveBackground(const QString& name) = 0;
    // The background of "name" or "name;state"; null when the theme describes none.
    virtual QSharedPointer<GraphicsBackground> GetBackground(const QString& name) = 0;

protected:
    ~IBackgroundManager() = default;
};

// Makes backgrounds of the classes it supports from a description's parameters. Registered
// under the factory key of each class (BackgroundFactoryKey).
class IBackgroundFactory
{
public:
    virtual ~IBackgroundFactory() = default;
    // Null when the parameters describe nothing this factory makes.
    virtual QSharedPointer<GraphicsBackground> CreateBackground(const QMap<QString, QVariant>& parameters) = 0;
    virtual QStringList SupportedClasses() const = 0;
};

// "BackgroundFactory:" and the class name.
std::string BackgroundFactoryKey(const QString& className);

} // namespace System
