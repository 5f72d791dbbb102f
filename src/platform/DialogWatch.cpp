/*
 * Runs the jobs given by onShow and onHide at each QDialog's show and at each hide the program
 * makes, through one filter on the application object. That filter is found again by its object
 * name, or is created on first use. Before each run, jobs whose owner is gone are dropped, and the
 * rest run newest first.
 */
#include "platform/DialogWatch.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

struct OwnedJob {
    // Qt clears this when the owner is destroyed, and a null owner marks the job as gone.
    QPointer<QObject> owner;
    DialogWatch::Job job;
};

class DialogWatcher final : public QObject {
    Q_OBJECT
public:
    explicit DialogWatcher(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("DialogWatcher"));
    }

    std::vector<OwnedJob> showJobs;
    std::vector<OwnedJob> hideJobs;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every event of the program passes here: the cheap questions first.
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType())
            return false;
        // A hide the window system makes on its own, such as minimising the dialog, is not one the
        // program made.
        if (type == QEvent::Hide && event->spontaneous())
            return false;
        if (auto* dialog = qobject_cast<QDialog*>(watched))
            run(type == QEvent::Show ? showJobs : hideJobs, *dialog);
        // Always false, so the event still reaches the dialog unchanged.
        return false;
    }

private:
    // A job may show another dialog, or give a job of its own: the jobs run from a copy.
    static void run(std::vector<OwnedJob>& jobs, QDialog& dialog) {
        std::erase_if(jobs, [](const OwnedJob& job) { return job.owner.isNull(); });
        const std::vector<OwnedJob> now = jobs;
        for (auto job = now.rbegin(); job != now.rend(); ++job)
            if (!job->owner.isNull())
                job->job(dialog);
    }
};

DialogWatcher& watcher() {
    // The application object must exist already; the filter becomes its child and is destroyed
    // with it.
    QCoreApplication* app = QCoreApplication::instance();
    auto* found =
        app->findChild<DialogWatcher*>(QStringLiteral("DialogWatcher"), Qt::FindDirectChildrenOnly);
    if (found == nullptr) {
        found = new DialogWatcher(app);
        app->installEventFilter(found);
    }
    return *found;
}

} // namespace

namespace DialogWatch {

void onShow(QObject* owner, Job job) {
    watcher().showJobs.push_back({owner, std::move(job)});
}

void onHide(QObject* owner, Job job) {
    watcher().hideJobs.push_back({owner, std::move(job)});
}

} // namespace DialogWatch

#include "DialogWatch.moc"
