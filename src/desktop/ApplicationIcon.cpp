#include "desktop/ApplicationIcon.h"

#include "desktop/FirstPaint.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <vector>

namespace {
// The title bar draws 16 pixels and taskbars mostly take 16 or 32; decoding costs by the pixel,
// so the other sizes (the tray's among them: it shows after the first frame) wait for the first
// frame to be on the screen.
constexpr int smallSizes[] = {16, 32};
constexpr int largeSizes[] = {22, 24, 48, 64, 128, 256};

// Told its format, the reader goes straight to the built-in PNG decoder instead of asking
// every image plugin whether it knows the bytes, which loads them all.
QPixmap decoded(int size) {
    QImageReader reader(QStringLiteral(":/icons/kvaltor-%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon iconOf(const std::vector<QPixmap>& pixmaps) {
    QIcon icon;
    for (const QPixmap& pixmap : pixmaps) {
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}

// Pixmaps share their pixels, so both icons hold one copy of each small image.
const std::vector<QPixmap>& smallPixmaps() {
    static const std::vector<QPixmap> pixmaps = [] {
        std::vector<QPixmap> made;
        for (int size : smallSizes)
            made.push_back(decoded(size));
        return made;
    }();
    return pixmaps;
}

const QIcon& smallIcon() {
    static const QIcon icon = iconOf(smallPixmaps());
    return icon;
}

const QIcon& completeIcon() {
    static const QIcon icon = [] {
        std::vector<QPixmap> all = smallPixmaps();
        for (int size : largeSizes)
            all.push_back(decoded(size));
        return iconOf(all);
    }();
    return icon;
}

} // namespace

QIcon applicationIcon() {
    return smallIcon();
}

QIcon completeApplicationIcon() {
    return completeIcon();
}

void completeApplicationIconAfterFirstPaint(QWidget* window) {
    afterFirstPaint(window, [] { QApplication::setWindowIcon(completeIcon()); });
}
