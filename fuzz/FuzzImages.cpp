/*
 * Gives the fuzz targets an offscreen Qt and a fixed list of small gradient images, each encoded
 * as BMP, JPEG or PNG under a skin file name; the list is built once, on first call.
 */
#include "FuzzImages.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

namespace {

PackedEntry encoded(const char* name, const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image is written straight into bytes through the buffer.
    image.save(&buffer, format);
    return {QString::fromLatin1(name), bytes};
}

QImage gradientImage(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    // Red rises along x, green along y, blue alternates pixel by pixel and alpha cycles from 128.
    // In the 8×4 image, pixel (4, 2) gets red 4*255/8 = 127, green 2*255/4 = 127, blue 0 and alpha
    // 132.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(x * 255 / w, y * 255 / h, (x + y) % 2 * 255, 128 + x % 128));
    return image;
}

} // namespace

void initFuzzQt() {
    // Set before the application is built, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt may take arguments it knows out of argv; the fuzzer's own flags must stay untouched.
    static int argc = 1;
    // Static because QGuiApplication needs argc and argv to stay valid for as long as it lives.
    static char name[] = "kvaltor-fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv); // lives for the whole run
    Q_UNUSED(app);
}

const std::vector<PackedEntry>& fuzzImages() {
    static const std::vector<PackedEntry> images{
        encoded("Master.bmp", gradientImage(8, 4), "BMP"),
        encoded("Wood.jpg", gradientImage(8, 8), "JPEG"),
        encoded("Frame.png", gradientImage(27, 9), "PNG"),
        encoded("Tile.png", gradientImage(2, 2), "PNG"),
    };
    return images;
}
