#pragma once

#include <QString>
#include <string_view>

namespace platform {

// Writes `bytes` to `fileName` through a temporary file beside it, which
// replaces the old file only once everything is written: a failure leaves the
// old file whole. Returns why it failed, or the empty text.
QString writeWholeFile(const QString &fileName, std::string_view bytes);

} // namespace platform
