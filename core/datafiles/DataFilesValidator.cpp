#include "core/datafiles/DataFilesValidator.h"

#include "core/common/IDataFile.h"
#include "core/packages/IPackageManager.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"

namespace Core {

DataFilesValidator::DataFilesValidator() = default;

DataFilesValidator::~DataFilesValidator()
{
    job_.Reset();
}

bool DataFilesValidator::ValidationWorker(int, const bool& cancel, ValidateDataFilesResult& result)
{
    const auto dataFile = Resolve<IDataFile>();
    const auto manager = Resolve<IPackageManager>();
    const PackageMapPtr packages = manager ? manager->GetInstalledPackages(1) : PackageMapPtr();
    if (!packages || !dataFile)
        return true;
    if (cancel)
        return false;
    const bool neverCancel = false;
    for (auto it = packages->cbegin(); it != packages->cend(); ++it) {
        if (!it.value())
            continue;
        const QString path = it.value()->installedPath;
        result.files[path] = dataFile->ValidateDataFile(path, false, false, neverCancel, true);
        QZ_LOG(3, "DataFilesValidator",
               QStringLiteral("%1: %2").arg(path, result.files[path] ? QStringLiteral("valid") : QStringLiteral("invalid")));
        if (cancel)
            return false;
    }
    return true;
}

void DataFilesValidator::Validate()
{
    ValidateDataFilesResult result;
    const bool cancel = false;
    ValidationWorker(1, cancel, result);
    result_ = result;
    complete_ = true;
}

void DataFilesValidator::ValidateAsync(const boost::function<void()>& finished)
{
    boost::function<void()>(finished).swap(finished_);
    job_.Start(&DataFilesValidator::ValidationWorker, this, SLOT(OnValidationJobFinished(int)));
}

void DataFilesValidator::OnValidationJobFinished(int id)
{
    if (!job_.IsCurrent(id))
        return;
    if (job_.Failed()) {
        QZ_LOG(1, "DataFilesValidator", QStringLiteral("Validation failed: %1").arg(job_.ErrorText()));
        return;
    }
    result_ = job_.Result();
    complete_ = true;
    if (finished_)
        finished_();
}

bool DataFilesValidator::IsValid(const PackageInfo& package)
{
    return complete_ && result_.files.value(package.installedPath, false);
}

} // namespace Core
