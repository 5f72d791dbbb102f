/*
 * A FirstPaintWatch, parented to the window, filters its events: the first Paint queues run, and a
 * fallback timer read from the seam calls run as well. Whichever comes first hands over the
 * callback. Being the window's child, the watch dies with it, so nothing runs then.
 */
#include "desktop/FirstPaint.h"

#include "platform/TestSeam.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
int oneSecond() {
    return 1000;
}

TestSeam<int>& fallbackMs() {
    static TestSeam<int> seam(&oneSecond);
    return seam;
}

class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> then)
        : QObject(window), m_window(window), m_then(std::move(then)) {
        window->installEventFilter(this);
        QTimer::singleShot(fallbackMs()(), this, [this] { run(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Queued, so that the frame being painted reaches the screen first.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { run(); });
        return false;
    }

private:
    void run() {
        // Later paints and the fallback timer reach here again; the emptied callback makes them do
        // nothing.
        if (!m_then)
            return;
        m_window->removeEventFilter(this);
        std::function<void()> then = std::move(m_then);
        m_then = nullptr;
        deleteLater();
        then();
    }

    QWidget* m_window;
    std::function<void()> m_then;
};
} // namespace

void afterFirstPaint(QWidget* window, std::function<void()> then) {
    new FirstPaintWatch(window, std::move(then));
}

void setFirstPaintFallback(std::function<int()> delayMs) {
    fallbackMs().replace(std::move(delayMs));
}
