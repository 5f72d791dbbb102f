/*
 * Tests loading and painting skins. Test skins are lists of entries: an Options.dat text plus
 * images encoded in memory. They are loaded with Skin::fromEntries, read from a fixture folder or
 * a temporary folder with Skin::fromFolder, or packed with writePackedSkin and read with
 * Skin::fromPacked. The tests cover the option-text parser, PARENTCLASS inheritance, decimal
 * colours, and the limits checked before images are decoded, including the JPEG scan count from
 * jpegScanCount. Each refusal surfaces as a SkinLoadError whose message is matched. The paint
 * tests draw one section with paintSkinSection onto a magenta canvas and compare chosen device
 * pixels with expected colours, within a tolerance.
 */
#include "appearance/skin/JpegScans.h"
#include "appearance/skin/PackedSkin.h"
#include "appearance/skin/Skin.h"
#include "appearance/skin/SkinOptions.h"
#include "appearance/skin/SkinPainter.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <zlib.h>

using Entries = std::vector<PackedEntry>;
using Probes = QList<std::pair<QPoint, QColor>>; // device pixel, expected colour
// These declarations let Entries, Probes and SkinState serve as QTest data columns.
Q_DECLARE_METATYPE(Entries)
Q_DECLARE_METATYPE(Probes)
Q_DECLARE_METATYPE(SkinState)

namespace {

// The macro is pasted as a string literal in front of "/mini", so it must expand to one.
const QString fixtureSkin = QStringLiteral(KVALTOR_TEST_DATA "/mini");

// Option text with CRLF line ends, as the skins carry it.
QByteArray crlf(std::initializer_list<const char*> lines) {
    // Every line, including the last, ends in CR LF.
    QByteArray text;
    for (const char* line : lines)
        text += QByteArray(line) + "\r\n";
    return text;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage solid(int w, int h, const QColor& colour) {
    // Format_ARGB32 keeps the alpha channel, so colours with alpha survive the PNG round trip.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

PackedEntry png(const QString& name, const QImage& image) {
    return {name, encoded(image, "PNG")};
}

// 2×2 checker: black at the top left.
QImage checker() {
    QImage image = solid(2, 2, Qt::white);
    image.setPixelColor(0, 0, Qt::black);
    image.setPixelColor(1, 1, Qt::black);
    return image;
}

// Three 9×9 states side by side (red, green, blue) with a 3-pixel frame around a black centre
// that must not be drawn; the top left corner pixel of each state is white, so its size can be
// measured.
QImage frame() {
    // Three 9 px states side by side make the image 27 px wide.
    QImage image(27, 9, QImage::Format_ARGB32);
    image.fill(Qt::black);
    const QColor states[3] = {Qt::red, Qt::green, Qt::blue};
    for (int s = 0; s < 3; ++s)
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                if (x < 3 || x >= 6 || y < 3 || y >= 6)
                    image.setPixelColor(s * 9 + x, y, x == 0 && y == 0 ? Qt::white : states[s]);
    return image;
}

Entries withOptions(const QByteArray& options, Entries images = {}) {
    // Options.dat goes in front of any images passed.
    images.insert(images.begin(), PackedEntry{QStringLiteral("Options.dat"), options});
    return images;
}

// Returns the load error's message, or an empty string when the skin loaded; other exception types
// are not caught.
QString loadError(const Entries& entries) {
    try {
        Skin::fromEntries(QStringLiteral("Test"), entries);
    } catch (const SkinLoadError& e) {
        return e.message();
    }
    return {};
}

bool near(const QColor& a, const QColor& b, int tolerance) {
    // Each colour channel may differ by up to tolerance; alpha is not compared.
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor& c) {
    return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// A BMP header that claims 5000×5000 pixels with no pixels behind it: within what Qt itself
// would allocate (100 MB), above what a skin may hold.
QByteArray hugeBmpHeader() {
    // The offsets are those of the standard BMP file and info headers: file size and pixel offset
    // 54, info header size 40, width and height 5000, one plane, 24 bits per pixel. As 32-bit
    // pixels that is 5000 × 5000 × 4 = 100000000 bytes.
    QByteArray b(54, '\0');
    auto put = [&b](int at, qint32 v) { qToLittleEndian<qint32>(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put(2, 54);
    put(10, 54);
    put(14, 40);
    put(18, 5000);
    put(22, 5000);
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(24, b.data() + 28);
    return b;
}

// A 1-bit grey PNG: a few KiB on disk however many pixels it declares, so only the decoder's
// output costs memory.
QByteArray monoPng(int width, int height) {
    // A PNG chunk is a big-endian length, a four-letter type, the data and a CRC-32 over type and
    // data, which zlib's crc32 computes.
    auto chunk = [](const char* kind, const QByteArray& data) {
        QByteArray out(4, '\0');
        qToBigEndian<quint32>(quint32(data.size()), out.data());
        const QByteArray body = QByteArray(kind, 4) + data;
        QByteArray crc(4, '\0');
        qToBigEndian<quint32>(
            quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))),
            crc.data());
        return out + body + crc;
    };
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(quint32(width), ihdr.data());
    qToBigEndian<quint32>(quint32(height), ihdr.data() + 4);
    // The other header bytes stay zero: colour type 0 is greyscale, and compression, filter and
    // interlace are their defaults.
    ihdr[8] = 1; // bit depth
    // Each row is one filter byte plus one bit per pixel rounded up to bytes: at 4096 × 2304 that
    // is 513 × 2304 = 1181952 zero bytes, which compress to a few KiB.
    const QByteArray rows = QByteArray(qsizetype(height) * (1 + (width + 7) / 8), '\0');
    uLongf size = compressBound(uLong(rows.size()));
    QByteArray idat(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(idat.data()), &size,
              reinterpret_cast<const Bytef*>(rows.constData()), uLong(rows.size()), 9);
    idat.resize(qsizetype(size));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", idat) +
           chunk("IEND", {});
}

// Option text of many sections that all inherit from one long chain holding most of the keys.
QByteArray wideInheritance(int chainLength, int keysPerLink, int leaves) {
    // Builds sections C0 to C(n-1), each naming the next as PARENTCLASS. The last link has no
    // parent, and COLOR=255 is appended after the loop, so it lands in that root. Every leaf Ln
    // names C0 as its parent and has a FONTCOLOR equal to its own index.
    QByteArray text;
    for (int c = 0; c < chainLength; ++c) {
        text += "[C" + QByteArray::number(c) + "]\r\n";
        if (c + 1 < chainLength)
            text += "PARENTCLASS=C" + QByteArray::number(c + 1) + "\r\n";
        for (int k = 0; k < keysPerLink; ++k)
            text += "K" + QByteArray::number(c) + "_" + QByteArray::number(k) + "=1\r\n";
    }
    text += "COLOR=255\r\n"; // the root's
    for (int leaf = 0; leaf < leaves; ++leaf)
        text += "[L" + QByteArray::number(leaf) +
                "]\r\nPARENTCLASS=C0\r\nFONTCOLOR=" + QByteArray::number(leaf) + "\r\n";
    return text;
}

// Sections with no keys, so only the section count grows.
QByteArray manySections(int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "[S" + QByteArray::number(i) + "]\r\n";
    return text;
}

// All keys go into one section, so only the key count grows.
QByteArray manyKeys(int count) {
    QByteArray text = "[FORM]\r\n";
    for (int i = 0; i < count; ++i)
        text += "K" + QByteArray::number(i) + "=1\r\n";
    return text;
}

} // namespace

class TestSkin final : public QObject {
    Q_OBJECT
private slots:
    void parsesOptionText_data();
    void parsesOptionText();
    void refusesGarbledOptionText_data();
    void refusesGarbledOptionText();
    void inheritsFromParentClass_data();
    void inheritsFromParentClass();
    void inheritsAcrossManySections();
    void looksSectionsUpByExactName();
    void decodesWindowsColours_data();
    void decodesWindowsColours();
    void readsGlobalInfoAndImages();
    void refusesBrokenSkins_data();
    void refusesBrokenSkins();
    void jpegScansAreBoundedBeforeDecoding_data();
    void jpegScansAreBoundedBeforeDecoding();
    void jpegScanCountReadsOnlyTheMarkers_data();
    void jpegScanCountReadsOnlyTheMarkers();
    void loadsFromFolder_data();
    void loadsFromFolder();
    void packedAndFolderSkinsAgree();
    void paints_data();
    void paints();
    void leavesPainterStateAlone();
};

void TestSkin::parsesOptionText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("CRLF") << QByteArray("[FORM]\r\nCOLOR=1\r\n") << "FORM"
                          << "COLOR"
                          << "1";
    QTest::newRow("LF") << QByteArray("[FORM]\nCOLOR=1\nX=2\n") << "FORM"
                        << "X"
                        << "2";
    QTest::newRow("last line without end") << QByteArray("[FORM]\r\nCOLOR=7") << "FORM"
                                           << "COLOR"
                                           << "7";
    QTest::newRow("section name held in upper case")
        << QByteArray("[Panel]\r\nCOLOR=1\r\n") << "PANEL"
        << "COLOR"
        << "1";
    QTest::newRow("key held in upper case") << QByteArray("[FORM]\r\nColor=1\r\n") << "FORM"
                                            << "COLOR"
                                            << "1";
    // Later values for a key already set are ignored.
    QTest::newRow("first duplicate wins")
        << QByteArray("[FORM]\r\nCOLOR=1\r\nCOLOR=2\r\n") << "FORM"
        << "COLOR"
        << "1";
    QTest::newRow("first wins across repeated sections")
        << QByteArray("[FORM]\r\nCOLOR=1\r\n[PANEL]\r\n[FORM]\r\nCOLOR=2\r\nX=3\r\n") << "FORM"
        << "COLOR"
        << "1";
    QTest::newRow("repeated section adds keys")
        << QByteArray("[FORM]\r\nCOLOR=1\r\n[FORM]\r\nX=3\r\n") << "FORM"
        << "X"
        << "3";
    QTest::newRow("value and key trimmed") << QByteArray("[FORM]\r\n  COLOR \t=  12 \r\n") << "FORM"
                                           << "COLOR"
                                           << "12";
    QTest::newRow("value holding '='") << QByteArray("[FORM]\r\nNOTE=a=b\r\n") << "FORM"
                                       << "NOTE"
                                       << "a=b";
    // The ';' line is a comment, not a key, so X reads as empty.
    QTest::newRow("comment line") << QByteArray("; about\r\n[FORM]\r\n;X=1\r\n") << "FORM"
                                  << "X"
                                  << "";
    QTest::newRow("UTF-8 mark before the first section")
        << QByteArray("\xEF\xBB\xBF[FORM]\r\nCOLOR=1\r\n") << "FORM"
        << "COLOR"
        << "1";
    QTest::newRow("Windows-1250 value") << QByteArray("[FORM]\r\nNAME=K\xE9k\xDCveg\r\n") << "FORM"
                                        << "NAME" << QStringLiteral("KékÜveg");
}

void TestSkin::parsesOptionText() {
    QFETCH(QByteArray, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const SkinOptions options = parseSkinOptions(text);
    QCOMPARE(options.value(section, key), expected);
    // A section repeated in the text appears only once in sectionOrder.
    QCOMPARE(options.sectionOrder.count(section), 1);
}

void TestSkin::refusesGarbledOptionText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << "holds no [SECTION]";
    QTest::newRow("only comments") << QByteArray("; nothing\r\n\r\n") << "holds no [SECTION]";
    QTest::newRow("binary") << encoded(solid(2, 2, Qt::red), "PNG") << "is not text";
    // "[FORM]\r\n" is 8 bytes and "COLOR=1" 7 more, so the NUL is at offset 15. The explicit
    // length 17 is needed because the literal holds a NUL.
    QTest::newRow("NUL inside a value")
        << QByteArray("[FORM]\r\nCOLOR=1\0\r\n", 17) << "control byte 0x00 at offset 15";
    QTest::newRow("a line of prose") << QByteArray("[FORM]\r\nthis is a skin\r\n")
                                     << "line 2 is neither [SECTION] nor KEY=VALUE";
    QTest::newRow("key before any section")
        << QByteArray("COLOR=1\r\n[FORM]\r\n") << "line 1 has a key before the first [SECTION]";
    QTest::newRow("empty section name") << QByteArray("[ ]\r\n") << "empty section name";
    QTest::newRow("value without key") << QByteArray("[FORM]\r\n=1\r\n") << "without a key";
    // Each cap is passed by exactly one, and the message must name the cap.
    QTest::newRow("more sections than a skin may hold")
        << manySections(SkinOptions::maxSections + 1)
        << QStringLiteral("more than the %1 sections").arg(SkinOptions::maxSections);
    QTest::newRow("more keys than a skin may hold")
        << manyKeys(SkinOptions::maxKeys + 1)
        << QStringLiteral("more than the %1 keys").arg(SkinOptions::maxKeys);
    // The 8 header bytes plus maxTextBytes spaces make the text 8 bytes longer than the cap.
    QTest::newRow("larger than an option text may be")
        << QByteArray("[FORM]\r\n") + QByteArray(SkinOptions::maxTextBytes, ' ')
        << QStringLiteral("more than the %1 bytes").arg(SkinOptions::maxTextBytes);
}

void TestSkin::refusesGarbledOptionText() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    try {
        parseSkinOptions(text);
        QFAIL("garbled text accepted");
    } catch (const SkinLoadError& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

void TestSkin::inheritsFromParentClass_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("own value") << "LEAF"
                               << "fontColor" << QVariant(QColor(0, 0, 0));
    QTest::newRow("from the parent") << "LEAF"
                                     << "color" << QVariant(QColor(0, 0, 255));
    QTest::newRow("from the grandparent") << "LEAF"
                                          << "borderMargin" << QVariant(5);
    QTest::newRow("own empty value clears the inherited one") << "LEAF"
                                                              << "pattern" << QVariant(QString());
    QTest::newRow("parent's own over grandparent's") << "MIDDLE"
                                                     << "states" << QVariant(3);
    QTest::newRow("parent named in lower case") << "MIDDLE"
                                                << "fontColor" << QVariant(QColor(0, 255, 0));
    QTest::newRow("not set anywhere: default") << "LEAF"
                                               << "imagePercent" << QVariant(100);
    QTest::newRow("the parent keeps its own") << "BASE"
                                              << "states" << QVariant(1);
    QTest::newRow("the parent is not changed by the child")
        << "BASE"
        << "color" << QVariant(QColor(255, 0, 0));
}

void TestSkin::inheritsFromParentClass() {
    QFETCH(QString, section);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    // The chain is LEAF to MIDDLE to BASE, with BASE named in lower case. 16711680 decodes to
    // blue, 255 to red and 65280 to green. So LEAF's color comes from MIDDLE, its borderMargin
    // from BASE, and its empty PATTERN overrides BASE's T.png.
    const auto skin = Skin::fromEntries(
        QStringLiteral("Test"),
        withOptions(crlf({"[LEAF]", "PARENTCLASS=MIDDLE", "FONTCOLOR=0", "PATTERN=", "[MIDDLE]",
                          "PARENTCLASS=base", "COLOR=16711680", "STATES=3", "[BASE]", "COLOR=255",
                          "FONTCOLOR=65280", "PATTERN=T.png", "BORDERMARGIN=5"}),
                    {png("T.png", checker())}));
    const SkinSection* s = skin->section(section);
    QVERIFY(s);
    // Maps each column name to the parsed member, so a row can name any of them as a QVariant.
    const QHash<QString, QVariant> fields{
        {"color", s->color},     {"fontColor", s->fontColor},
        {"pattern", s->pattern}, {"borderMargin", s->borderMargin},
        {"states", s->states},   {"imagePercent", s->imagePercent}};
    QVERIFY2(fields.contains(field), qPrintable(field));
    QCOMPARE(fields.value(field), expected);
}

// As many keys and sections as a skin may hold, each section inheriting from a chain as deep as
// allowed: every section must see the whole chain without the chain being copied for each.
void TestSkin::inheritsAcrossManySections() {
    // The chain and the leaves together make exactly maxSections sections.
    const int leaves = SkinOptions::maxSections - Skin::maxParentDepth;
    // From the key budget: 2 keys per leaf (PARENTCLASS, FONTCOLOR) and 1 for the root's COLOR are
    // taken out, the rest is split over the links, and 1 more per link goes to its PARENTCLASS.
    const int keysPerLink = (SkinOptions::maxKeys - 2 * leaves - 1) / Skin::maxParentDepth - 1;
    const auto skin =
        Skin::fromEntries(QStringLiteral("Test"),
                          withOptions(wideInheritance(Skin::maxParentDepth, keysPerLink, leaves)));
    QCOMPARE(skin->sectionNames().size(), SkinOptions::maxSections);
    const int last = leaves - 1;
    const SkinSection* leaf = skin->section(QStringLiteral("L%1").arg(last));
    QVERIFY(leaf);
    // COLOR=255 is red and sits only in the chain's root, so the last leaf reaches it through the
    // full allowed depth.
    QCOMPARE(leaf->color, QColor(255, 0, 0));
    // The leaf's index is decoded as a colour, red in the low byte and green in the next; e.g.
    // index 300 would give (44, 1, 0).
    QCOMPARE(leaf->fontColor, QColor(last & 0xFF, (last >> 8) & 0xFF, 0));
    QCOMPARE(skin->section(QStringLiteral("C1"))->color, QColor(255, 0, 0));
}

void TestSkin::looksSectionsUpByExactName() {
    const auto skin = Skin::fromEntries(
        QStringLiteral("Test"),
        withOptions(crlf({"[GLOBALINFO]", "COLOR=1", "[panel]", "COLOR=2", "[BUTTON_BIG]"})));
    // "[panel]" is stored in upper case, and lookup compares names exactly: lower case or a
    // trailing space finds nothing.
    QVERIFY(skin->section(QStringLiteral("PANEL")));
    QCOMPARE(skin->section(QStringLiteral("PANEL"))->name, QStringLiteral("PANEL"));
    QVERIFY(!skin->section(QStringLiteral("panel")));
    QVERIFY(!skin->section(QStringLiteral("PANEL ")));
    // GLOBALINFO is not returned as a section, and a section absent from the text gives null.
    QVERIFY(!skin->section(QStringLiteral("GLOBALINFO")));
    QVERIFY(!skin->section(QStringLiteral("ICOLINE")));
    // Section names keep the order of the text.
    QCOMPARE(skin->sectionNames(), QStringList({"PANEL", "BUTTON_BIG"}));
}

void TestSkin::decodesWindowsColours_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QColor>("expected");
    // 13223103 is 0xC9C4BF: the low byte 0xBF = 191 is red, 0xC4 = 196 green, 0xC9 = 201 blue.
    QTest::newRow("13223103") << "13223103" << QColor(191, 196, 201);
    QTest::newRow("red in the low byte") << "255" << QColor(255, 0, 0);
    QTest::newRow("green") << "65280" << QColor(0, 255, 0);
    QTest::newRow("blue in the third byte") << "16711680" << QColor(0, 0, 255);
    QTest::newRow("black") << "0" << QColor(0, 0, 0);
    QTest::newRow("white") << "16777215" << QColor(255, 255, 255);
    QTest::newRow("none (0x1FFFFFFF) is unset") << "536870911" << QColor();
    QTest::newRow("system colour is unset") << "-16777201" << QColor();
    QTest::newRow("empty is unset") << "" << QColor();
}

void TestSkin::decodesWindowsColours() {
    QFETCH(QString, value);
    QFETCH(QColor, expected);
    const auto skin = Skin::fromEntries(QStringLiteral("Test"),
                                        withOptions("[S]\r\nCOLOR=" + value.toLatin1() + "\r\n"));
    QCOMPARE(skin->section(QStringLiteral("S"))->color, expected);
}

void TestSkin::readsGlobalInfoAndImages() {
    const auto skin = Skin::fromFolder(QStringLiteral("Mini"), fixtureSkin);
    QCOMPARE(skin->name(), QStringLiteral("Mini"));
    const Skin::GlobalInfo& g = skin->global();
    QCOMPARE(g.version, QStringLiteral("7.40"));
    QCOMPARE(g.color, QColor(190, 195, 203));
    QCOMPARE(g.titleHeight, 22);
    QCOMPARE(g.borderWidth, 4); // not in the file: default
    QCOMPARE(skin->image(g.masterBitmap).size(), QSize(8, 4));
    // Image lookup ignores the letter case of the name.
    QCOMPARE(skin->image(QStringLiteral("master.BMP")).size(), QSize(8, 4));
    const QImage wood = skin->image(QStringLiteral("Wood.jpg"));
    QCOMPARE(wood.size(), QSize(8, 8));
    // JPEG is lossy, so the colour is compared with a tolerance of 6.
    QVERIFY(near(wood.pixelColor(4, 4), QColor(169, 132, 82), 6));
    QVERIFY(skin->image(QStringLiteral("Missing.png")).isNull());
    QCOMPARE(skin->sectionNames(), QStringList({"FORM", "PANEL", "TABLEFT"}));
    const SkinSection* cells = skin->section(QStringLiteral("TABLEFT"));
    QVERIFY(cells);
    QCOMPARE(cells->color, QColor(191, 196, 201));
    QCOMPARE(cells->transparency, 0);
    QCOMPARE(cells->gradientFrom, QColor(255, 255, 255));
    QCOMPARE(cells->gradientTo, QColor(191, 196, 201));
    QCOMPARE(cells->states, 3);
}

void TestSkin::refusesBrokenSkins_data() {
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QString>("message");

    const QByteArray form = crlf({"[FORM]", "COLOR=1"});
    QTest::newRow("no Options.dat")
        << Entries{png("Master.bmp", solid(1, 1, Qt::red))} << "Skin \"Test\" has no Options.dat";
    // Options.dat is found whatever its letter case.
    QTest::newRow("garbled Options.dat")
        << Entries{{"OPTIONS.DAT", encoded(solid(4, 4, Qt::red), "PNG")}} << "is not text";
    // Two names that differ only in case count as the same entry; the message gives the name in
    // lower case.
    QTest::newRow("two Options.dat") << Entries{{"Options.dat", form}, {"options.dat", form}}
                                     << "two entries named \"options.dat\"";
    QTest::newRow("key names a missing image")
        << withOptions(crlf({"[FORM]", "BORDERSMASK=Frame.png"}))
        << "section [FORM]: BORDERSMASK names the image \"Frame.png\", which the skin does not "
           "hold";
    QTest::newRow("GLOBALINFO names a missing master image")
        << withOptions(crlf({"[GLOBALINFO]", "MASTERBITMAP=MASTER.BMP"}))
        << "MASTERBITMAP names the image \"MASTER.BMP\"";
    QTest::newRow("key names an entry that is no image")
        << withOptions(crlf({"[FORM]", "PATTERN=notes.txt"}), {{"notes.txt", "hello"}})
        << "names \"notes.txt\", which is not a BMP, PNG or JPEG image";
    QTest::newRow("image that does not decode") << withOptions(form, {{"Broken.png", "not a png"}})
                                                << "image \"Broken.png\" does not decode as PNG";
    QTest::newRow("PNG bytes named .bmp")
        << withOptions(form, {{"Master.bmp", encoded(solid(2, 2, Qt::red), "PNG")}})
        << "image \"Master.bmp\" does not decode as BMP";
    // The header alone is enough to refuse: no pixel data follows it.
    QTest::newRow("image header claiming 5000x5000")
        << withOptions(form, {{"Huge.bmp", hugeBmpHeader()}})
        << "image \"Huge.bmp\" is 5000×5000 pixels";
    // Each image declares 4096 × 2304 = 9437184 pixels and both are tiny on disk; only their sum
    // is named in the message.
    QTest::newRow("images together past what a skin may decode")
        << withOptions(form, {{"A.png", monoPng(4096, 2304)}, {"B.png", monoPng(4096, 2304)}})
        << QStringLiteral("images together have more than the %1 pixels").arg(Skin::maxSkinPixels);
    QTest::newRow("parent that does not exist")
        << withOptions(crlf({"[FORM]", "PARENTCLASS=NOPE"}))
        << "section [FORM]: PARENTCLASS names [NOPE], which the skin does not have";
    QTest::newRow("parent cycle") << withOptions(
                                         crlf({"[A]", "PARENTCLASS=B", "[B]", "PARENTCLASS=A"}))
                                  << "PARENTCLASS loops (A -> B -> A)";
    QTest::newRow("section its own parent")
        << withOptions(crlf({"[A]", "PARENTCLASS=a"})) << "PARENTCLASS loops (A -> A)";
    // S0 to S40 form 40 PARENTCLASS links across 41 sections.
    QByteArray chain;
    for (int i = 0; i < 40; ++i)
        chain += QStringLiteral("[S%1]\r\nPARENTCLASS=S%2\r\n").arg(i).arg(i + 1).toLatin1();
    chain += "[S40]\r\n";
    QTest::newRow("chain deeper than 32") << withOptions(chain) << "chain is deeper than 32";
    QTest::newRow("colour that is no number")
        << withOptions(crlf({"[FORM]", "COLOR=clBtnFace"}))
        << "section [FORM]: COLOR \"clBtnFace\" is not a decimal colour value";
    QTest::newRow("gradient with a third colour")
        << withOptions(crlf({"[FORM]", "GRADIENTDATA=1;2;3"})) << "GRADIENTDATA \"1;2;3\"";
    QTest::newRow("gradient with one colour")
        << withOptions(crlf({"[FORM]", "GRADIENTDATA=255"})) << "GRADIENTDATA \"255\"";
    QTest::newRow("percent that is no number")
        << withOptions(crlf({"[FORM]", "TRANSPARENCY=full"})) << "TRANSPARENCY \"full\"";
}

namespace {
// A small progressive JPEG, and the same with its last scan repeated: a decoder goes through the
// whole image once for every scan.
QByteArray progressiveJpeg(int extraScans) {
    // A progressive 32×32 JPEG is written, then the bytes from its last scan header (FF DA) up to
    // the end marker (FF D9) are copied. extraScans copies of them go in before the end marker. An
    // encoder failure gives an empty array.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(solid(32, 32, QColor(169, 132, 82))))
        return {};
    const qsizetype lastScan = bytes.lastIndexOf("\xFF\xDA");
    const qsizetype end = bytes.lastIndexOf("\xFF\xD9");
    const QByteArray scan = bytes.mid(lastScan, end - lastScan);
    return bytes.left(end) + scan.repeated(extraScans) + bytes.mid(end);
}
} // namespace

void TestSkin::jpegScansAreBoundedBeforeDecoding_data() {
    QTest::addColumn<int>("extraScans");
    QTest::addColumn<QString>("message"); // empty: loads
    QTest::newRow("progressive as written") << 0 << QString();
    // 150 and 20000 both pass the cap of 100; with 20000 a decoder would go through the image
    // 20000 times, which counting the markers first avoids.
    QTest::newRow("last scan repeated 150 times")
        << 150 << "image \"Bg.jpg\" has more than the 100 scans";
    QTest::newRow("last scan repeated 20000 times")
        << 20000 << "image \"Bg.jpg\" has more than the 100 scans";
}

void TestSkin::jpegScansAreBoundedBeforeDecoding() {
    QFETCH(int, extraScans);
    QFETCH(QString, message);
    const QByteArray jpeg = progressiveJpeg(extraScans);
    // The count's cap of 100000 is far above any row, so this checks the JPEG really has more
    // scans than the repeats alone, i.e. that it is progressive.
    QVERIFY(jpegScanCount(jpeg, 100000) > extraScans + 1); // progressive indeed
    const QString error =
        loadError(withOptions(crlf({"[FORM]", "PATTERN=Bg.jpg"}), {{"Bg.jpg", jpeg}}));
    if (message.isEmpty())
        QCOMPARE(error, QString());
    else
        QVERIFY2(error.contains(message), qPrintable(error.isEmpty() ? "loaded" : error));
}

void TestSkin::jpegScanCountReadsOnlyTheMarkers_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("scans");
    QTest::newRow("not a JPEG") << QByteArray("\x89PNG\r\n") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
    // SOI, SOS with a 2-byte header, data with a stuffed FF 00 and a restart marker, SOS, EOI.
    QTest::newRow("two scans with stuffing and restarts")
        << QByteArray("\xFF\xD8\xFF\xDA\x00\x02\x12\xFF\x00\x34\xFF\xD0\x56"
                      "\xFF\xDA\x00\x02\x78\xFF\xD9",
                      20)
        << 2;
    QTest::newRow("cut inside a segment header") << QByteArray("\xFF\xD8\xFF\xDA\x00", 5) << 0;
    // A segment length running past the end still counts the scan already begun.
    QTest::newRow("a length past the end") << QByteArray("\xFF\xD8\xFF\xDA\xFF\xFF", 6) << 1;
}

void TestSkin::jpegScanCountReadsOnlyTheMarkers() {
    QFETCH(QByteArray, data);
    QFETCH(int, scans);
    QCOMPARE(jpegScanCount(data, 100), scans);
}

void TestSkin::refusesBrokenSkins() {
    QFETCH(Entries, entries);
    QFETCH(QString, message);
    const QString error = loadError(entries);
    QVERIFY2(error.contains(message), qPrintable(error.isEmpty() ? "loaded" : error));
}

void TestSkin::loadsFromFolder_data() {
    QTest::addColumn<QStringList>("files"); // written into a fresh folder; "-" for no folder
    QTest::addColumn<QString>("message");   // empty: loads
    QTest::newRow("Options.dat and images") << QStringList{"Options.dat", "T.png"} << "";
    QTest::newRow("Options.dat in other letter case") << QStringList{"OPTIONS.DAT", "T.png"} << "";
    QTest::newRow("other files are left alone")
        << QStringList{"Options.dat", "T.png", "readme.txt"} << "";
    QTest::newRow("no Options.dat") << QStringList{"T.png"} << "has no Options.dat";
    QTest::newRow("no folder") << QStringList{"-"} << "does not exist";
}

void TestSkin::loadsFromFolder() {
    QFETCH(QStringList, files);
    QFETCH(QString, message);
    // The temporary folder and all it holds are removed when temp goes out of scope.
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QString folder = temp.filePath(QStringLiteral("Fa"));
    if (files == QStringList{"-"}) {
        folder = temp.filePath(QStringLiteral("missing"));
    } else {
        QVERIFY(QDir().mkpath(folder));
        for (const QString& name : std::as_const(files)) {
            QFile f(folder + QLatin1Char('/') + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Images hold the checker, the text file starts with a NUL so it is no text or image,
            // and every other name gets an option text naming "t.PNG". The lowercase t against the
            // file T.png checks that names match regardless of case.
            if (name.endsWith(QLatin1String(".png")))
                f.write(encoded(checker(), "PNG"));
            else if (name.endsWith(QLatin1String(".txt")))
                f.write("\0\1 not an image", 15);
            else
                f.write(crlf({"[PANEL]", "PATTERN=t.PNG"}));
        }
    }
    try {
        const auto skin = Skin::fromFolder(QStringLiteral("Fa"), folder);
        // Reaching here means the skin loaded; a row expecting an error fails.
        QVERIFY2(message.isEmpty(), "loaded, but should have failed");
        QCOMPARE(skin->section(QStringLiteral("PANEL"))->pattern, QStringLiteral("t.PNG"));
        QCOMPARE(skin->image(QStringLiteral("T.png")).size(), QSize(2, 2));
    } catch (const SkinLoadError& e) {
        QVERIFY2(!message.isEmpty() && e.message().contains(message), qPrintable(e.message()));
    }
}

void TestSkin::packedAndFolderSkinsAgree() {
    const auto folder = Skin::fromFolder(QStringLiteral("Mini"), fixtureSkin);
    Entries entries;
    const QDir dir(fixtureSkin);
    // Every file of the fixture folder becomes one entry. The pack built from them must load into
    // the same sections and the same images as the folder.
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        entries.push_back({name, f.readAll()});
    }
    const auto packed = Skin::fromPacked(QStringLiteral("Mini"), writePackedSkin(entries));
    QCOMPARE(packed->sectionNames(), folder->sectionNames());
    QCOMPARE(packed->section(QStringLiteral("FORM"))->pattern,
             folder->section(QStringLiteral("FORM"))->pattern);
    QCOMPARE(packed->image(QStringLiteral("Frame.png")),
             folder->image(QStringLiteral("Frame.png")));
}

void TestSkin::paints_data() {
    QTest::addColumn<QByteArray>("options"); // keys of the section drawn
    QTest::addColumn<SkinState>("state");
    QTest::addColumn<int>("dpr");
    QTest::addColumn<QRect>("rect"); // logical, on a 12×12 logical canvas
    QTest::addColumn<Probes>("probes");
    QTest::addColumn<int>("tolerance");

    // Magenta is in none of the test colours, so untouched pixels are easy to tell apart.
    const QColor bg(255, 0, 255);
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255);
    const QColor black(0, 0, 0), grey(128, 128, 128);
    const QRect all(0, 0, 12, 12);
    const auto N = SkinState::Normal, H = SkinState::Hot, P = SkinState::Pressed;

    // The rectangle covers pixels 2 to 7 on each axis; (1,1) and (8,8) lie just outside.
    QTest::newRow("fill colour shows")
        << QByteArray("COLOR=255") << N << 1 << QRect(2, 2, 6, 6)
        << Probes{{{2, 2}, red}, {{7, 7}, red}, {{1, 1}, bg}, {{8, 8}, bg}} << 0;
    QTest::newRow("TRANSPARENCY 100 leaves the background")
        << QByteArray("COLOR=255\r\nTRANSPARENCY=100") << N << 1 << all
        << Probes{{{0, 0}, bg}, {{6, 6}, bg}} << 0;
    QTest::newRow("TRANSPARENCY 99 fills opaque") << QByteArray("COLOR=255\r\nTRANSPARENCY=99") << N
                                                  << 1 << all << Probes{{{6, 6}, red}} << 0;
    QTest::newRow("hot state uses HOTCOLOR") << QByteArray("COLOR=255\r\nHOTCOLOR=65280") << H << 1
                                             << all << Probes{{{6, 6}, green}} << 0;
    QTest::newRow("pressed state uses HOTCOLOR") << QByteArray("COLOR=255\r\nHOTCOLOR=65280") << P
                                                 << 1 << all << Probes{{{6, 6}, green}} << 0;
    QTest::newRow("normal state keeps COLOR")
        << QByteArray("COLOR=255\r\nHOTCOLOR=65280") << N << 1 << all << Probes{{{6, 6}, red}} << 0;
    QTest::newRow("hot state without HOTCOLOR keeps COLOR")
        << QByteArray("COLOR=255") << H << 1 << all << Probes{{{6, 6}, red}} << 0;
    // GRADIENTDATA is from;to;direction: red to blue, with 0 running top to bottom and 1 left to
    // right in the next row. Tolerance 2 allows for interpolation at the end pixels.
    QTest::newRow("vertical gradient, top to bottom")
        << QByteArray("GRADIENTDATA=255;16711680;0\r\nGRADIENTPERCENT=100") << N << 1 << all
        << Probes{{{0, 0}, red}, {{11, 0}, red}, {{0, 11}, blue}, {{11, 11}, blue}} << 2;
    QTest::newRow("horizontal gradient, left to right")
        << QByteArray("GRADIENTDATA=255;16711680;1\r\nGRADIENTPERCENT=100") << N << 1 << all
        << Probes{{{0, 0}, red}, {{0, 11}, red}, {{11, 0}, blue}, {{11, 11}, blue}} << 2;
    // The rectangle covers x 3 to 7 and y 4 to 9, so the pure end colours must fall on its first
    // and last rows.
    QTest::newRow("gradient spans the rectangle, not the canvas")
        << QByteArray("GRADIENTDATA=255;16711680;0") << N << 1 << QRect(3, 4, 5, 6)
        << Probes{{{3, 4}, red}, {{7, 9}, blue}, {{3, 3}, bg}, {{3, 10}, bg}} << 2;
    // White at 50% over black gives about 128 on each channel.
    QTest::newRow("GRADIENTPERCENT 50 over the fill")
        << QByteArray("COLOR=0\r\nGRADIENTDATA=16777215;16777215;0\r\nGRADIENTPERCENT=50") << N << 1
        << all << Probes{{{6, 6}, grey}} << 2;
    // At ratio 2 the canvas is 24×24 device pixels, and (23,23) is the last one.
    QTest::newRow("gradient at device pixel ratio 2")
        << QByteArray("GRADIENTDATA=255;16711680;0") << N << 2 << all
        << Probes{{{0, 0}, red}, {{23, 23}, blue}} << 4;
    // A checker shifted by one column differs from one tiled from the canvas origin.
    QTest::newRow("pattern tiled from the rectangle's corner")
        << QByteArray("COLOR=16711680\r\nPATTERN=Checker.png") << N << 1 << QRect(1, 0, 10, 10)
        << Probes{{{1, 0}, black},  {{2, 0}, white}, {{1, 1}, white}, {{2, 1}, black},
                  {{10, 9}, black}, {{0, 0}, bg},    {{11, 0}, bg}}
        << 0;
    QTest::newRow("IMAGEPERCENT 50 over the fill")
        << QByteArray("COLOR=0\r\nPATTERN=White.png\r\nIMAGEPERCENT=50") << N << 1 << all
        << Probes{{{6, 6}, grey}} << 2;
    QTest::newRow("hot state uses HOTPATTERN")
        << QByteArray("PATTERN=Checker.png\r\nHOTPATTERN=White.png") << H << 1 << all
        << Probes{{{0, 0}, white}} << 0;
    // Each pattern pixel covers 2×2 device pixels, and tolerance 0 means no smoothing between
    // them.
    QTest::newRow("pattern crisp at device pixel ratio 2")
        << QByteArray("PATTERN=Checker.png") << N << 2 << all
        << Probes{{{0, 0}, black},
                  {{1, 1}, black},
                  {{2, 0}, white},
                  {{3, 1}, white},
                  {{2, 2}, black}}
        << 0;
    // The white corner marker sits at (0,0), so the border is probed at (1,0). The centre from 3
    // to 8 shows the white fill, and (2,2) is still border.
    QTest::newRow("border: normal state, centre left to the fill")
        << QByteArray("COLOR=16777215\r\nBORDERSMASK=Frame.png\r\nSTATES=3") << N << 1 << all
        << Probes{{{1, 0}, red}, {{11, 11}, red}, {{6, 0}, red},  {{0, 6}, red},
                  {{2, 2}, red}, {{3, 3}, white}, {{6, 6}, white}}
        << 0;
    // No COLOR is set, so the black centre of the frame is left out and the background shows.
    QTest::newRow("border: hot state from the second column")
        << QByteArray("BORDERSMASK=Frame.png\r\nSTATES=3") << H << 1 << all
        << Probes{{{1, 0}, green}, {{11, 11}, green}, {{6, 6}, bg}} << 0;
    QTest::newRow("border: pressed state from the third column")
        << QByteArray("BORDERSMASK=Frame.png\r\nSTATES=3") << P << 1 << all
        << Probes{{{1, 0}, blue}, {{11, 11}, blue}} << 0;
    QTest::newRow("border with one state serves every state")
        << QByteArray("BORDERSMASK=Frame.png\r\nSTATES=1\r\nBORDERMARGIN=3") << P << 1 << all
        << Probes{{{1, 0}, red}} << 0;
    // At ratio 2 the corner marker covers device pixels 0 and 1. The 3 px border is 6 device
    // pixels, so (5,5) is border and (6,6) centre, and at the far side 18 to 23 is border and
    // (17,17) centre.
    QTest::newRow("border corner crisp and as thick at device pixel ratio 2")
        << QByteArray("COLOR=16777215\r\nBORDERSMASK=Frame.png\r\nSTATES=3") << N << 2 << all
        << Probes{{{0, 0}, white}, {{1, 1}, white}, {{2, 0}, red},
                  {{0, 2}, red},   {{5, 5}, red},   {{6, 6}, white},
                  {{23, 23}, red}, {{18, 18}, red}, {{17, 17}, white}}
        << 0;
    // A 2×2 rectangle is smaller than two 3 px corners, so the corners shrink to fit and nothing
    // is drawn outside it.
    QTest::newRow("border corners shrink into a tiny rectangle")
        << QByteArray("BORDERSMASK=Frame.png\r\nSTATES=3") << N << 1 << QRect(4, 4, 2, 2)
        << Probes{{{5, 5}, red}, {{6, 6}, bg}, {{3, 3}, bg}} << 0;
    // The white pattern hides the fill and gradient in the centre, and the border is drawn last,
    // over the pattern.
    QTest::newRow("order: fill, gradient, pattern, border")
        << QByteArray("COLOR=255\r\nGRADIENTDATA=65280;65280;0\r\nPATTERN=White.png\r\n"
                      "BORDERSMASK=Frame.png\r\nSTATES=3")
        << N << 1 << all << Probes{{{6, 6}, white}, {{1, 0}, red}} << 0;
}

void TestSkin::paints() {
    QFETCH(QByteArray, options);
    QFETCH(SkinState, state);
    QFETCH(int, dpr);
    QFETCH(QRect, rect);
    QFETCH(Probes, probes);
    QFETCH(int, tolerance);

    const auto skin = Skin::fromEntries(
        QStringLiteral("Test"),
        withOptions("[S]\r\n" + options + "\r\n",
                    {png("Checker.png", checker()), png("White.png", solid(1, 1, Qt::white)),
                     png("Frame.png", frame())}));
    // 12 * dpr device pixels with the ratio set, so the painter works on a 12×12 logical canvas.
    QImage canvas(12 * dpr, 12 * dpr, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(dpr);
    canvas.fill(QColor(255, 0, 255));
    {
        QPainter painter(&canvas);
        paintSkinSection(painter, rect, *skin, *skin->section(QStringLiteral("S")), state);
    }
    // Probes are in device pixels; pixelColor does not scale them by the ratio.
    for (const auto& [pixel, expected] : probes) {
        const QColor actual = canvas.pixelColor(pixel);
        QVERIFY2(near(actual, expected, tolerance),
                 qPrintable(QStringLiteral("device pixel (%1,%2) is %3, expected %4")
                                .arg(pixel.x())
                                .arg(pixel.y())
                                .arg(describe(actual), describe(expected))));
    }
}

void TestSkin::leavesPainterStateAlone() {
    const auto skin =
        Skin::fromEntries(QStringLiteral("Test"),
                          withOptions(crlf({"[S]", "GRADIENTDATA=0;255;0", "GRADIENTPERCENT=30",
                                            "PATTERN=White.png", "IMAGEPERCENT=40"}),
                                      {png("White.png", solid(1, 1, Qt::white))}));
    QImage canvas(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    // Set before painting: the section's partial gradient and image percentages must not leave a
    // changed opacity or smooth scaling switched on.
    painter.setOpacity(0.75);
    paintSkinSection(painter, canvas.rect(), *skin, *skin->section(QStringLiteral("S")));
    QCOMPARE(painter.opacity(), 0.75);
    QVERIFY(!painter.testRenderHint(QPainter::SmoothPixmapTransform));
}

QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
