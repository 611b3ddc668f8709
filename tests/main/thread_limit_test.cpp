// The program where the system refuses threads (a user's process limit, a
// container's pids limit): run as a user of its own under RLIMIT_NPROC, it
// either says at once that it cannot start, or shows its window and ends a
// report run with every page. Never does it wait for a thread that does not
// come: a child still running at its time limit fails the test.
#include "support/child_process.h"
#include "support/print_qstring.h"
#include "support/thread_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Limit {
    const char *name;
    rlim_t processes; // threads included, the process's own first
    bool starts;
};

void PrintTo(const Limit &limit, std::ostream *os)
{
    *os << limit.name;
}

constexpr int kRows = 40; // two pages each

class ThreadLimit : public ::testing::TestWithParam<Limit> {
protected:
    QTemporaryDir dir;

    // The program's folder, the templates and a home, all the user's own.
    bool prepare(QString &program)
    {
        const QString source = QStringLiteral(VARNOK_THREAD_LIMIT_PROGRAM);
        program = dir.filePath(QFileInfo(source).fileName());
        // The pages go to the program's own folder: the binary stands in the
        // user's, linked where the disk is the same, copied where it is not.
        const QByteArray from = QFile::encodeName(source), to = QFile::encodeName(program);
        if (link(from.constData(), to.constData()) != 0 && !QFile::copy(source, program))
            return false;
        const QDir templates(QStringLiteral(VARNOK_TEMPLATES_DIR));
        for (const QString &name : templates.entryList({QStringLiteral("*.lrf")}, QDir::Files))
            if (!QFile::copy(templates.filePath(name), dir.filePath(name)))
                return false;
        const uid_t user = thread_limit::ownUser();
        return chown(QFile::encodeName(dir.path()).constData(), user, gid_t(user)) == 0;
    }

    QStringList missingPages() const
    {
        QStringList missing;
        for (int r = 1; r <= kRows; ++r)
            for (const QString &name :
                 {QStringLiteral("%1_16P_.jpg").arg(r), QStringLiteral("%1_16P__2.jpg").arg(r)})
                if (!QFileInfo(dir.filePath(name)).isFile())
                    missing << name;
        return missing;
    }
};

TEST_P(ThreadLimit, StartsAndEndsTheReportOrSaysItCannotStart)
{
    if (geteuid() != 0)
        GTEST_SKIP() << thread_limit::kNotRoot;
    const uid_t user = thread_limit::ownUser();
    ASSERT_EQ(getpwuid(user), nullptr) << "user " << user << " is taken";
    ASSERT_TRUE(dir.isValid());
    QString program;
    ASSERT_TRUE(prepare(program));
    const std::string folder = dir.path().toStdString();

    child_process::Options o;
    o.program = program.toStdString();
    o.arguments = {std::to_string(kRows)};
    o.folder = folder;
    o.environment = {"HOME=" + folder, "XDG_CACHE_HOME=" + folder, "XDG_RUNTIME_DIR=" + folder,
                     "QT_QPA_PLATFORM=offscreen"};
    o.output = folder + "/output.txt";
    o.user = user;
    o.processes = GetParam().processes;
    o.limit = std::chrono::seconds(60);
    const child_process::Result r = child_process::run(o);
    if (r.notSetUp())
        GTEST_SKIP() << "the user or the limit was refused here";
    if (GetParam().starts) {
        EXPECT_TRUE(r.exited(0)) << r;
        EXPECT_EQ(missingPages(), QStringList());
    } else {
        EXPECT_TRUE(r.how == child_process::Result::How::Exited && r.code != 0) << r;
        EXPECT_NE(r.output.find("Il sistema non consente altri thread: il programma non può "
                                "avviarsi."),
                  std::string::npos)
            << r;
        EXPECT_EQ(missingPages().size(), 2 * kRows);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Processes, ThreadLimit,
    ::testing::Values(Limit{"NoThread", 1, false}, Limit{"FewThreads", 4, true},
                      Limit{"MostThreads", 12, true}),
    [](const ::testing::TestParamInfo<Limit> &info) { return std::string(info.param.name); });

} // namespace
