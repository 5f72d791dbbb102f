// The form's part in keeping what the user types through a kill, a power cut or a dead display:
// the texts of a run that ended without its save come back at the start, and from then on every
// edit reaches the recovery file a few seconds later.
#include "app/RecoveryFile.h"
#include "app/RecoveryKeeper.h"
#include "app/TForm1.h"
#include "platform/AppTitle.h"
#include "platform/ErrorBox.h"
#include "platform/FilePaths.h"
#include "platform/IniFile.h"

#include <QTimer>

void TForm1::timetableFileRewritten() {
    if (m_recovery == nullptr)
        return;
    const TIniFile file(timetableFileLocation().writeTo);
    m_digestAsRead = file.digestAsRead();
    m_recovery->fileRewritten(*m_digestAsRead, timetable());
}

void TForm1::keepUnsavedEdits() {
    // A file we could not read leaves nothing a recovery could be matched against.
    if (m_recovery != nullptr || !m_digestAsRead)
        return;
    const QString timetablePath = canonicalFilePath(timetableFileLocation().writeTo);
    const QString path = RecoveryFile::pathFor(timetablePath);
    if (path.isEmpty())
        return;
    std::optional<RecoveryFile::SetAside> setAside;
    const std::optional<Recovery> left =
        RecoveryFile::readMatching(path, timetablePath, *m_digestAsRead, &setAside);
    m_recovery = new RecoveryKeeper(path, timetablePath, *m_digestAsRead, m_asInFile, this);
    if (setAside && !setAside->recovery.texts.isEmpty()) {
        QTimer::singleShot(0, this, [note = RecoveryFile::setAsideNote(*setAside)] {
            ErrorBox::inform(applicationTitle(), note);
        });
    }
    if (!left || left->texts.isEmpty())
        return;
    Timetable restored = timetable();
    RecoveryFile::apply(*left, restored);
    showTimetable(restored);
    // Still unsaved: they stay in the recovery file until the save.
    m_recovery->edited(timetable());
    // Told over the window that shows them, once it is up.
    QTimer::singleShot(0, this, [] {
        ErrorBox::inform(applicationTitle(),
                         QStringLiteral("Az előző futás váratlanul ért véget; a be nem mentett "
                                        "szövegeket visszaállítottam."));
    });
}
