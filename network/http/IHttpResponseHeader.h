#pragma once

#include <QString>

#include <cstdint>

namespace Network {

// The header of an HTTP answer. Immutable once handed out; may be read from any thread.
class IHttpResponseHeader
{
public:
    virtual ~IHttpResponseHeader() = default;
    virtual int StatusCode() const = 0;
    virtual QString ReasonPhrase() const = 0;
    virtual bool HasContentLength() const = 0;
    // The Content-Length field as an unsigned number; 0 when absent.
    virtual std::uint32_t ContentLength() const = 0;
    // False until a status line was set.
    virtual bool IsValid() const = 0;
    // The first field of that name, ignoring letter case; empty when absent.
    virtual QString Value(const QString& name) const = 0;
};

} // namespace Network
