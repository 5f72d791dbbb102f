/*
 * Tests the packed-skin format from both ends. Entries written by writePackedSkin must come back
 * unchanged from readPackedSkin. The writer's bytes must equal a layout assembled by hand. The
 * reader must accept streams of any zlib level and throw SkinLoadError with a telling message for
 * each malformed archive. The helpers build the format field by field: four magic bytes and a
 * little-endian entry count, then per entry a name length, the name, the declared unpacked size
 * and a zlib stream. Since every field is written separately, a test can make any one of them
 * wrong while the rest stay valid.
 */
#include "appearance/skin/PackedSkin.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>
#include <zlib.h>

using Entries = std::vector<PackedEntry>;
// Lets Entries serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Entries)

namespace {

// Writes the four bytes of v low byte first on any host; e.g. 1 gives 01 00 00 00 and -1 gives FF
// FF FF FF, which the tests use for negative counts and lengths.
QByteArray le32(qint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}

// compressBound gives the worst-case output size, so compress2 cannot run out of room; the buffer
// is then cut to the byte count compress2 wrote back into size. The result is a whole zlib stream
// with header and checksum.
QByteArray zlibStream(const QByteArray& data, int level = Z_BEST_COMPRESSION) {
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()),
                  level) != Z_OK)
        qFatal("compress2 failed");
    out.resize(qsizetype(size));
    return out;
}

// A stream that inflate() can only continue with a preset dictionary.
QByteArray streamNeedingDictionary(const QByteArray& data) {
    // Zero-initialising the stream leaves zalloc, zfree and opaque null, so zlib uses its own
    // allocator.
    z_stream zs{};
    deflateInit(&zs, Z_BEST_COMPRESSION);
    const QByteArray dictionary("dictionary");
    // A dictionary set before any input makes deflate flag the stream header as needing a preset
    // dictionary.
    deflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(dictionary.constData()),
                         uInt(dictionary.size()));
    // A single deflate call with Z_FINISH fills this buffer; the only input passed here is a short
    // option text, whose stream fits.
    QByteArray out(256, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    // total_out counts the bytes deflate produced, so the buffer is trimmed to exactly the stream.
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

// The count is written as given, so negative and oversized counts can be tested.
QByteArray header(qint32 count) {
    return QByteArray("ASzf") + le32(count);
}

// The declared size is separate from the stream so a test can make the two disagree.
QByteArray rawEntry(const QByteArray& name, qint32 declaredSize, const QByteArray& stream) {
    return le32(qint32(name.size())) + name + le32(declaredSize) + stream;
}

// A well-formed entry: the declared size is the real length of the data.
QByteArray entry(const QByteArray& name, const QByteArray& data) {
    return rawEntry(name, qint32(data.size()), zlibStream(data));
}

// The fixed seed 42 gives the same bytes on every run, so failures repeat; bounded(256) gives each
// byte a value from 0 to 255.
QByteArray randomBytes(qsizetype size) {
    QRandomGenerator rng(42);
    QByteArray b(size, '\0');
    for (char& c : b)
        c = char(rng.bounded(256));
    return b;
}

} // namespace

class TestPackedSkin final : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void readsStreamsOfAnyLevel_data();
    void readsStreamsOfAnyLevel();
    void writerLaysOutTheFormat();
    void refusesBadInput_data();
    void refusesBadInput();
};

void TestPackedSkin::roundTrip_data() {
    QTest::addColumn<Entries>("entries");
    // Only the header with a count of 0 is written; reading must give an empty list, not an error.
    QTest::newRow("no entries") << Entries{};
    QTest::newRow("one entry") << Entries{{"Options.dat", "[GLOBALINFO]\r\nVERSION=7.40\r\n"}};
    // The second and third entry only read right if each stream's end is found exactly.
    QTest::newRow("several entries, one empty") << Entries{{"Options.dat", "[FORM]\r\nCOLOR=1\r\n"},
                                                           {"Empty.bmp", ""},
                                                           {"Master.bmp", QByteArray(5000, 'x')},
                                                           {"Xb.png", randomBytes(300)}};
    QTest::newRow("name with Central European letters")
        << Entries{{QStringLiteral("KékÜveg ő.bmp"), "data"}};
    // Random data does not shrink under deflate, so the stream ends up no shorter than the 307200
    // input bytes.
    QTest::newRow("incompressible 300 KiB") << Entries{{"Noise.bmp", randomBytes(300 * 1024)}};
}

void TestPackedSkin::roundTrip() {
    QFETCH(Entries, entries);
    // Reader and writer are checked as a pair: whatever the writer lays out, the reader must take
    // apart into the same names and bytes in the same order.
    const Entries read = readPackedSkin(writePackedSkin(entries));
    QCOMPARE(read.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        QCOMPARE(read[i].name, entries[i].name);
        QCOMPARE(read[i].data, entries[i].data);
    }
}

void TestPackedSkin::readsStreamsOfAnyLevel_data() {
    QTest::addColumn<int>("level");
    QTest::newRow("stored (level 0)") << 0;
    QTest::newRow("fastest (level 1)") << 1;
    QTest::newRow("default") << int(Z_DEFAULT_COMPRESSION);
}

void TestPackedSkin::readsStreamsOfAnyLevel() {
    QFETCH(int, level);
    // A stored deflate block holds at most 65535 bytes, so at level 0 these 70000 bytes need at
    // least two blocks.
    const QByteArray first = randomBytes(70000); // more than one stored block
    const QByteArray second("[FORM]\r\n");
    // Built by hand rather than with writePackedSkin so that each stream uses the row's level.
    const QByteArray packed =
        header(2) + rawEntry("a.bmp", qint32(first.size()), zlibStream(first, level)) +
        rawEntry("Options.dat", qint32(second.size()), zlibStream(second, level));
    const Entries read = readPackedSkin(packed);
    QCOMPARE(read.size(), size_t(2));
    QCOMPARE(read[0].data, first);
    QCOMPARE(read[1].name, QStringLiteral("Options.dat"));
    QCOMPARE(read[1].data, second);
}

void TestPackedSkin::writerLaysOutTheFormat() {
    // The writer is expected to emit exactly the stream compress2 gives at best compression; any
    // other level or framing fails this byte-for-byte comparison.
    const QByteArray packed = writePackedSkin({{"Options.dat", "[A]"}, {"b.png", "xyz"}});
    const QByteArray expected = header(2) + rawEntry("Options.dat", 3, zlibStream("[A]")) +
                                rawEntry("b.png", 3, zlibStream("xyz"));
    QCOMPARE(packed, expected);
}

void TestPackedSkin::refusesBadInput_data() {
    QTest::addColumn<QByteArray>("packed");
    QTest::addColumn<QString>("message"); // the whole message, or a part of it
    // True compares the whole message; false only looks for message inside it.
    QTest::addColumn<bool>("exact");

    // Every input that does not start with the magic gets this one message, compared in full.
    const QString notPacked = QStringLiteral("Loaded data is not a packed AlphaSkin file");
    const QByteArray options("[FORM]\r\nCOLOR=255\r\n");
    const QByteArray stream = zlibStream(options);
    const qint32 size = qint32(options.size());

    QTest::newRow("empty data") << QByteArray() << notPacked << true;
    QTest::newRow("wrong magic") << QByteArray("ASzg") + le32(0) << notPacked << true;
    QTest::newRow("a PNG file") << QByteArray("\x89PNG\r\n\x1a\n", 8) << notPacked << true;
    // Six bytes: the magic and only two of the four bytes of the count.
    QTest::newRow("truncated header") << QByteArray("ASzf\x01\x00", 6) << "no entry count" << false;
    QTest::newRow("negative count") << header(-1) << "negative entry count" << false;
    QTest::newRow("absurd count") << header(1025) << "more than the 1024 allowed" << false;
    // 0x7fffffff is the largest qint32; the count must be refused before anything is sized from
    // it.
    QTest::newRow("count near 2^31") << header(0x7fffffff) << "more than the 1024 allowed" << false;
    // The count says 2 but only one entry follows, so the reader runs out at the second entry's
    // name length.
    QTest::newRow("fewer entries than counted")
        << header(2) + entry("Options.dat", options) << "entry 2: the data ends before its name"
        << false;
    QTest::newRow("negative name length") << header(1) + le32(-5) << "name length -5" << false;
    // All 257 name bytes are really present, so only the length check can refuse this entry.
    QTest::newRow("name length above the cap")
        << header(1) + le32(257) + QByteArray(257, 'a') << "name length 257" << false;
    // A name length of 10 with only three bytes left.
    QTest::newRow("name past the end of the data") << header(1) + le32(10) + "abc"
                                                   << "runs past the end of the data" << false;
    // The name "a" is complete, but only two of the four size bytes follow it.
    QTest::newRow("no unpacked size") << header(1) + le32(1) + "a" + QByteArray(2, '\0')
                                      << "ends before its unpacked size" << false;
    QTest::newRow("negative unpacked size")
        << header(1) + rawEntry("a.bmp", -1, stream) << "negative unpacked size" << false;
    // The stream after the size is garbage: had the reader allocated and inflated first, the
    // message would be about the stream, not the size.
    QTest::newRow("gigabyte declared size")
        << header(1) + rawEntry("a.bmp", 1 << 30, QByteArray(1, '\0'))
        << "above the 33554432 allowed" << false;
    // The size is read, then the data ends where the stream should start.
    QTest::newRow("no stream after the size")
        << header(1) + rawEntry("a.bmp", size, {}) << "ends before its zlib stream" << false;
    QTest::newRow("not a zlib stream")
        << header(1) + rawEntry("a.bmp", size, "this is not zlib data at all")
        << "damaged zlib stream" << false;
    // The last four bytes of a zlib stream are its Adler-32 checksum; XOR with 0x55 always changes
    // the last byte, so the data inflates but the check at the end fails.
    QByteArray badChecksum = stream;
    badChecksum[badChecksum.size() - 1] = char(badChecksum.back() ^ 0x55);
    QTest::newRow("damaged checksum")
        << header(1) + rawEntry("a.bmp", size, badChecksum) << "damaged zlib stream" << false;
    // Half the stream: the data ends before inflate reaches the stream's end.
    QTest::newRow("stream cut short")
        << header(1) + rawEntry("a.bmp", size, stream.left(stream.size() / 2))
        << "ends inside its zlib stream" << false;
    QTest::newRow("inflates to more than declared")
        << header(1) + rawEntry("a.bmp", size - 1, stream) << "more than the declared" << false;
    // A declared size of zero is still checked: one inflated byte is one too many.
    QTest::newRow("declared empty, inflates to one byte")
        << header(1) + rawEntry("a.bmp", 0, zlibStream("x")) << "more than the declared 0" << false;
    QTest::newRow("inflates to less than declared")
        << header(1) + rawEntry("a.bmp", size + 1, stream) << "less than the declared" << false;
    QTest::newRow("stream needs a preset dictionary")
        << header(1) + rawEntry("a.bmp", size, streamNeedingDictionary(options))
        << "preset dictionary" << false;
    // One byte after the last entry; the message gives how many stray bytes there are.
    QTest::newRow("bytes after the last entry") << header(1) + entry("Options.dat", options) + "x"
                                                << "1 stray bytes" << false;

    // Two entries at the cap for one entry fill the cap for all; one byte more is refused
    // before the third entry is allocated.
    const QByteArray big(32 * 1024 * 1024, '\0');
    // The same stream serves both big entries. 2 × 33554432 bytes is 67108864, exactly 64 MiB, so
    // the third entry's single byte passes the total.
    const QByteArray bigStream = zlibStream(big);
    QTest::newRow("all entries above 64 MiB")
        << header(3) + rawEntry("a.bmp", qint32(big.size()), bigStream) +
               rawEntry("b.bmp", qint32(big.size()), bigStream) +
               rawEntry("c.bmp", 1, QByteArray(1, '\0'))
        << "entry 3 (\"c.bmp\"): the entries together unpack to more than" << false;
}

void TestPackedSkin::refusesBadInput() {
    QFETCH(QByteArray, packed);
    QFETCH(QString, message);
    QFETCH(bool, exact);
    // readPackedSkin must throw; QFAIL is reached only if it returns.
    try {
        readPackedSkin(packed);
        QFAIL("the bad input was accepted");
    } catch (const SkinLoadError& e) {
        // A partial match prints the whole message on failure, so a changed wording is easy to
        // spot.
        if (exact)
            QCOMPARE(e.message(), message);
        else
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

// QTEST_GUILESS_MAIN creates a QCoreApplication only; nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestPackedSkin)
#include "tst_packedskin.moc"
