#include "platform/whole_file.h"

#include <QSaveFile>

namespace platform {

QString writeWholeFile(const QString &fileName, std::string_view bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A small file stays in Qt's write buffer until the end, and commit()
    // renames over the old file even when that last flush fails (a full disk,
    // a size limit): flush here and give up while the old file is untouched.
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace platform
