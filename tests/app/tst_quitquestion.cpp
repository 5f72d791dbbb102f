/*
 * Checks the program's quit questions on a screen scaled to 200 %. For each desktop button layout,
 * a proxy style reports that layout as the base of TsSkinStyle. whileAsked then opens the
 * question, inspects the modal QMessageBox from a timer and dismisses it. The button test requires
 * the &Igen button to lie wholly left of &Nem under every layout. The icon test requires a pixmap
 * of the message-box icon size multiplied by the device pixel ratio. main sets QT_SCALE_FACTOR
 * before QApplication exists, so that ratio is 2.
 */
#include "Resources.h"
#include "app/QuitConfirmation.h"
#include "appearance/style/TsSkinStyle.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

namespace {
// A desktop's own button order, as its platform theme gives it to every style.
class DesktopButtonOrder final : public QProxyStyle {
public:
    // Everything except the dialog button layout comes from Fusion; layout holds a
    // QDialogButtonBox::ButtonLayout value.
    explicit DesktopButtonOrder(int layout)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_layout(layout) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DialogButtonLayout)
            return m_layout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int m_layout;
};

// Compares the full text, including the & mnemonic marker. Returns nullptr when no button matches
// or the match is not a QPushButton.
QPushButton* buttonNamed(QMessageBox& box, const QString& text) {
    for (QAbstractButton* button : box.buttons())
        if (button->text() == text)
            return qobject_cast<QPushButton*>(button);
    return nullptr;
}

// Runs `look` on the question once it shows, then answers it with Esc.
void whileAsked(const std::function<QuitAnswer()>& ask,
                const std::function<void(QMessageBox&)>& look) {
    bool looked = false;
    // The timer is queued before ask() because ask runs a modal loop and returns only once the box
    // closes. After 50 ms the box is the active modal widget, and the captured references stay
    // valid until ask returns.
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failing QVERIFY leaves only this lambda, so looked stays false and the check after
        // ask() reports the failure.
        QVERIFY(box != nullptr);
        look(*box);
        looked = true;
        // Rejecting acts as the Esc answer and ends ask's modal loop.
        box->reject();
    });
    ask();
    QVERIFY(looked);
}
} // namespace

// The program's questions as each desktop would lay them out, on a screen at 200 %.
class TestQuitQuestion final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        initKvaltorResources();
        // The desktop's icon theme, as Plasma's and GNOME's platform themes name one: its
        // question icon comes in a size for dense screens.
        QIcon::setThemeSearchPaths({QStringLiteral(KVALTOR_TEST_DATA "/icons")});
        QIcon::setThemeName(QStringLiteral("desktop"));
        installSkinStyle(*qApp);
        // Holds only because main set QT_SCALE_FACTOR to 2 before creating the application.
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }

    void buttonsKeepTheirOrderOnEveryDesktop_data() {
        QTest::addColumn<int>("desktopLayout");
        QTest::addColumn<bool>("unsaved");
        // Four layouts, each with both questions, give eight rows.
        const QList<std::pair<const char*, int>> desktops = {
            {"Windows", QDialogButtonBox::WinLayout},
            {"KDE Plasma", QDialogButtonBox::KdeLayout},
            {"GNOME", QDialogButtonBox::GnomeLayout},
            {"macOS", QDialogButtonBox::MacLayout},
        };
        for (const auto& [name, layout] : desktops) {
            QTest::addRow("%s: quit question", name) << layout << false;
            QTest::addRow("%s: quit without saving", name) << layout << true;
        }
    }
    void buttonsKeepTheirOrderOnEveryDesktop() {
        QFETCH(int, desktopLayout);
        QFETCH(bool, unsaved);
        auto& style = *qobject_cast<TsSkinStyle*>(QApplication::style());
        style.setBaseStyle(new DesktopButtonOrder(desktopLayout));
        const auto ask = [unsaved] {
            // askQuitWithoutSaving returns a bool, which is mapped to QuitAnswer so both questions
            // fit whileAsked's signature.
            return unsaved ? (askQuitWithoutSaving() ? QuitAnswer::Yes : QuitAnswer::No)
                           : askQuitConfirmation();
        };
        whileAsked(ask, [](QMessageBox& box) {
            QPushButton* yes = buttonNamed(box, QStringLiteral("&Igen"));
            QPushButton* no = buttonNamed(box, QStringLiteral("&Nem"));
            QVERIFY(yes != nullptr && no != nullptr);
            QVERIFY(yes->isVisible() && no->isVisible());
            const int yesX = yes->mapTo(&box, QPoint()).x();
            const int noX = no->mapTo(&box, QPoint()).x();
            // The right edge of Yes must not pass the left edge of No; for example, yesX 20 with
            // width 80 needs noX of at least 100.
            QVERIFY2(yesX + yes->width() <= noX,
                     qPrintable(QStringLiteral("Igen at %1, Nem at %2").arg(yesX).arg(noX)));
        });
        // Puts Fusion back as the base so the next row or test does not inherit this row's desktop
        // layout.
        style.setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    // The system's question mark, drawn for the screen's pixels, not scaled up from a smaller
    // picture.
    void questionIconIsSharpAtTwiceTheScale() {
        whileAsked(askQuitConfirmation, [](QMessageBox& box) {
            const QLabel* iconLabel = nullptr;
            // Text labels carry a null pixmap, so the label holding a pixmap is the icon label.
            for (const QLabel* label : box.findChildren<QLabel*>())
                if (!label->pixmap().isNull())
                    iconLabel = label;
            QVERIFY(iconLabel != nullptr);
            const QPixmap picture = iconLabel->pixmap();
            const qreal ratio = box.windowHandle()->devicePixelRatio();
            QCOMPARE(ratio, 2.0);
            QCOMPARE(picture.devicePixelRatio(), ratio);
            const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
            // For example, an icon size of 32 at ratio 2 needs a 64×64 pixmap.
            QCOMPARE(picture.size(), QSize(side, side) * ratio);
        });
    }
};

int main(int argc, char** argv) {
    // A screen at 200 %, as on a 2560×1600 laptop.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestQuitQuestion test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_quitquestion.moc"
