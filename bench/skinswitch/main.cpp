// Skin-switch benchmark: the time to load a built-in skin, apply it to the shown main window and
// draw the window with it, per skin, with the skin-change transition switched off; the same with
// the transition, up to its end (about 100 ms by design); and the size of the packed skins inside
// the executable.
//
// usage: kvaltor_bench_skinswitch [--runs N]   (N switches to each skin, default 50)
// Runs on whatever platform Qt is given (QT_QPA_PLATFORM=offscreen or an X display).

#include "Resources.h"
#include "app/FormFonts.h"
#include "app/TForm1.h"
#include "appearance/TsSkinManager.h"
#include "appearance/motion/SkinTransitionPlayer.h"
#include "appearance/style/TsSkinStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Timings {
    std::vector<double> total, load, paint; // milliseconds
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    int runs = 50;
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    initKvaltorResources();

    struct Packed {
        const char* resource;
        qint64 bytes;
    } packed[] = {{":/skins/Alu.asz", 0}, {":/skins/Fa.asz", 0}, {":/skins/KekUveg.asz", 0}};
    qint64 packedTotal = 0;
    for (Packed& p : packed) {
        p.bytes = QFile(QString::fromLatin1(p.resource)).size();
        packedTotal += p.bytes;
    }

    // Drawn by the skin's style, as the program is.
    installSkinStyle(app, formFont(13));
    TForm1 form;
    form.Show();
    QElapsedTimer waited;
    waited.start();
    while (!(form.windowHandle() != nullptr && form.windowHandle()->isExposed()) &&
           waited.elapsed() < 10'000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();

    const QString names[] = {QStringLiteral("Alu"), QStringLiteral("Fa"),
                             QStringLiteral("KékÜveg")};
    // Each measured switch really changes the skin: the names take turns, so the skin in force is
    // always another one. The first round of each skin warms caches and is not recorded.
    const auto measure = [&](int rounds, Timings(&timings)[3]) {
        for (int round = -1; round < rounds; ++round) {
            for (int s = 0; s < 3; ++s) {
                QElapsedTimer timer;
                timer.start();
                form.sSkinManager1->setSkinName(names[s]);
                const qint64 loaded = timer.nsecsElapsed();
                // The transition plays on after the assignment, while events are handled; the
                // switch lasts until it has ended.
                if (SkinTransitionPlayer::of(*form.sSkinManager1).isPlaying()) {
                    QEventLoop transition;
                    QObject::connect(&SkinTransitionPlayer::of(*form.sSkinManager1),
                                     &SkinTransitionPlayer::finished, &transition,
                                     &QEventLoop::quit);
                    transition.exec();
                }
                // repaint() draws all that is dirty at once; the events after it are whatever the
                // switch posted (an update request then finds nothing left to draw).
                form.repaint();
                QApplication::processEvents();
                const qint64 done = timer.nsecsElapsed();
                if (round < 0)
                    continue;
                timings[s].total.push_back(double(done) / 1e6);
                timings[s].load.push_back(double(loaded) / 1e6);
                timings[s].paint.push_back(double(done - loaded) / 1e6);
            }
        }
    };
    Timings timings[3];
    form.sSkinManager1->AnimEffects.SkinChanging.Active = false;
    measure(runs, timings);
    // The transition lasts its length on purpose; fewer rounds say how long it takes.
    Timings animated[3];
    const int animatedRuns = std::max(3, runs / 5);
    form.sSkinManager1->AnimEffects.SkinChanging.Active = true;
    measure(animatedRuns, animated);
    if (form.sSkinManager1->SkinName() != names[2])
        std::fprintf(stderr, "warning: the last switch left the skin \"%s\"\n",
                     qPrintable(form.sSkinManager1->SkinName()));

    std::printf("skin switch without the transition: %d switches to each skin, platform %s, "
                "window %dx%d\n",
                runs, qPrintable(QGuiApplication::platformName()), form.width(), form.height());
    std::printf("  %-8s %10s %12s %12s %10s %10s\n", "skin", "median ms", "load+apply", "paint",
                "max ms", "packed B");
    double worst = 0;
    for (int s = 0; s < 3; ++s) {
        const double total = median(timings[s].total);
        worst = std::max(worst, total);
        // Padded as text: printf would count the accented letters' bytes.
        std::printf("  %s %10.2f %12.2f %12.2f %10.2f %10lld\n",
                    qPrintable(names[s].leftJustified(8)), total, median(timings[s].load),
                    median(timings[s].paint),
                    *std::max_element(timings[s].total.begin(), timings[s].total.end()),
                    static_cast<long long>(packed[s].bytes));
    }
    std::printf("skin switch with the transition: %d switches to each skin\n", animatedRuns);
    double animatedWorst = 0;
    for (int s = 0; s < 3; ++s) {
        const double total = median(animated[s].total);
        animatedWorst = std::max(animatedWorst, total);
        std::printf("  %s %10.2f ms median, %.2f ms max\n", qPrintable(names[s].leftJustified(8)),
                    total, *std::max_element(animated[s].total.begin(), animated[s].total.end()));
    }
    std::printf("  packed skins in all: %lld bytes (%.1f KiB)\n",
                static_cast<long long>(packedTotal), double(packedTotal) / 1024);
    for (int s = 0; s < 3; ++s)
        std::printf("RESULT skinswitch %s median_ms=%.2f\n", qPrintable(names[s]),
                    median(timings[s].total));
    std::printf("RESULT skinswitch worst_median_ms=%.2f packed_bytes=%lld\n", worst,
                static_cast<long long>(packedTotal));
    std::printf("RESULT skinswitch transition worst_median_ms=%.2f\n", animatedWorst);
    return 0;
}
