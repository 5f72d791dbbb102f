#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <vector>

// Counts the events of the given types that reach a widget while this lives.
class EventCount final : public QObject {
public:
    EventCount(QWidget* widget, std::initializer_list<QEvent::Type> types)
        : m_widget(widget), m_types(types) {
        widget->installEventFilter(this);
    }
    ~EventCount() override {
        if (m_widget != nullptr)
            m_widget->removeEventFilter(this);
    }
    EventCount(const EventCount&) = delete;
    EventCount& operator=(const EventCount&) = delete;

    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        for (const QEvent::Type type : m_types) {
            if (event->type() == type)
                ++count;
        }
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    std::vector<QEvent::Type> m_types;
};

// How many times the widget is painted while `during` runs.
inline int paintEventsOf(QWidget* widget, const std::function<void()>& during) {
    EventCount paints(widget, {QEvent::Paint});
    during();
    return paints.count;
}
