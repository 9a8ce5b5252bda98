#include "ui/toolkit/look/ImageManager.h"

#include "system/registry/ComponentRegistry.h"
#include "ui/toolkit/look/PictureCollection.h"

#include <boost/make_shared.hpp>

namespace System {

namespace {

const int kPaintCacheLevel = 7;
const int kCollectionsLevel = 9;

} // namespace

ImageManager::ImageManager() : QZComponentBase("ImageManager") {}

ImageManager::~ImageManager() = default;

void ImageManager::Initialize()
{
    IMemoryManagment::HandlerRegistry& levels = IMemoryManagment::GetLowMemoryHandlers();
    levels[kPaintCacheLevel].insert(this);
    levels[kCollectionsLevel].insert(this);
}

void ImageManager::Deinitialize()
{
    IMemoryManagment::HandlerRegistry& levels = IMemoryManagment::GetLowMemoryHandlers();
    for (const int level : {kPaintCacheLevel, kCollectionsLevel}) {
        if (int(levels.size()) > level)
            levels[level].erase(this);
    }
    QZComponentBase::Deinitialize();
}

void ImageManager::Register()
{
    RegisterComponent();
    ComponentPrivate::RegisterInterface<IImageManager>(this);
}

boost::shared_ptr<IPictureCollection> ImageManager::GetCollection(const QString& name)
{
    auto found = collections_.find(name);
    if (found == collections_.end())
        found = collections_.insert(name, boost::make_shared<PictureCollection>(name));
    return *found;
}

QImage ImageManager::GetImage(const QString& name, int width, int height, int flags, PictureKey* key)
{
    return GetImage(name, QString(), width, height, flags, key);
}

QImage ImageManager::GetImage(const QString& name, const QString& subtype, int width, int height, int flags,
                              PictureKey* key)
{
    return GetCollection(name)->GetImage(subtype, width, height, flags, key);
}

bool ImageManager::OnLowMemory(int level)
{
    switch (level) {
    case kPaintCacheLevel:
        return PictureCollection::ClearPaintCache();
    case kCollectionsLevel:
        if (collections_.isEmpty())
            return false;
        collections_.clear();
        return true;
    default:
        return false;
    }
}

} // namespace System
