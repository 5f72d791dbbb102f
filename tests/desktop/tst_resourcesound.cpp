/*
 * Checks the sound embedded in the program's resources and the code that reads and plays it.
 * findResourceSound must return the stored bytes in place, match the name in any letter case, and
 * throw a KvaltorError naming a missing sound. PlayResourceSound must report a missing sound
 * through the error box and return at once when no sound server answers. readPcmWave is fed RIFF
 * images built by the helpers below and must accept only 8- or 16-bit PCM with a data chunk after
 * the format chunk, with the samples left as a view into the image.
 */
#include "Resources.h"
#include "desktop/PcmWave.h"
#include "desktop/ResourceSound.h"
#include "platform/AppTitle.h"
#include "platform/ErrorBox.h"
#include "support/ErrorBoxRecorder.h"

#include <QElapsedTimer>
#include <QResource>
#include <QtEndian>
#include <QtTest>

namespace {
// A 44-byte header followed by 47704 bytes of samples.
constexpr qsizetype soundLength = 47748;
// How long the sound plays: a call that waited for it would take at least this long.
constexpr qint64 soundMilliseconds = 23852 * 1000 / 22050;

QByteArray le16(quint16 value) {
    QByteArray out(2, '\0');
    qToLittleEndian(value, out.data());
    return out;
}
QByteArray le32(quint32 value) {
    QByteArray out(4, '\0');
    qToLittleEndian(value, out.data());
    return out;
}
// The declared size can differ from the body, so tests can build chunks that claim more bytes than
// the image holds.
QByteArray chunk(const QByteArray& id, const QByteArray& body, quint32 declaredSize) {
    return id + le32(declaredSize) + body;
}
QByteArray chunk(const QByteArray& id, const QByteArray& body) {
    return chunk(id, body, quint32(body.size()));
}
QByteArray format(quint16 tag, quint16 channels, quint32 rate, quint16 bits) {
    // Bytes per sample frame: mono 16-bit gives 2, so the byte rate written next is 22050 * 2 =
    // 44100.
    const quint16 align = channels * bits / 8;
    return chunk("fmt ", le16(tag) + le16(channels) + le32(rate) + le32(rate * align) +
                             le16(align) + le16(bits));
}
QByteArray riff(const QByteArray& chunks, const QByteArray& form = "WAVE") {
    // The RIFF size counts the 4-byte form type and the chunks, but not the 8 bytes of the RIFF id
    // and the size itself.
    return "RIFF" + le32(quint32(chunks.size() + 4)) + form + chunks;
}
} // namespace

class TestResourceSound final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        initKvaltorResources();
        // No sound server for this test: the player has to cope without one.
        qputenv("PULSE_SERVER", "unix:/nonexistent/kvaltor-no-sound-server");
    }

    void embeddedSoundIsAPlainMonoPcmWave_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("container id") << 0 << QByteArray("RIFF");
        // The container size leaves out its own 8-byte header: 47748 - 8.
        QTest::newRow("container size") << 4 << le32(soundLength - 8);
        QTest::newRow("form type") << 8 << QByteArray("WAVE");
        QTest::newRow("format chunk") << 12 << QByteArray("fmt ");
        QTest::newRow("format size") << 16 << le32(16);
        QTest::newRow("PCM") << 20 << le16(1);
        QTest::newRow("mono") << 22 << le16(1);
        QTest::newRow("sample rate") << 24 << le32(22050);
        QTest::newRow("bytes per second") << 28 << le32(44100);
        QTest::newRow("block alignment") << 32 << le16(2);
        QTest::newRow("bits per sample") << 34 << le16(16);
        QTest::newRow("data chunk") << 36 << QByteArray("data");
        QTest::newRow("data size") << 40 << le32(47704);
    }
    void embeddedSoundIsAPlainMonoPcmWave() {
        QFETCH(int, offset);
        QFETCH(QByteArray, expected);
        const QByteArrayView sound = findResourceSound(QStringLiteral("VAKEGER"));
        QCOMPARE(sound.size(), soundLength);
        // Each row compares only the bytes at its own offset, so a failure names the field that is
        // wrong.
        QCOMPARE(sound.sliced(offset, expected.size()).toByteArray(), expected);
    }

    // The player reads the bytes while the sound plays: they have to be the executable's own,
    // not a copy that an unpacking step made and may free.
    void embeddedSoundIsPlayedFromTheImage() {
        const QResource resource(QStringLiteral(":/sounds/VAKEGER"));
        // An uncompressed resource's data() is the stored bytes themselves, so equal pointers show
        // that the player reads the image, not a copy.
        QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
        QCOMPARE(findResourceSound(QStringLiteral("Vakeger")).data(),
                 reinterpret_cast<const char*>(resource.data()));
    }

    void nameMatchesInAnyCase_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("as the form asks") << QStringLiteral("Vakeger");
        QTest::newRow("as stored") << QStringLiteral("VAKEGER");
        QTest::newRow("lower case") << QStringLiteral("vakeger");
        QTest::newRow("mixed") << QStringLiteral("vAkEgEr");
    }
    void nameMatchesInAnyCase() {
        QFETCH(QString, name);
        QCOMPARE(findResourceSound(name).size(), soundLength);
    }

    void missingSoundNamesItself_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("sound left out")
            << QStringLiteral(":/nosounds") << QStringLiteral("Vakeger");
        QTest::newRow("other name") << embeddedSoundFolder() << QStringLiteral("Csengo");
        QTest::newRow("name cut short") << embeddedSoundFolder() << QStringLiteral("Vakege");
        QTest::newRow("name with extension")
            << embeddedSoundFolder() << QStringLiteral("Vakeger.wav");
        // Every row expects the message to carry the name exactly as asked, even when that name is
        // empty.
        QTest::newRow("empty name") << embeddedSoundFolder() << QString();
    }
    void missingSoundNamesItself() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        try {
            findResourceSound(name, folder);
            QFAIL("no error for a missing sound");
        } catch (const KvaltorError& error) {
            // The message has no full stop here; the error box adds one.
            QCOMPARE(error.message(), QStringLiteral("Resource %1 not found").arg(name));
        }
    }

    // Raised from a handler, the error reaches the error box with a full stop and the
    // program's title, and the handler's caller goes on.
    void missingSoundReachesTheErrorBox() {
        const ErrorBoxRecorder errorBoxes;
        // guarded returns false when the call it runs threw.
        const bool finished =
            ErrorBox::guarded([] { PlayResourceSound(QStringLiteral("Csengo")); });
        QVERIFY(!finished);
        QCOMPARE(errorBoxes.boxes.size(), std::size_t(1));
        QCOMPARE(errorBoxes.boxes[0].text, QStringLiteral("Resource Csengo not found."));
        QCOMPARE(errorBoxes.boxes[0].caption, applicationTitle());
    }

    // No server here (see initTestCase): each call returns long before the sound would have
    // ended, throws nothing, and a later call after the failed connection is as harmless.
    void playingWithoutServerIsSilent() {
        for (int call = 0; call < 3; ++call) {
            QElapsedTimer timer;
            timer.start();
            PlayResourceSound(QStringLiteral("Vakeger"));
            // The limit is the sound's length, so a call that waited for the whole sound fails
            // this check.
            QVERIFY2(timer.elapsed() < soundMilliseconds, "the call waited for the sound");
            // The pause lets queued events from the failed attempt run before the next call.
            QTest::qWait(100);
        }
    }

    void readsPcmWave_data() {
        const QByteArray samples("\x01\x00\x02\x00\x03\x00", 6);
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QByteArray>("expectedSamples");
        const QByteArray mono = format(1, 1, 22050, 16);
        QTest::newRow("plain") << riff(mono + chunk("data", samples)) << true << 1 << 22050 << 16
                               << samples;
        // The 3-byte LIST body is odd, so a pad byte follows it, as RIFF requires; the reader must
        // skip 4 bytes to reach the data chunk.
        QTest::newRow("odd chunk before data, padded")
            << riff(mono + chunk("LIST", "abc") + '\0' + chunk("data", samples)) << true << 1
            << 22050 << 16 << samples;
        QTest::newRow("stereo 8-bit") << riff(format(1, 2, 8000, 8) + chunk("data", "abcd")) << true
                                      << 2 << 8000 << 8 << QByteArray("abcd");
        // The data chunk claims 1000 bytes but holds 7; the reader keeps the 6 that make up whole
        // 2-byte samples.
        QTest::newRow("data runs past the end: cut to whole samples")
            << riff(mono + chunk("data", samples + 'x', 1000)) << true << 1 << 22050 << 16
            << samples;
        // Format tag 3 marks float samples, which are refused, as are 24-bit samples in the next
        // row.
        QTest::newRow("float samples") << riff(format(3, 1, 22050, 32) + chunk("data", samples))
                                       << false << 0 << 0 << 0 << QByteArray();
        QTest::newRow("24-bit") << riff(format(1, 1, 22050, 24) + chunk("data", samples)) << false
                                << 0 << 0 << 0 << QByteArray();
        QTest::newRow("data before format")
            << riff(chunk("data", samples) + mono) << false << 0 << 0 << 0 << QByteArray();
        QTest::newRow("no data") << riff(mono) << false << 0 << 0 << 0 << QByteArray();
        QTest::newRow("not WAVE") << riff(mono + chunk("data", samples), "AVI ") << false << 0 << 0
                                  << 0 << QByteArray();
        QTest::newRow("cut in the header")
            << QByteArray("RIFF\x10\0\0\0WA", 10) << false << 0 << 0 << 0 << QByteArray();
        // The format chunk claims 16 bytes but holds only 4.
        QTest::newRow("format cut short")
            << riff(chunk("fmt ", le16(1) + le16(1), 16)) << false << 0 << 0 << 0 << QByteArray();
        QTest::newRow("empty") << QByteArray() << false << 0 << 0 << 0 << QByteArray();
    }
    void readsPcmWave() {
        QFETCH(QByteArray, image);
        QFETCH(bool, readable);
        const std::optional<PcmWave> wave = readPcmWave(image);
        QCOMPARE(wave.has_value(), readable);
        if (!wave)
            return;
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(int, bits);
        QFETCH(QByteArray, expectedSamples);
        QCOMPARE(wave->channels, channels);
        QCOMPARE(wave->sampleRate, rate);
        QCOMPARE(wave->bitsPerSample, bits);
        QCOMPARE(wave->samples.toByteArray(), expectedSamples);
        // The samples are a view into the image, never a copy.
        QVERIFY(wave->samples.data() >= image.constData() &&
                wave->samples.data() + wave->samples.size() <= image.constData() + image.size());
    }
};

QTEST_MAIN(TestResourceSound)
#include "tst_resourcesound.moc"
