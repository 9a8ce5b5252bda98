#include "system/ASyncLoaderRunnable.h"

#include "system/ASyncLoader.h"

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
