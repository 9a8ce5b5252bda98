#include "tests/core/resources/ResourceWalker.h"

#include "core/resources/ResourceVortMobile.h"

#include <QStringList>

namespace TestSupport {

namespace {

void Walk(const QString& path, int depth, int* budget, int* visited)
{
    if (*budget <= 0)
        return;
    --*budget;
    const Resources::ResourceVortMobile entry(path);
    if (!entry.isValid())
        return;
    ++*visited;
    if (!entry.isDir()) {
        const uchar* data = entry.data();
        const qint64 size = entry.size();
        volatile uchar sink = 0;
        for (qint64 i = 0; data && i < size; i += 97)
            sink = sink ^ data[i];
        return;
    }
    if (depth >= 8)
        return;
    const QString base = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    for (const QString& name : entry.children())
        Walk(base + name, depth + 1, budget, visited);
}

} // namespace

int WalkResourceTree(const QString& path, int budget)
{
    int visited = 0;
    Walk(path, 0, &budget, &visited);
    return visited;
}

} // namespace TestSupport
