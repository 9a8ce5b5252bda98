#include "search/filters/FilterEngine.h"

#include "core/common/IDataFile.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

namespace Core {

FilterEngine::FilterEngine() : System::QZComponentBase("FilterEngine") {}

FilterEngine::~FilterEngine() = default;

void FilterEngine::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<FilterEngine>(this);
}

void FilterEngine::Initialize()
{
    const auto files = ResolveList<IDataFile>(std::string(), 1);
    if (files.empty())
        return;
    if (auto* object = dynamic_cast<QObject*>(files.front().get()))
        connect(object, SIGNAL(SignalDataFileAboutToClose()), this, SLOT(OnDataFileAboutToClose()),
                Qt::AutoConnection);
}

boost::shared_ptr<IDataProviderFactory> FilterEngine::ProviderFactory() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return providerFactory_;
}

void FilterEngine::SetProviderFactory(const boost::shared_ptr<IDataProviderFactory>& factory)
{
    std::lock_guard<std::mutex> lock(mutex_);
    providerFactory_ = factory;
}

void FilterEngine::OnDataFileAboutToClose()
{
    boost::shared_ptr<IDataProviderFactory> released;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released.swap(providerFactory_);
    }
}

} // namespace Core
