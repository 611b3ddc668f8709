// Saves and drawings written to a folder that takes every byte and reports a
// full disk only when the file is synced, as network folders and quotas do:
// each whole-file write of the program must leave the old file as it was and
// say so.
#include "platform/whole_file.h"
#include "support/print_qstring.h"
#include "support/program_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

namespace {

QByteArray contents(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SaveSync : public ProgramTest {
protected:
    QTemporaryDir folder;

    QString file(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

    // Every sync from here on fails as a full disk does.
    void fillTheDisk()
    {
        previous = platform::setSyncFile([](int) {
            errno = ENOSPC;
            return -1;
        });
    }
    void TearDown() override { platform::setSyncFile(previous); }

    enum class Kind { PileCapProject, ShallowProject, PileCapDrawing, ShallowDrawing };

    // A drawing is exported from the run before it.
    void prepare(Kind kind)
    {
        if (kind == Kind::PileCapDrawing)
            runPileCap();
        if (kind == Kind::ShallowDrawing)
            runShallow();
    }
    void write(Kind kind, const QString &name)
    {
        ui.answers = {platform::ModalResult::Yes}; // overwrite, where it is asked
        ui.fileNames.push_back(name);
        switch (kind) {
        case Kind::PileCapProject:
            form.savePileCapProject();
            break;
        case Kind::ShallowProject:
            form.saveShallowProject();
            break;
        case Kind::PileCapDrawing:
            form.Button3->click();
            break;
        case Kind::ShallowDrawing:
            form.Button5->click();
            break;
        }
    }

private:
    platform::SyncFile previous = nullptr;
};

TEST_F(SaveSync, FailedSyncKeepsEveryKindOfSavedFile)
{
    struct Case {
        Kind kind;
        const char *name;
        const char *message;
    };
    const Case cases[] = {
        {Kind::PileCapProject, "plinto.pls", "Errore durante il salvataggio: "},
        {Kind::ShallowProject, "suola.pls", "Errore durante il salvataggio: "},
        {Kind::PileCapDrawing, "plinto.dxf", "Errore durante il salvataggio del file DXF "},
        {Kind::ShallowDrawing, "suola.dxf", "Errore durante il salvataggio del file DXF "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = file(c.name);
        prepare(c.kind);
        ui.clear();
        write(c.kind, name);
        ASSERT_TRUE(ui.texts("message").isEmpty()) << ui.texts("message").join("\n").toStdString();
        const QByteArray old = contents(name);
        ASSERT_FALSE(old.isEmpty());

        fillTheDisk();
        ui.clear();
        write(c.kind, name);
        platform::setSyncFile(nullptr);

        ASSERT_EQ(ui.texts("message").size(), 1);
        const QString shown = ui.texts("message")[0];
        EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.message))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith("No space left on device")) << shown.toStdString();
        EXPECT_EQ(contents(name), old);
        EXPECT_EQ(QDir(folder.path()).entryList({QString::fromLatin1(c.name) + "*"}, QDir::Files),
                  QStringList{QString::fromLatin1(c.name)});
    }
}

} // namespace
