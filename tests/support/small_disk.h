#pragma once

// A real full disk for file tests: a small tmpfs mounted over a folder, in a
// child process with a mount namespace of its own, so that nothing of the
// machine's mounts changes and the disk goes with the child. Needs the right
// to make a namespace (root, as CI runs); elsewhere the test is skipped.
#include <QFile>
#include <QString>

#include <cstdio>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace small_disk {

// The exit code of a child that could not make the disk.
inline constexpr int kNoDisk = 77;

// Runs `work` in a child over a tmpfs of `bytes` mounted on `folder` (which
// must exist); gives its exit code, kNoDisk when no disk could be made, -1
// when the child was killed.
inline int run(const QString &folder, long bytes, const std::function<int()> &work)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const QByteArray where = QFile::encodeName(folder);
        const QByteArray options = "size=" + QByteArray::number(qlonglong(bytes));
        if (unshare(CLONE_NEWNS) != 0 ||
            mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("varnok-test", where.constData(), "tmpfs", 0, options.constData()) != 0)
            _exit(kNoDisk);
        _exit(work());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace small_disk
