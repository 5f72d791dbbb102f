#include "platform/text/AtomicWrite.h"

#include "platform/text/FileReplacement.h"

#include <QSaveFile>
#include <QThread>

namespace {
// A file another program holds open for a moment is tried again over about a second.
constexpr int heldRetries = 5;
constexpr int heldRetryMs = 200;

bool writeOnce(const QString& path, const QByteArray& contents, QString* error) {
    QSaveFile file(path);
    // Unbuffered, so that every write(2) happens inside write() and its failure is seen there. A
    // buffered QSaveFile defers a short write to the flush inside commit(), whose failure
    // (ENOSPC, EFBIG) commit() does not count, and renames the cut file over the good one.
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
              file.write(contents) == contents.size() && file.flush() &&
              file.error() == QFileDevice::NoError;
    if (ok)
        FileReplacement::keepOwnerAndMode(path, file);
    if (ok && file.commit())
        return FileReplacement::syncFolderOf(path, error);
    if (error) {
        // A write cut short by a full disk or a size limit returns a short count but sets no error.
        *error = file.error() != QFileDevice::NoError ? file.errorString()
                                                      : QStringLiteral("the disk is full");
    }
    if (file.isOpen())
        file.cancelWriting(); // the temporary file goes with the object
    return false;
}
} // namespace

bool retryWhileHeld(const QString& path, const std::function<bool()>& attempt) {
    for (int retry = 0;; ++retry) {
        if (attempt())
            return true;
        if (retry == heldRetries || !FileReplacement::isHeldByAnother(path))
            return false;
        QThread::msleep(heldRetryMs);
    }
}

bool writeFileAtomically(const QString& path, const QByteArray& contents, QString* error) {
    return retryWhileHeld(path, [&] { return writeOnce(path, contents, error); });
}
