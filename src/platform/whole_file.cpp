#include "platform/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<SyncFile> g_sync{&::fsync};

// Writes every byte, unbuffered. A disk that fills in the middle of a write
// takes part of it without a word; the next write then fails and gives the
// system's reason, which a buffered write would have lost ("Unknown error").
bool writeAll(QFileDevice &file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const qint64 written = file.write(bytes.data(), qint64(bytes.size()));
        if (written <= 0)
            return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

// Makes the bytes reach the disk: a network folder or a quota may report a
// full disk only here. Empty when they did.
QString sync(const QFileDevice &file)
{
    int synced = 0;
    do
        synced = g_sync.load()(file.handle());
    while (synced != 0 && errno == EINTR);
    if (synced == 0)
        return {};
    char text[256];
    return QString::fromLocal8Bit(strerror_r(errno, text, sizeof text));
}

// A device or a pipe is written as it is: a file renamed over it would
// replace the device.
QString writeInPlace(const QString &fileName, std::string_view bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeAll(file, bytes))
        return file.errorString();
    return {};
}

} // namespace

SyncFile setSyncFile(SyncFile sync)
{
    return g_sync.exchange(sync ? sync : &::fsync);
}

QString writeWholeFile(const QString &fileName, std::string_view bytes)
{
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile() && !target.isDir())
        return writeInPlace(fileName, bytes);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // commit() renames over the old file even when the last bytes did not
    // reach the disk: write and sync here, and give up while the old file is
    // untouched.
    QString why;
    if (!writeAll(file, bytes))
        why = file.errorString();
    else
        why = sync(file);
    if (!why.isEmpty()) {
        file.cancelWriting();
        return why;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace platform
