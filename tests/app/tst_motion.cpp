#include "app/TForm1.h"
#include "appearance/TsSkinManager.h"
#include "appearance/motion/Motion.h"
#include "appearance/motion/ShadowFrame.h"
#include "appearance/motion/SkinTransitionPlayer.h"
#include "appearance/style/ShadowPainting.h"
#include "appearance/style/TsSkinStyle.h"
#include "appearance/window/DialogSkinner.h"
#include "appearance/window/TsSkinProvider.h"
#include "platform/Clock.h"
#include "platform/FilePaths.h"
#include "support/AppFixture.h"
#include "support/ReplacedSeam.h"
#include "support/UnderWine.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSizeGrip>
#include <QStyleOption>

#include <QtTest>

// How the window moves: the skin-change transition, the fades of showing and hiding, and the
// shadow frame, each with and without a compositing manager.
class TestMotion final : public QObject {
    Q_OBJECT

    const AppFixture m_app{AppFixture::Boxes::Shown};
    // The title's clock sentence stands still: the pixels these tests follow lie in the title, and
    // a tick that moved its text would pass for a look that changed.
    const ReplacedSeam<QDateTime> m_clock{
        &Clock::setSource, [] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0)); }};

    static QList<QWidget*> overlays(const QWidget& window) {
        return window.findChildren<QWidget*>("SkinTransitionOverlay");
    }

    // A point of the title bar, whose colours differ between the skins.
    static QPoint titlePoint(const TForm1& form) {
        return form.Prov->titleRect().center() - QPoint(80, 0);
    }

    static QRgb pixelAt(TForm1& form, const QPoint& point) {
        return form.grab().toImage().pixel(point);
    }

    static void showAndWait(TForm1& form) {
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(form.windowOpacity(), 1.0);
    }

private slots:
    void initTestCase() {
        // Fades set the opacity of windows, which the offscreen platform cannot show.
        static const QtMessageHandler standard = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                if (!message.startsWith("This plugin does not support"))
                    standard(type, context, message);
            });
        // What the program installs at its start: the frames and fades of its dialogs.
        installDialogSkinning(*qApp);
    }

    void skinChangeCrossFadesWhileTheProgramRuns_data() {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }
    void skinChangeCrossFadesWhileTheProgramRuns() {
        QFETCH(bool, shown);
        TForm1 form;
        form.sSkinManager1->setSkinName("Alu");
        if (shown)
            showAndWait(form);
        const QPoint point = titlePoint(form);
        const QRgb oldLook = pixelAt(form, point);
        QSignalSpy finished(&SkinTransitionPlayer::of(*form.sSkinManager1),
                            &SkinTransitionPlayer::finished);
        QElapsedTimer clock;
        clock.start();
        form.sSkinManager1->setSkinName("Fa");
        const qint64 returnedAfter = clock.elapsed();

        if (!shown) {
            // A hidden window takes the new look at once; nothing plays.
            QVERIFY(!SkinTransitionPlayer::of(*form.sSkinManager1).isPlaying());
            QVERIFY(overlays(form).isEmpty());
            QVERIFY(pixelAt(form, point) != oldLook);
            QCOMPARE(finished.count(), 0);
            return;
        }
        // The call returns at once, the window still showing its old look; the transition plays
        // on while the program handles events: a timer looks at the window again and again.
        QVERIFY2(returnedAfter < Motion::skinChangeMs, qPrintable(QString::number(returnedAfter)));
        QVERIFY(SkinTransitionPlayer::of(*form.sSkinManager1).isPlaying());
        std::vector<QRgb> seen{pixelAt(form, point)};
        QCOMPARE(seen.front(), oldLook);
        QTimer looker;
        looker.setInterval(4);
        connect(&looker, &QTimer::timeout, this, [&] {
            if (SkinTransitionPlayer::of(*form.sSkinManager1).isPlaying())
                seen.push_back(pixelAt(form, point));
        });
        looker.start();
        QVERIFY(finished.wait(5000));
        const qint64 lasted = clock.elapsed();
        looker.stop();
        QCOMPARE(finished.count(), 1);
        QVERIFY2(lasted >= Motion::skinChangeMs && lasted < 3 * Motion::skinChangeMs,
                 qPrintable(QString::number(lasted)));

        // From the old look, through blends of both, nearer the new look frame by frame; the
        // last frame is the new look, and nothing of the transition is left.
        const QRgb newLook = pixelAt(form, point);
        QVERIFY(oldLook != newLook);
        const auto between = [](int a, int b, int c) {
            return std::min(a, c) <= b && b <= std::max(a, c);
        };
        std::vector<QRgb> blends;
        for (std::size_t i = 1; i < seen.size(); ++i) {
            const QRgb earlier = seen[i - 1], now = seen[i];
            QVERIFY(between(qRed(earlier), qRed(now), qRed(newLook)));
            QVERIFY(between(qGreen(earlier), qGreen(now), qGreen(newLook)));
            QVERIFY(between(qBlue(earlier), qBlue(now), qBlue(newLook)));
            if (now != earlier && now != oldLook && now != newLook)
                blends.push_back(now);
        }
        if (blends.size() < 2 && runningUnderWine())
            QSKIP("under Wine the fade's frames did not come while it played");
        QVERIFY2(blends.size() >= 2, qPrintable(QString::number(blends.size())));
        QVERIFY(overlays(form).isEmpty());
        QVERIFY(!SkinTransitionPlayer::of(*form.sSkinManager1).isPlaying());
        QApplication::processEvents();
        QCOMPARE(pixelAt(form, point), newLook);
    }

    void skinChangeWhileOnePlaysTakesOver_data() {
        QTest::addColumn<bool>("withTransition");
        QTest::newRow("another transition") << true;
        QTest::newRow("the transition switched off") << false;
    }
    void skinChangeWhileOnePlaysTakesOver() {
        QFETCH(bool, withTransition);
        TForm1 form;
        TsSkinManager& manager = *form.sSkinManager1;
        manager.AnimEffects.SkinChanging.Active = false;
        manager.setSkinName("KékÜveg");
        showAndWait(form);
        const QPoint point = titlePoint(form);
        const QRgb lastLook = pixelAt(form, point);
        manager.setSkinName("Alu");
        const QRgb firstLook = pixelAt(form, point);
        manager.AnimEffects.SkinChanging.Active = true;
        manager.setSkinName("Fa");
        // Caught while it plays, somewhere past its first frame.
        QRgb midway = firstLook;
        QElapsedTimer playing;
        playing.start();
        while (SkinTransitionPlayer::of(manager).isPlaying() && midway == firstLook &&
               playing.elapsed() < 10 * Motion::skinChangeMs) {
            QTest::qWait(5);
            midway =
                SkinTransitionPlayer::of(manager).isPlaying() ? pixelAt(form, point) : firstLook;
        }
        if (midway == firstLook && runningUnderWine())
            QSKIP("under Wine the fade's frames did not come while it played");
        QVERIFY(SkinTransitionPlayer::of(manager).isPlaying());
        QVERIFY(midway != firstLook);
        QSignalSpy finished(&SkinTransitionPlayer::of(manager), &SkinTransitionPlayer::finished);

        manager.AnimEffects.SkinChanging.Active = withTransition;
        manager.setSkinName("KékÜveg");
        if (withTransition) {
            // From where the first one stood, with one overlay only.
            QCOMPARE(pixelAt(form, point), midway);
            QCOMPARE(overlays(form).size(), 1);
            QVERIFY(finished.wait(5000));
        } else {
            QCOMPARE(pixelAt(form, point), lastLook);
        }
        QCOMPARE(finished.count(), 1);
        QVERIFY(overlays(form).isEmpty());
        QCOMPARE(pixelAt(form, point), lastLook);
        // The first transition never ends late over the last look.
        QTest::qWait(2 * Motion::skinChangeMs);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(pixelAt(form, point), lastLook);
    }

    void windowGoingWhileTheTransitionPlaysLeavesNothing_data() {
        QTest::addColumn<QString>("going");
        QTest::newRow("main window hidden") << "hide form";
        QTest::newRow("main window deleted") << "delete form";
        QTest::newRow("dialog closed") << "close dialog";
        QTest::newRow("dialog deleted") << "delete dialog";
    }
    void windowGoingWhileTheTransitionPlaysLeavesNothing() {
        QFETCH(QString, going);
        const ReplacedSeam compositingProbe(&Motion::setCompositingProbe,
                                            [] { return false; }); // hides at once
        auto form = std::make_unique<TForm1>();
        form->sSkinManager1->setSkinName("Alu");
        showAndWait(*form);
        auto dialog = std::make_unique<QDialog>();
        dialog->resize(200, 100);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY(dialog->findChild<TsSkinProvider*>() != nullptr);
        QSignalSpy finished(&SkinTransitionPlayer::of(*form->sSkinManager1),
                            &SkinTransitionPlayer::finished);
        form->sSkinManager1->setSkinName("Fa");
        QCOMPARE(overlays(*form).size(), 1);
        QCOMPARE(overlays(*dialog).size(), 1);

        if (going == "hide form") {
            form->Hide();
            QVERIFY(!form->isVisible());
            QVERIFY(overlays(*form).isEmpty());
            QVERIFY(finished.wait(5000)); // on the dialog
            QVERIFY(overlays(*dialog).isEmpty());
            // Shown again, the window has the new look and nothing over it.
            showAndWait(*form);
            QVERIFY(overlays(*form).isEmpty());
        } else if (going == "delete form") {
            // The transition goes with the window's skin manager, and with it every overlay.
            form.reset();
            QVERIFY(overlays(*dialog).isEmpty());
            QTest::qWait(2 * Motion::skinChangeMs);
            QVERIFY(overlays(*dialog).isEmpty());
        } else {
            if (going == "close dialog") {
                dialog->close();
                QVERIFY(overlays(*dialog).isEmpty());
            } else {
                dialog.reset();
            }
            QVERIFY(SkinTransitionPlayer::of(*form->sSkinManager1).isPlaying());
            QVERIFY(finished.wait(5000)); // on the main window
            QVERIFY(overlays(*form).isEmpty());
        }
        if (form != nullptr) {
            QCOMPARE(finished.count(), 1);
            QVERIFY(!SkinTransitionPlayer::of(*form->sSkinManager1).isPlaying());
        }
        // No window of the transition's own anywhere.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(overlays(*window).isEmpty());
    }

    void showingAndHidingFadeOnlyWithCompositing_data() {
        QTest::addColumn<bool>("compositing");
        QTest::addColumn<QString>("settled"); // steps each run to its end first
        QTest::addColumn<QString>("quick");   // then steps one right after the other
        QTest::addColumn<bool>("visibleAtOnce");
        QTest::addColumn<bool>("opaqueAtOnce");
        QTest::addColumn<bool>("visibleAtEnd");
        QTest::newRow("no compositor: show") << false << ""
                                             << "show" << true << true << true;
        QTest::newRow("no compositor: hide") << false << "show"
                                             << "hide" << false << true << false;
        QTest::newRow("compositor: show") << true << ""
                                          << "show" << true << false << true;
        QTest::newRow("compositor: hide") << true << "show"
                                          << "hide" << true << true << false;
        QTest::newRow("compositor: show during the fade-out wins")
            << true << "show"
            << "hide,show" << true << true << true;
        QTest::newRow("compositor: hide during the fade-in wins")
            << true << ""
            << "show,hide" << false << true << false;
        QTest::newRow("compositor: hide, show, hide") << true << "show"
                                                      << "hide,show,hide" << true << true << false;
    }
    void showingAndHidingFadeOnlyWithCompositing() {
        QFETCH(bool, compositing);
        QFETCH(QString, settled);
        QFETCH(QString, quick);
        QFETCH(bool, visibleAtOnce);
        QFETCH(bool, opaqueAtOnce);
        QFETCH(bool, visibleAtEnd);
        const ReplacedSeam compositingProbe(&Motion::setCompositingProbe,
                                            [compositing] { return compositing; });
        TForm1 form;
        const auto run = [&form](const QString& step) {
            step == "show" ? form.Show() : form.Hide();
        };
        for (const QString& step : settled.split(',', Qt::SkipEmptyParts)) {
            run(step);
            QTRY_COMPARE(form.windowOpacity(), 1.0);
            QTRY_COMPARE(form.isVisible(), step == "show");
        }
        for (const QString& step : quick.split(','))
            run(step);
        QCOMPARE(form.isVisible(), visibleAtOnce);
        QCOMPARE(form.windowOpacity() == 1.0, opaqueAtOnce);
        // Whatever the steps, the window ends opaque, in the state the last step asked for.
        QTRY_COMPARE(form.windowOpacity(), 1.0);
        QTest::qWait(3 * Motion::formHideMs);
        QCOMPARE(form.isVisible(), visibleAtEnd);
        QCOMPARE(form.windowOpacity(), 1.0);
    }

    void firstShowingStaysCentredWhileFadingIn() {
        const ReplacedSeam compositingProbe(&Motion::setCompositingProbe, [] { return true; });
        TForm1 form;
        showAndWait(form);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(form.pos(), QPoint(std::max(0, (screen.width() - form.width()) / 2),
                                    std::max(0, (screen.height() - form.height()) / 2)));
    }

    void shadowFrameShowsOnlyWithCompositing_data() {
        QTest::addColumn<bool>("compositing");
        QTest::addColumn<QString>("skin");
        QTest::addColumn<int>("margin");
        QTest::newRow("no compositor") << false << "Alu" << 0;
        QTest::newRow("Alu: its own shadow") << true << "Alu" << 12;
        QTest::newRow("Fa: ours") << true << "Fa" << builtInShadowWidth;
        QTest::newRow("KékÜveg: ours") << true << "KékÜveg" << builtInShadowWidth;
    }
    void shadowFrameShowsOnlyWithCompositing() {
        QFETCH(bool, compositing);
        QFETCH(QString, skin);
        QFETCH(int, margin);
        const ReplacedSeam compositingProbe(&Motion::setCompositingProbe,
                                            [compositing] { return compositing; });
        TForm1 form;
        form.sSkinManager1->setSkinName(skin);
        const QSize size = form.size();
        showAndWait(form);
        QCOMPARE(form.Prov->shadowMargin(), margin);
        // The window itself keeps its size and its client area.
        QCOMPARE(form.size(), size);
        auto* shadow = form.findChild<ShadowFrame*>();
        QVERIFY(shadow != nullptr);
        if (margin > 0) {
            // Around the window, reaching `margin` outside it on every side.
            QTRY_COMPARE(shadow->geometry(),
                         form.frameGeometry().adjusted(-margin, -margin, margin, margin));
            QVERIFY(shadow->windowFlags().testFlag(Qt::WindowTransparentForInput));
            QVERIFY(shadow->testAttribute(Qt::WA_TranslucentBackground));
            // The desktop counts it with the window, not as a window of its own.
            QCOMPARE(shadow->windowHandle()->transientParent(), form.windowHandle());
            form.move(form.pos() + QPoint(30, -20));
            QTRY_COMPARE(shadow->geometry(),
                         form.frameGeometry().adjusted(-margin, -margin, margin, margin));
        }
        form.Hide();
        QTRY_VERIFY(!form.isVisible());
        QCOMPARE(form.Prov->shadowMargin(), 0);
    }

    void shadowFrameFollowsTheCompositorAtTheNextShowing() {
        bool compositing = false;
        const ReplacedSeam compositingProbe(&Motion::setCompositingProbe,
                                            [&compositing] { return compositing; });
        TForm1 form;
        showAndWait(form);
        QCOMPARE(form.Prov->shadowMargin(), 0);
        form.Hide();
        QTRY_VERIFY(!form.isVisible());
        compositing = true;
        showAndWait(form);
        QCOMPARE(form.Prov->shadowMargin(), 12);
        form.Hide();
        QTRY_VERIFY(!form.isVisible());
        compositing = false;
        showAndWait(form);
        QCOMPARE(form.Prov->shadowMargin(), 0);
        // While the window shows, an activation looks again.
        QEvent activation(QEvent::WindowActivate);
        compositing = true;
        QApplication::sendEvent(&form, &activation);
        QCOMPARE(form.Prov->shadowMargin(), 12);
        compositing = false;
        QApplication::sendEvent(&form, &activation);
        QCOMPARE(form.Prov->shadowMargin(), 0);
    }

    void builtInShadowIsSoftAndFadesToNothing() {
        const int width = builtInShadowWidth;
        const QImage slices = builtInShadowSlices(width);
        // Along a line from the window's edge outwards: never darker further out, not a dark
        // band at the edge, nothing at the outer edge.
        const int y = slices.height() / 2;
        int previous = 256;
        for (int x = width - 1; x >= 0; --x) {
            const int alpha = qAlpha(slices.pixel(x, y));
            QVERIFY2(alpha <= previous, qPrintable(QString::number(x)));
            previous = alpha;
        }
        QVERIFY(qAlpha(slices.pixel(width - 1, y)) > 40);
        QVERIFY(qAlpha(slices.pixel(width - 1, y)) < 128);
        QCOMPARE(qAlpha(slices.pixel(0, y)), 0);
        QCOMPARE(qAlpha(slices.pixel(0, 0)), 0);
    }

    // The skin style paints the shadow: darkest along the window's edge, clear under the window.
    void skinStyleDrawsTheShadowAroundAClearCentre() {
        TsSkinStyle style; // no manager, so no skin: our own shadow
        const int width = style.pixelMetric(TsSkinStyle::PM_WindowShadowWidth);
        QCOMPARE(width, builtInShadowWidth);
        QImage image(100 + 2 * width, 60 + 2 * width, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        QPainter painter(&image);
        QStyleOption option;
        option.rect = image.rect();
        style.drawPrimitive(TsSkinStyle::PE_WindowShadow, &option, &painter);
        painter.end();
        const int middle = image.height() / 2;
        QCOMPARE(qAlpha(image.pixel(image.width() / 2, middle)), 0);
        QVERIFY(qAlpha(image.pixel(width - 1, middle)) > 40);
        QCOMPARE(qAlpha(image.pixel(0, middle)), 0);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }

    void closingDialogFadesOutOnlyWithCompositing_data() {
        QTest::addColumn<bool>("compositing");
        QTest::addColumn<int>("windows");
        QTest::newRow("compositor") << true << 1;
        QTest::newRow("no compositor") << false << 1;
        // Each window has a skin manager of its own; the dialogs have one watcher all the same.
        QTest::newRow("compositor, two windows") << true << 2;
    }
    void closingDialogFadesOutOnlyWithCompositing() {
        QFETCH(bool, compositing);
        QFETCH(int, windows);
        const ReplacedSeam compositingProbe(&Motion::setCompositingProbe,
                                            [compositing] { return compositing; });
        std::vector<std::unique_ptr<TForm1>> forms;
        for (int i = 0; i < windows; ++i)
            forms.push_back(std::make_unique<TForm1>());
        installDialogSkinning(*qApp); // a second time: changes nothing
        QMessageBox box(QMessageBox::Critical, "Error", "Nem sikerült.", QMessageBox::Ok);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QRect place = box.geometry();
        box.accept();
        QVERIFY(!box.isVisible());
        const auto afterimages = [] {
            QList<QWidget*> found;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->objectName() == "DialogAfterimage" && window->isVisible())
                    found.append(window);
            return found;
        };
        if (!compositing) {
            QVERIFY(afterimages().isEmpty());
            return;
        }
        // A picture of the dialog where it stood, taking no input, gone after the fade.
        QCOMPARE(afterimages().size(), 1);
        QCOMPARE(afterimages().front()->geometry(), place);
        // It stands over the window the dialog stood over.
        QVERIFY(box.windowHandle()->transientParent() != nullptr);
        QCOMPARE(afterimages().front()->windowHandle()->transientParent(),
                 box.windowHandle()->transientParent());
        QVERIFY(afterimages().front()->windowFlags().testFlag(Qt::WindowTransparentForInput));
        QTRY_VERIFY(afterimages().isEmpty());
    }

    void noSizeGrip() {
        TForm1 form;
        QVERIFY(form.findChildren<QSizeGrip*>().isEmpty());
    }
};

QTEST_MAIN(TestMotion)
#include "tst_motion.moc"
