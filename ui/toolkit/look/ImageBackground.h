#pragma once

#include "ui/toolkit/look/BackgroundManager.h"

#include <boost/shared_ptr.hpp>

namespace System {
class IPictureCollection;
}

// A theme picture (or one of its variants) painted into the widget's rectangle, stretched or
// tiled as the picture's transformation says, or unscaled and centred with "centered". Keeps the
// collection it was made with. GUI thread.
class ImageBackground : public GraphicsBackgroundBase
{
public:
    ImageBackground(const QString& picture, const QString& subtype);
    void Paint(QPainter* painter, const QRectF& rect, int flags) const override;
    int DrawFlags() const { return drawFlags_; }

protected:
    void OnParametersChanged() override;

private:
    boost::shared_ptr<System::IPictureCollection> pictures_;   // null without an image manager
    QString subtype_;
    int drawFlags_ = 0;
};

namespace BackgroundFactory {

// Makes "System::ImageBackground" from "picture" ("path" or "path;subtype"); nothing when the
// variant has no file. The picture's own theme group (named after its file) overrides the
// description's keys.
class Image : public System::BackgroundFactoryBase
{
    Q_OBJECT

public:
    Image() : BackgroundFactoryBase("Background::Image") {}
    QSharedPointer<GraphicsBackground> CreateBackground(const QMap<QString, QVariant>& parameters) override;
    QStringList SupportedClasses() const override { return {QStringLiteral("System::ImageBackground")}; }
};

} // namespace BackgroundFactory
