// Whole-file writes as the system lets them fail: a file-size limit that stops
// the writing only when the buffered bytes reach the disk must still leave the
// old file as it was and say why.
#include "platform/whole_file.h"
#include "support/print_qstring.h"
#include "support/child_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include <thread>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The names by which the parent tells its child what to write.
constexpr const char *kFileVariable = "VARNOK_WHOLE_FILE";
constexpr const char *kSizeVariable = "VARNOK_WHOLE_FILE_SIZE";

// Writes `size` bytes over `name` in a child process (this test run again)
// that may write no file past `limit` bytes, with SIGXFSZ ignored so that the
// write fails instead of killing. The child's exit code: 0 when
// writeWholeFile reported the system's reason ("File too large"), 2 when it
// reported another, 1 when it claimed success.
child_process::Result writeUnderLimit(const QString &name, std::size_t size, rlim_t limit)
{
    child_process::Options o;
    o.fileSize = limit;
    o.environment = {kFileVariable + ("=" + name.toStdString()),
                     kSizeVariable + ("=" + std::to_string(size))};
    return child_process::runThisTest(o);
}

// The child's part of writeUnderLimit.
[[noreturn]] void writeInChild()
{
    const QString why = platform::writeWholeFile(QString::fromLocal8Bit(qgetenv(kFileVariable)),
                                                 std::string(qgetenv(kSizeVariable).toULongLong(), 'n'));
    child_process::finish(why.isEmpty() ? 1 : why == QString::fromLocal8Bit(std::strerror(EFBIG)) ? 0 : 2);
}

TEST(WholeFile, WritesAndReplaces)
{
    QTemporaryDir folder;
    const QString name = folder.filePath("disegno.dxf");
    EXPECT_EQ(platform::writeWholeFile(name, "primo"), "");
    EXPECT_EQ(contents(name), "primo");
    EXPECT_EQ(platform::writeWholeFile(name, "secondo"), "");
    EXPECT_EQ(contents(name), "secondo");
}

// A size limit met at the final flush of a small file, in the middle of a
// large one, or at the first byte: the old file stays, and the reason is the
// system's even when the disk took part of a write.
TEST(WholeFile, WriteCutShortKeepsTheOldFileAndSaysWhy)
{
    if (child_process::inChild())
        writeInChild();
    QTemporaryDir folder;
    const QString name = folder.filePath("progetto.pls");
    const QByteArray old(300, 'v');
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(old), old.size());
    }
    // Smaller than the write buffer, larger than it, and cut at the first byte.
    struct Case {
        std::size_t size;
        rlim_t limit;
    };
    for (const Case c : {Case{6000, 2000}, Case{1000000, 2000}, Case{1000000, 100000},
                         Case{6000, 0}}) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, limit " << c.limit);
        const child_process::Result r = writeUnderLimit(name, c.size, c.limit);
        EXPECT_TRUE(r.exited(0))
            << r << "\n1: the failed write was reported as done; 2: not the system's reason";
        EXPECT_EQ(contents(name), old);
        // No half-written temporary file is left beside it.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"progetto.pls"});
    }
}

// A disk that fills in the middle of the new file: the old file stays, no
// temporary file is left to fill it further, and the reason is the system's.
TEST(WholeFile, FullDiskKeepsTheOldFileAndSaysSo)
{
    constexpr const char *kDiskVariable = "VARNOK_WHOLE_FILE_DISK";
    if (child_process::inChild()) {
        // On the small disk mounted over the parent's folder.
        const QDir folder(QString::fromLocal8Bit(qgetenv(kDiskVariable)));
        const QString name = folder.filePath("progetto.pls");
        if (!platform::writeWholeFile(name, std::string(300000, 'v')).isEmpty())
            child_process::finish(3);
        const QString why = platform::writeWholeFile(name, std::string(3 << 20, 'n'));
        if (why != QString::fromLocal8Bit(std::strerror(ENOSPC)))
            child_process::finish(1);
        if (contents(name) != QByteArray(300000, 'v') ||
            folder.entryList(QDir::Files) != QStringList{"progetto.pls"})
            child_process::finish(2);
        // What fits is written as before.
        child_process::finish(platform::writeWholeFile(name, std::string(500000, 'n')).isEmpty() ? 0 : 4);
    }
    QTemporaryDir folder;
    child_process::Options o;
    o.disk = folder.path().toStdString();
    o.diskBytes = 1 << 20;
    o.environment = {kDiskVariable + ("=" + o.disk)};
    const child_process::Result r = child_process::runThisTest(o);
    if (r.notSetUp())
        GTEST_SKIP() << "no small disk can be made here";
    EXPECT_TRUE(r.exited(0)) << r << "\n1: not the system's reason; 2: the old file or a temporary one; "
                                   "3, 4: a file that fits was not written";
}

// A device or a pipe is written as it is, never replaced by a file renamed
// over it (as root, that would replace a system device). A pipe of the
// test's own stands for the device, so that a fault here harms nothing.
TEST(WholeFile, PipeIsWrittenInPlace)
{
    QTemporaryDir folder;
    const QString name = folder.filePath("uscita");
    ASSERT_EQ(mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    const int reader = open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string received;
    std::thread drain([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        char chunk[65536];
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{reader, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0)
                continue;
            const ssize_t n = read(reader, chunk, sizeof chunk);
            if (n > 0)
                received.append(chunk, std::size_t(n));
            else if (n == 0 && !received.empty())
                break; // the writer is done
            else if (n == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const std::string bytes(200000, 'n');
    const QString why = platform::writeWholeFile(name, bytes);
    drain.join();
    close(reader);
    EXPECT_EQ(why, "");
    EXPECT_EQ(received.size(), bytes.size());
    EXPECT_FALSE(QFileInfo(name).isFile()) << "the pipe was replaced by a file";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System), QStringList{"uscita"});
}

// A network folder or a quota may take every write and report the full disk
// only when the file is synced: the old file must stay, and the reason is the
// system's own.
TEST(WholeFile, FailedSyncKeepsTheOldFileAndNamesTheSystemsError)
{
    struct Case {
        int error;
        const char *reason;
    };
    const Case cases[] = {{ENOSPC, "No space left on device"},
                          {EDQUOT, "Disk quota exceeded"},
                          {EIO, "Input/output error"}};
    for (const Case &c : cases) {
        QTemporaryDir folder;
        const QString name = folder.filePath("progetto.pls");
        ASSERT_EQ(platform::writeWholeFile(name, "vecchio"), "");
        static int error;
        error = c.error;
        const platform::SyncFile before = platform::setSyncFile([](int) {
            errno = error;
            return -1;
        });
        const QString why = platform::writeWholeFile(name, std::string(100000, 'n'));
        platform::setSyncFile(before);
        EXPECT_EQ(why, c.reason);
        EXPECT_EQ(contents(name), "vecchio");
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"progetto.pls"});
    }
}

// A sync interrupted by a signal is tried again, not taken as a failure.
TEST(WholeFile, InterruptedSyncIsTriedAgain)
{
    QTemporaryDir folder;
    const QString name = folder.filePath("disegno.dxf");
    static int calls;
    calls = 0;
    const platform::SyncFile before = platform::setSyncFile([](int descriptor) {
        if (++calls < 3) {
            errno = EINTR;
            return -1;
        }
        return ::fsync(descriptor);
    });
    const QString why = platform::writeWholeFile(name, "nuovo");
    platform::setSyncFile(before);
    EXPECT_EQ(why, "");
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(contents(name), "nuovo");
}

TEST(WholeFile, MissingFolderIsAFailureWithItsReason)
{
    QTemporaryDir folder;
    EXPECT_FALSE(platform::writeWholeFile(folder.filePath("manca/x.dxf"), "x").isEmpty());
}

} // namespace
