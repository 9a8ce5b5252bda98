#pragma once

#include <QSharedPointer>
#include <QString>

class QPainter;
class QRectF;

// A background drawn behind a widget: shared between widgets, immutable once made.
// GUI thread.
class GraphicsBackground
{
public:
    virtual ~GraphicsBackground() = default;
    // Draws into the rectangle; `flags` are the caller's state bits (0 for a plain widget).
    virtual void Paint(QPainter* painter, const QRectF& rect, int flags) const = 0;
};

namespace System {

// Makes backgrounds by name, as the theme describes them. Reached through
// Resolve<System::IBackgroundManager>(); a name it cannot make gives null. Never deleted through
// this interface.
class IBackgroundManager
{
public:
    virtual QSharedPointer<GraphicsBackground> GetBackground(const QString& name) = 0;

protected:
    ~IBackgroundManager() = default;
};

} // namespace System
