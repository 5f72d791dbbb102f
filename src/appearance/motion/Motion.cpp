/*
 * Answers whether compositing is active through a replaceable probe that defaults to
 * Compositing::isActive, so tests can substitute their own answer.
 */
#include "appearance/motion/Motion.h"

#include "platform/Compositing.h"
#include "platform/TestSeam.h"

namespace Motion {
namespace {
TestSeam<bool>& compositingProbe() {
    static TestSeam<bool> seam(&Compositing::isActive);
    return seam;
}
} // namespace

bool compositing() {
    return compositingProbe()();
}

void setCompositingProbe(std::function<bool()> probe) {
    compositingProbe().replace(std::move(probe));
}

} // namespace Motion
