// The idle benchmark's floor for the clock: a plain QLabel that shows the time once a second,
// in a window named like the program's. What the program's tick costs beyond this is its own.

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel clock;
    clock.setWindowTitle(QStringLiteral("Kvaltor"));
    clock.setFixedSize(721, 258);
    clock.setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    const auto tick = [&clock] {
        clock.setText(QLocale().toString(QDateTime::currentDateTime(), QLocale::LongFormat));
    };
    QTimer timer;
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, &clock, tick);
    tick();
    timer.start();
    clock.show();
    return QApplication::exec();
}
