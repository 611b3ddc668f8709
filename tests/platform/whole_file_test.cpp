// Whole-file writes as the system lets them fail: a file-size limit that stops
// the writing only when the buffered bytes reach the disk must still leave the
// old file as it was and say why.
#include "platform/whole_file.h"
#include "support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `bytes` over `name` in a child process that may write no file past
// `limit` bytes, with SIGXFSZ ignored so that the write fails instead of
// killing. The child's exit code: 0 when writeWholeFile reported a failure,
// 1 when it claimed success.
int writeUnderLimit(const QString &name, const std::string &bytes, rlim_t limit)
{
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{limit, limit};
        setrlimit(RLIMIT_FSIZE, &cap);
        const QString why = platform::writeWholeFile(name, bytes);
        _exit(why.isEmpty() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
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

// Smaller than the write buffer, larger than the limit: the failure comes at
// the final flush, when the new bytes reach the disk.
TEST(WholeFile, FailedFinalFlushKeepsTheOldFileAndSaysSo)
{
    QTemporaryDir folder;
    const QString name = folder.filePath("progetto.pls");
    const QByteArray old(300, 'v');
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(old), old.size());
    }
    const std::string bytes(6000, 'n');

    EXPECT_EQ(writeUnderLimit(name, bytes, 2000), 0) << "the failed write was reported as done";
    EXPECT_EQ(contents(name), old);
    // No half-written temporary file is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"progetto.pls"});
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
