#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

// One running copy per data file: the first copy to claim a file listens under a name made from
// the file's path; a later copy finds it there, asks it to come forward and ends.
class SingleCopyGuard final : public QObject {
    Q_OBJECT
public:
    explicit SingleCopyGuard(QObject* parent = nullptr);

    // True when this copy holds the file now; false when a running copy holds it and has been
    // asked to come forward. Must run before the file is read.
    bool claim(const QString& filePath);

    // Called in the copy that holds the file when another copy starts on it.
    std::function<void()> OnAnotherStart;

    // The name the copies of one file meet under: the same for every spelling of the path.
    static QString serverName(const QString& filePath);

private:
    bool askRunningCopy(const QString& name);

    QLocalServer* m_server;
};
