#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;
class QLineEdit;

// A first start shows an empty, protected timetable: a pupil who clicks a cell and types sees
// nothing happen. The first time a run sees typing or a paste into a protected cell, a short hint
// in the skin's tooltip look stands below the cell and says how to switch the protection off. A
// click, Tab or the arrows, which move about without changing anything, never bring it.
class ProtectedCellHint final : public QObject {
    Q_OBJECT
public:
    explicit ProtectedCellHint(QObject* parent);

    static QString text();

    // The cell is watched from now on, for as long as it lives.
    void watch(QLineEdit* cell);
    bool shownBefore() const { return m_shown; }

    // Whether the key would change a cell's text if the cell were writable: a printable
    // character (also through AltGr) or a paste.
    static bool wouldWrite(const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(QLineEdit& cell);

    bool m_shown = false;
};
