#include "appearance/motion/Motion.h"

#include "platform/Compositing.h"

namespace Motion {
namespace {
std::function<bool()>& compositingProbe() {
    static std::function<bool()> probe;
    return probe;
}
} // namespace

bool compositing() {
    return compositingProbe() ? compositingProbe()() : Compositing::isActive();
}

void setCompositingProbe(std::function<bool()> probe) {
    compositingProbe() = std::move(probe);
}

} // namespace Motion
