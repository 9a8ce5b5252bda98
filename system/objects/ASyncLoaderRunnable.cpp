#include "system/objects/ASyncLoaderRunnable.h"

#include "system/objects/ASyncLoader.h"

namespace System {

ASyncLoaderRunnable::ASyncLoaderRunnable(ASyncLoader* loader, const boost::shared_ptr<ASyncLoader>& keepAlive)
    : loader_(loader), keep_alive_(keepAlive)
{
    setAutoDelete(true);
}

void ASyncLoaderRunnable::run()
{
    loader_->RunWorker(this);
}

} // namespace System
