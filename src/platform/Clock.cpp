/*
 * Answers the time through one replaceable source, which starts as the system clock.
 */
#include "platform/Clock.h"

#include "platform/TestSeam.h"

namespace Clock {
namespace {
// Created on first use by either function.
TestSeam<QDateTime>& source() {
    static TestSeam<QDateTime> seam(&QDateTime::currentDateTime);
    return seam;
}
} // namespace

QDateTime now() {
    return source()();
}

void setSource(std::function<QDateTime()> replacement) {
    source().replace(std::move(replacement));
}
} // namespace Clock
