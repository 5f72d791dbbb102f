#include "appearance/motion/Motion.h"

#include "platform/Compositing.h"

#include <QElapsedTimer>
#include <QThread>

namespace Motion {
namespace {
std::function<bool()>& compositingProbe() {
    static std::function<bool()> probe;
    return probe;
}

Clock realClock() {
    static QElapsedTimer started;
    if (!started.isValid())
        started.start();
    return {[] { return started.elapsed(); }, [](int ms) { QThread::msleep(ulong(ms)); }};
}

Clock& currentClock() {
    static Clock instance = realClock();
    return instance;
}
} // namespace

bool compositing() {
    return compositingProbe() ? compositingProbe()() : Compositing::isActive();
}

void setCompositingProbe(std::function<bool()> probe) {
    compositingProbe() = std::move(probe);
}

const Clock& clock() {
    return currentClock();
}

void setClock(Clock replacement) {
    currentClock() = replacement.now && replacement.wait ? std::move(replacement) : realClock();
}

} // namespace Motion
