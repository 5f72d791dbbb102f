#pragma once

#include "appearance/skin/PackedSkin.h"
#include "appearance/style/TsEdit.h"
#include "appearance/style/TsPanel.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <QtTest>

// A picture filled with magenta, a colour no skin uses: what a painting leaves clear shows.
inline QImage magentaImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    return image;
}

// A packed skin of an Options.dat alone, of these lines.
inline QByteArray optionsOnly(const QStringList& lines) {
    return writePackedSkin(
        {{QStringLiteral("Options.dat"),
          (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()}});
}

// One cell on a panel in a window, placed as the form places its first: the cell takes no
// focus, as a blinking cursor would paint on its own.
struct OneCellWindow final {
    OneCellWindow() {
        window.resize(200, 60);
        auto* panel = new TsPanel(&window);
        panel->resize(200, 60);
        cell = new TsEdit(panel, QStringLiteral("TABLEFT"));
        cell->setGeometry(8, 8, 121, 24);
        cell->setFocusPolicy(Qt::NoFocus);
    }
    // Shown, and past the paints of its first showing.
    void show() {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
    }

    QWidget window;
    TsEdit* cell = nullptr;
};
