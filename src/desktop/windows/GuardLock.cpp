#include "desktop/GuardLock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>
#include <windows.h>

// A lock the system holds for the process: the lock file opened so that nobody else may write to
// it. Windows closes the handle however the process ends (a crash, the task manager, a killed
// Wine server), so a copy that is gone never holds anything. A lock taken through QLockFile
// instead would be judged by the process id it names, and ids are given out again: after a killed
// copy a new start could find its own id, or another program's, in the old file and take the
// lock for held forever.
struct GuardLock::State {
    std::wstring path;
    HANDLE handle = INVALID_HANDLE_VALUE;
};

namespace {
// The holder's pid, program and host, one to a line: what QLockFile writes, so that an earlier
// version of the program that takes its lock through QLockFile reads a live holder.
void nameHolder(HANDLE handle) {
    const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                              QCoreApplication::applicationName().toUtf8() + '\n' +
                              QSysInfo::machineHostName().toUtf8() + '\n';
    DWORD written = 0;
    ::WriteFile(handle, holder.constData(), DWORD(holder.size()), &written, nullptr);
}
} // namespace

GuardLock::GuardLock(const QString& path) : m_state(std::make_unique<State>()) {
    m_state->path = QDir::toNativeSeparators(path).toStdWString();
}

GuardLock::~GuardLock() {
    // Opened to be deleted on close: the file goes with the handle.
    if (m_state->handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_state->handle);
}

GuardLock::Attempt GuardLock::tryTake() {
    if (m_state->handle != INVALID_HANDLE_VALUE)
        return Attempt::Taken;
    // A few rounds: each one lost only to a holder whose file was still being deleted as it ended.
    for (int round = 0; round < 8; ++round) {
        // Others may read the holder's name, nothing more; a file left by a holder that is gone
        // (an earlier version's, or one whose deletion a crash of the whole system cut short)
        // is simply opened again.
        const HANDLE handle = ::CreateFileW(
            m_state->path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            ::SetEndOfFile(handle);
            nameHolder(handle);
            m_state->handle = handle;
            return Attempt::Taken;
        }
        switch (::GetLastError()) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return Attempt::HeldByAnother;
        case ERROR_ACCESS_DENIED:
            // Also what a file waiting for its deletion answers; a read-only one stays so.
            ::Sleep(10);
            continue;
        default:
            return Attempt::Failed;
        }
    }
    return Attempt::Failed;
}

bool GuardLock::clearAbandoned() {
    return false;
}
