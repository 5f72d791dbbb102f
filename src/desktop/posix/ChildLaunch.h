#pragma once

#include <QString>

class QProcess;

// An executable held open from the moment it is named: a child started from it runs that very
// file, even after a package upgrade has put another one at its path.
class KeptExecutable final {
public:
    explicit KeptExecutable(const QString& path);
    ~KeptExecutable();
    KeptExecutable(const KeptExecutable&) = delete;
    KeptExecutable& operator=(const KeptExecutable&) = delete;

    // The path a child is started from: the held file's, or, where it could not be held (no
    // /proc), the path as given.
    QString program() const;

private:
    QString m_path;
    int m_fd = -1;
};

// The child gets standard input, output and error only: no descriptor of ours (a lock, a socket,
// a file) lives on in it.
void passNoDescriptors(QProcess& process);
