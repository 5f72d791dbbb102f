#include "CommandLine.h"
#include "Resources.h"
#include "app/EarlyTermination.h"
#include "app/FormFonts.h"
#include "app/SessionEnd.h"
#include "app/TForm1.h"
#include "appearance/style/TsSkinStyle.h"
#include "appearance/window/DialogSkinner.h"
#include "desktop/ApplicationIcon.h"
#include "desktop/FirstPaint.h"
#include "desktop/SingleCopyGuard.h"
#include "desktop/SoundChild.h"
#include "platform/DisplayCheck.h"
#include "platform/FilePaths.h"
#include "platform/FileSizeLimit.h"
#include "platform/SessionBus.h"
#include "platform/Translations.h"
#include "platform/WindowClass.h"
#include "platform/WindowSystem.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;
    initKvaltorResources();
    // The sound's child process plays and ends here, before Qt starts in it.
    if (const std::optional<int> status = runSoundChildIfAsked(argc, argv))
        return *status;
    keepRunningPastFileSizeLimit();
    askOnlyAnExistingSessionBus();
    prepareWindowSystem();
    DisplayCheck display;
    QApplication app(argc, argv);
    display.reached();
    giveWindowsTheProgramClass(app);
    // Before anything can show a box: a signal then ends the program through its close sequence.
    EarlyTermination earlyEnd(&app);
    // The program ends only through the close sequence, never because a dialog closed while the
    // window was hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    // Two copies on one timetable file would overwrite each other's edits: a second start
    // brings the running copy forward instead, before it reads anything. The guard goes by the
    // file that is written, which differs from user to user when the program's folder is
    // read-only.
    SingleCopyGuard singleCopy;
    if (!singleCopy.claim(timetableFileLocation().writeTo))
        return 0;
    installHungarianTranslations(app);
    installSkinStyle(app, formFont(13));
    installDialogSkinning(app);
    QApplication::setWindowIcon(applicationIcon());
    // The desktop finds the program's menu entry, and with it its name and icon, by this name
    // (and on X11 by the windows' class, "kvaltor"/"Kvaltor", which the entry's name matches).
    QGuiApplication::setDesktopFileName(QStringLiteral("kvaltor"));

    TForm1 form;
    // Before a signal's save: texts a killed run left behind are saved with the rest.
    form.keepUnsavedEdits();
    if (earlyEnd.requested())
        return form.runCloseSequence(false) ? 0 : 1;
    singleCopy.OnAnotherStart = [&form] { form.Show(); };
    afterFirstPaint(&form, [&singleCopy] { singleCopy.openDoors(); });
    installSessionEndHandling(app, form);
    completeApplicationIconAfterFirstPaint(&form);
    form.Show();
    return QApplication::exec();
}
