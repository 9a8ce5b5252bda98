#pragma once

#include "ui/toolkit/look/IPictureCollection.h"

#include <boost/shared_ptr.hpp>

namespace System {

// The component through which the interface reaches pictures: one collection per picture path,
// shared by every widget showing it. GUI thread only.
class IImageManager
{
public:
    virtual ~IImageManager() = default;
    // The collection of the path, made on first request; never null (a path without files
    // gives a collection without images). The path is used as given.
    virtual boost::shared_ptr<IPictureCollection> GetCollection(const QString& name) = 0;
    // An image of the picture itself, or of one of its subtypes (see IPictureCollection).
    virtual QImage GetImage(const QString& name, int width, int height, int flags, PictureKey* key) = 0;
    virtual QImage GetImage(const QString& name, const QString& subtype, int width, int height, int flags,
                            PictureKey* key) = 0;
};

} // namespace System
