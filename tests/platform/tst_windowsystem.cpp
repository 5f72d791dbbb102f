/*
 * Tests prepareWindowSystem, which reads WAYLAND_DISPLAY, DISPLAY and QT_QPA_PLATFORM and may set
 * only the last. Under Wayland with an X display it is expected to choose "xcb"; with only one of
 * the two it leaves the variable unset, and a value the user already set is kept.
 */
#include "platform/WindowSystem.h"

#include <QtTest>

// The platform is chosen before the application object exists, from the environment alone.
class TestWindowSystem final : public QObject {
    Q_OBJECT

    static void setOrUnset(const char* name, const QByteArray& value) {
        // A null QByteArray stands for "unset"; an empty but non-null one would set the variable
        // to an empty value.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

private slots:
    void waylandSessionsPreferXWayland_data() {
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray unset;
        // A Wayland session that also has DISPLAY, so XWayland is there: "xcb" is expected.
        QTest::newRow("Wayland with XWayland")
            << QByteArray("wayland-0") << QByteArray(":0") << unset << QByteArray("xcb");
        QTest::newRow("Wayland without XWayland")
            << QByteArray("wayland-0") << unset << unset << unset;
        QTest::newRow("X11 session") << unset << QByteArray(":0") << unset << unset;
        // QT_QPA_PLATFORM is already "wayland", so it must not be overridden.
        QTest::newRow("the user's choice stays") << QByteArray("wayland-0") << QByteArray(":0")
                                                 << QByteArray("wayland") << QByteArray("wayland");
    }
    void waylandSessionsPreferXWayland() {
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, expected);
        setOrUnset("WAYLAND_DISPLAY", wayland);
        setOrUnset("DISPLAY", display);
        setOrUnset("QT_QPA_PLATFORM", chosen);
        prepareWindowSystem();
        // Checks whether the variable is set at all before its value, so a row that expects it
        // unset also fails if it was set to an empty value.
        QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), !expected.isNull());
        if (!expected.isNull())
            QCOMPARE(qgetenv("QT_QPA_PLATFORM"), expected);
    }
};

// No application object is made, matching a choice taken before one exists.
QTEST_APPLESS_MAIN(TestWindowSystem)
#include "tst_windowsystem.moc"
