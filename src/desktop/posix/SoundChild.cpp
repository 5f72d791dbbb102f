#include "desktop/SoundChild.h"

#include "desktop/ResourceSound.h"
#include "desktop/posix/ChildLaunch.h"
#include "desktop/posix/PulseWavePlayer.h"
#include "platform/text/KvaltorError.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <cstring>
#include <unistd.h>

namespace {
constexpr char childArgument[] = "--kvaltor-sound-child";
// A server that neither answers nor refuses must not keep a child around.
constexpr unsigned childSeconds = 10;

bool servesAsChild = false;

// Held from the start: the child plays with this very program, whatever lies at its path by
// the time the first sound plays.
const KeptExecutable& ownExecutable() {
    static const KeptExecutable executable(QStringLiteral("/proc/self/exe"));
    return executable;
}

int playToTheEnd(const char* name) {
    ::alarm(childSeconds);
    try {
        playWaveImageToTheEnd(findResourceSound(QString::fromUtf8(name)));
        return 0;
    } catch (const KvaltorError&) {
        return 1; // the program itself said so before it started the child
    }
}
} // namespace

std::optional<int> runSoundChildIfAsked(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], childArgument) == 0)
        return playToTheEnd(argv[2]);
    servesAsChild = true;
    ownExecutable();
    return std::nullopt;
}

bool playInSoundChild(const QString& name) {
    if (!servesAsChild || QCoreApplication::instance() == nullptr)
        return false;
    static QPointer<QProcess> child;
    if (child == nullptr) {
        child = new QProcess(QCoreApplication::instance());
        child->setProcessChannelMode(QProcess::ForwardedChannels);
        child->setStandardInputFile(QProcess::nullDevice());
        passNoDescriptors(*child);
        // A sound still playing when the program ends is cut, without Qt's warning about it.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, child.data(),
                         [] {
                             child->kill();
                             child->waitForFinished(1000);
                         });
    }
    if (child->state() != QProcess::NotRunning) {
        child->kill();
        child->waitForFinished(1000);
    }
    // The program's own executable and a fixed argument list: no shell, no search of PATH.
    child->start(ownExecutable().program(), {QString::fromLatin1(childArgument), name});
    return true;
}
