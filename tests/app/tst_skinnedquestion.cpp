/*
 * Shows the quit question under each built-in skin and checks, while it is open, that the message
 * box and both of its buttons are painted from the skin's DIALOG and BUTTON sections and use their
 * font colours. It then closes the box with the row's key and checks the answer.
 * askQuitConfirmation blocks in a modal loop, so the checks run from a single-shot timer queued
 * before the call. Rendered pixels are compared at six probe points with a reference painted
 * straight from the section on the same magenta ground.
 */
#include "Resources.h"
#include "app/QuitConfirmation.h"
#include "appearance/SkinWiring.h"
#include "appearance/TsSkinManager.h"
#include "appearance/skin/Skin.h"
#include "appearance/skin/SkinPainter.h"
#include "appearance/skin/SkinSection.h"
#include "appearance/style/TsSkinStyle.h"
#include "support/SkinPieces.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The largest difference over the three channels, so a result of 2 means every channel lies within
// 2.
int distance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

QImage rendered(QWidget& widget) {
    QImage image = magentaImage(widget.size());
    widget.render(&image);
    return image;
}

QImage sectionImage(QSize size, const Skin& skin, const SkinSection& section) {
    QImage image = magentaImage(size);
    QPainter painter(&image);
    paintSkinSection(painter, QRect(QPoint(), size), skin, section);
    return image;
}

// How many of the points show what the section paints there.
int matching(const QImage& actual, const QImage& expected, const QList<QPoint>& points) {
    // A probe counts when no channel differs by more than 2; callers ask for all six probes to
    // match.
    int count = 0;
    for (const QPoint& p : points)
        count += distance(actual.pixelColor(p), expected.pixelColor(p)) <= 2 ? 1 : 0;
    return count;
}

// Six points one to four pixels inside the edges: the middle of each side and two opposite
// corners. For a 100x30 box they are (1,15), (98,15), (50,1), (50,28), (3,3) and (96,26).
QList<QPoint> edgeProbes(QSize size) {
    const int w = size.width();
    const int h = size.height();
    return {{1, h / 2}, {w - 2, h / 2}, {w / 2, 1}, {w / 2, h - 2}, {3, 3}, {w - 4, h - 4}};
}

} // namespace

// The quit question as the program shows it, in each built-in skin.
class TestSkinnedQuestion final : public QObject {
    Q_OBJECT

    QTemporaryDir m_noUserSkins;

private slots:
    // Runs once, before any row makes a skin manager, so every box in the run gets the skin style.
    void initTestCase() {
        initKvaltorResources();
        installSkinStyle(*qApp);
    }

    void questionWearsTheSkin_data() {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        for (const char* skin : {"Alu", "Fa", "KékÜveg"}) {
            QTest::addRow("%s, Enter", skin)
                << QString::fromUtf8(skin) << int(Qt::Key_Return) << int(QuitAnswer::Yes);
            QTest::addRow("%s, Esc", skin)
                << QString::fromUtf8(skin) << int(Qt::Key_Escape) << int(QuitAnswer::No);
        }
    }
    void questionWearsTheSkin() {
        QFETCH(QString, skin);
        QFETCH(int, key);
        QFETCH(int, answer);
        // An empty temporary folder as SkinDirectory leaves only the built-in skins to pick from.
        TsSkinManager manager(nullptr);
        manager.SkinDirectory = m_noUserSkins.path();
        manager.InternalSkins = TsSkinManager::builtInSkins();
        manager.setSkinName(skin);
        paintSkinsOf(&manager, *skinStyleOf(nullptr));
        const Skin& inForce = *manager.skin();
        const SkinSection* dialogSection = inForce.section(QStringLiteral("DIALOG"));
        const SkinSection* buttonSection = inForce.section(QStringLiteral("BUTTON"));
        QVERIFY(dialogSection != nullptr && buttonSection != nullptr);

        bool looked = false;
        // Queued before the blocking call, so it runs inside the box's own event loop; the key it
        // sends at the end closes that loop.
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            const QImage background = rendered(*box);
            const QImage expected = sectionImage(box->size(), inForce, *dialogSection);
            QCOMPARE(matching(background, expected, edgeProbes(box->size())), 6);
            const QColor text = box->palette().color(QPalette::WindowText);
            QCOMPARE(text, dialogSection->fontColor);

            const QList<QAbstractButton*> buttons = box->buttons();
            QCOMPARE(buttons.size(), 2);
            for (QAbstractButton* button : buttons) {
                // Hot or pressed art may lie on the focused one; the normal state on the other.
                const QImage face = rendered(*button);
                QImage normal = sectionImage(button->size(), inForce, *buttonSection);
                // sectionImage takes no state, so the hot image is painted here with
                // SkinState::Hot on the same magenta ground.
                QImage hot = magentaImage(button->size());
                {
                    QPainter painter(&hot);
                    paintSkinSection(painter, button->rect(), inForce, *buttonSection,
                                     SkinState::Hot);
                }
                const QList<QPoint> probes = edgeProbes(button->size());
                QVERIFY2(matching(face, normal, probes) == 6 || matching(face, hot, probes) == 6,
                         qPrintable(button->text()));
                QCOMPARE(button->palette().color(QPalette::ButtonText), buttonSection->fontColor);
            }
            looked = true;
            // The key goes to the focused widget and falls back to the box when nothing has focus.
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : box;
            QTest::keyClick(focus, Qt::Key(key));
        });
        // Each row pairs Enter with Yes and Esc with No; looked shows the timer's checks ran at
        // all.
        QCOMPARE(int(askQuitConfirmation()), answer);
        QVERIFY(looked);
    }
};

QTEST_MAIN(TestSkinnedQuestion)
#include "tst_skinnedquestion.moc"
