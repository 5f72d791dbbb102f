#include "Resources.h"
#include "app/TForm1.h"
#include "appearance/TsSkinManager.h"
#include "appearance/motion/Motion.h"
#include "appearance/motion/ShadowFrame.h"
#include "appearance/window/TsSkinProvider.h"
#include "platform/FilePaths.h"

#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSizeGrip>
#include <QtTest>

// How the window moves: the skin-change transition, the fades of showing and hiding, and the
// shadow frame, each with and without a compositing manager.
class TestMotion final : public QObject {
    Q_OBJECT

    // Simulated time: the transition's waits advance it, and each wait looks at the window.
    qint64 m_now = 0;
    std::vector<QRgb> m_seen;
    TForm1* m_watched = nullptr;
    QPoint m_watchedPoint;

    void useSimulatedClock() {
        m_now = 0;
        m_seen.clear();
        Motion::setClock({[this] { return m_now; },
                          [this](int ms) {
                              QVERIFY(ms > 0);
                              m_now += ms;
                              if (m_watched != nullptr)
                                  m_seen.push_back(
                                      m_watched->grab().toImage().pixel(m_watchedPoint));
                          }});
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
        initKvaltorResources();
        QFile::remove(timetableFilePath());
    }

    void cleanup() {
        Motion::setClock({});
        Motion::setCompositingProbe({});
        m_watched = nullptr;
    }

    void skinChangePlaysInsideTheAssignmentOnlyWhileShown_data() {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }
    void skinChangePlaysInsideTheAssignmentOnlyWhileShown() {
        QFETCH(bool, shown);
        TForm1 form;
        form.sSkinManager1->setSkinName("Alu");
        if (shown)
            showAndWait(form);
        // A point of the title bar, whose colours differ between the skins.
        m_watchedPoint = form.Prov->titleRect().center() - QPoint(80, 0);
        const QRgb oldLook = pixelAt(form, m_watchedPoint);
        m_watched = &form;
        useSimulatedClock();

        form.sSkinManager1->setSkinName("Fa");
        m_watched = nullptr;
        const QRgb newLook = pixelAt(form, m_watchedPoint);
        QVERIFY(oldLook != newLook);

        if (!shown) {
            QCOMPARE(m_now, qint64(0));
            QVERIFY(m_seen.empty());
            return;
        }
        // The whole transition ran inside the call, starting from the old look, through blends
        // of both, and the window shows the new look when the call returns.
        QVERIFY2(m_now >= Motion::skinChangeMs && m_now < Motion::skinChangeMs + Motion::frameMs,
                 qPrintable(QString::number(m_now)));
        QVERIFY(m_seen.size() >= 5);
        QCOMPARE(m_seen.front(), oldLook);
        const QRgb middle = m_seen[m_seen.size() / 2];
        QVERIFY(middle != oldLook && middle != newLook);
        const auto between = [](int a, int b, int c) {
            return std::min(a, c) <= b && b <= std::max(a, c);
        };
        QVERIFY(between(qRed(oldLook), qRed(middle), qRed(newLook)));
        QVERIFY(between(qGreen(oldLook), qGreen(middle), qGreen(newLook)));
        QApplication::processEvents();
        QCOMPARE(pixelAt(form, m_watchedPoint), newLook);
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
        Motion::setCompositingProbe([compositing] { return compositing; });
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
        Motion::setCompositingProbe([] { return true; });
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
        QTest::newRow("Fa: ours") << true << "Fa" << ShadowFrame::builtInWidth;
        QTest::newRow("KékÜveg: ours") << true << "KékÜveg" << ShadowFrame::builtInWidth;
    }
    void shadowFrameShowsOnlyWithCompositing() {
        QFETCH(bool, compositing);
        QFETCH(QString, skin);
        QFETCH(int, margin);
        Motion::setCompositingProbe([compositing] { return compositing; });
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
        Motion::setCompositingProbe([&compositing] { return compositing; });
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
        const int width = ShadowFrame::builtInWidth;
        const QImage slices = ShadowFrame::builtInSlices(width);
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

    void closingDialogFadesOutOnlyWithCompositing_data() {
        QTest::addColumn<bool>("compositing");
        QTest::newRow("compositor") << true;
        QTest::newRow("no compositor") << false;
    }
    void closingDialogFadesOutOnlyWithCompositing() {
        QFETCH(bool, compositing);
        Motion::setCompositingProbe([compositing] { return compositing; });
        TForm1 form;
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
