#pragma once

#include <QByteArray>

namespace TestSupport {

// `content` packed by the LZMA SDK encoder in the stand-alone layout. With `endMark` the stream
// ends with its end mark; with `unknownSize` the size field is all ones.
QByteArray LzmaAlone(const QByteArray& content, bool endMark = false, bool unknownSize = false);

} // namespace TestSupport
