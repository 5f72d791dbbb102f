#include "platform/Compositing.h"

// Window systems we have no way of asking: the windows show and hide at once and get no shadow.
namespace Compositing {

bool isActive() {
    return false;
}

void stackBelow(QWindow*, QWindow*) {}

void markAsDecoration(QWindow*) {}

} // namespace Compositing
