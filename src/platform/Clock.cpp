#include "platform/Clock.h"

namespace Clock {
namespace {
std::function<QDateTime()>& source() {
    static std::function<QDateTime()> instance;
    return instance;
}
} // namespace

QDateTime now() {
    return source() ? source()() : QDateTime::currentDateTime();
}

void setSource(std::function<QDateTime()> replacement) {
    source() = std::move(replacement);
}
} // namespace Clock
