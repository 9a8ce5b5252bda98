#pragma once

#include "core/resources/IBinaryData.h"

#include <QByteArray>

namespace Network {

// The body of an HTTP answer, sharing the answer's bytes (no copy). Never changes.
class KXBinaryData : public Resources::IBinaryData
{
public:
    explicit KXBinaryData(const QByteArray& bytes) : bytes_(bytes) {}

    const char* Data() const override { return ConstData(); }
    // The array's bytes, followed by a zero byte; for no bytes a pointer to an empty text.
    const char* ConstData() const override { return bytes_.isEmpty() ? "" : bytes_.constData(); }
    std::size_t Size() const override { return static_cast<std::size_t>(bytes_.size()); }

private:
    const QByteArray bytes_;
};

} // namespace Network
