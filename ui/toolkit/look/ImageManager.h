#pragma once

#include "system/registry/IMemoryManagment.h"
#include "system/registry/QZComponentBase.h"
#include "ui/toolkit/look/IImageManager.h"

#include <QMap>

class PictureCollection;

namespace System {

// The image manager component ("ImageManager"): one picture collection per path, made on first
// request and dropped only all at once. Gives memory back at low-memory level 7 (the shared
// paint cache) and 9 (every collection; widgets holding one keep it working). GUI thread only;
// the map is not locked.
class ImageManager : public QZComponentBase, public IImageManager, public IMemoryManagment::LowMemoryHandler
{
    Q_OBJECT

public:
    ImageManager();
    ~ImageManager() override;

    void Initialize() override;
    void Deinitialize() override;
    void Register() override;

    boost::shared_ptr<IPictureCollection> GetCollection(const QString& name) override;
    QImage GetImage(const QString& name, int width, int height, int flags, PictureKey* key) override;
    QImage GetImage(const QString& name, const QString& subtype, int width, int height, int flags,
                    PictureKey* key) override;

    bool OnLowMemory(int level) override;

private:
    QMap<QString, boost::shared_ptr<PictureCollection>> collections_;
};

} // namespace System
