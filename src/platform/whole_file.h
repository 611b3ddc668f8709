#pragma once

#include <QString>
#include <string_view>

namespace platform {

// Writes `bytes` to `fileName` through a temporary file beside it, which
// replaces the old file only once everything is written and synced to its
// disk: a failure leaves the old file whole. Returns why it failed, or the
// empty text. Safe to call from several threads at once.
QString writeWholeFile(const QString &fileName, std::string_view bytes);

// The call that makes a written file's bytes reach its disk (fsync by
// default): a network folder or a quota may report a full disk only there.
// Tests put in one that fails; returns the call it replaces.
using SyncFile = int (*)(int descriptor);
SyncFile setSyncFile(SyncFile sync);

} // namespace platform
