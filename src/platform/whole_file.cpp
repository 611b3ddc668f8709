#include "platform/whole_file.h"

#include <QSaveFile>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<SyncFile> g_sync{&::fsync};

} // namespace

SyncFile setSyncFile(SyncFile sync)
{
    return g_sync.exchange(sync ? sync : &::fsync);
}

QString writeWholeFile(const QString &fileName, std::string_view bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A small file stays in Qt's write buffer until the end, and commit()
    // renames over the old file even when that last flush fails (a full disk,
    // a size limit), or when the disk refuses the bytes only at the sync, as
    // network folders do: flush and sync here, and give up while the old file
    // is untouched.
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    int synced = 0;
    do
        synced = g_sync.load()(file.handle());
    while (synced != 0 && errno == EINTR);
    if (synced != 0) {
        char text[256];
        const QString why = QString::fromLocal8Bit(strerror_r(errno, text, sizeof text));
        file.cancelWriting();
        return why;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace platform
