#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <thread>
#include <windows.h>

using namespace Qt::StringLiterals;

// A save while another program holds the timetable file open without sharing (an editor, an
// indexer, a virus scanner) or while the file is marked read-only: a short hold is waited out,
// a long one or the mark fails the save with the old file kept and the reason named.
class TestHeldFile final : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

    QByteArray readFile() const {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(u"kvaltor.ini"_s);
        SetFileAttributesW(reinterpret_cast<LPCWSTR>(m_path.utf16()), FILE_ATTRIBUTE_NORMAL);
        QFile::remove(m_path);
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Hetfo]\r\nH1=Matek\r\n");
    }

    void savedOrTold_data() {
        QTest::addColumn<int>("heldMs");     // -1: not held, marked read-only instead
        QTest::addColumn<QString>("reason"); // empty: the save succeeds
        QTest::newRow("held for a moment") << 300 << QString();
        QTest::newRow("held throughout") << 2500 << u"egy másik program megnyitva tartja"_s;
        QTest::newRow("read-only") << -1 << u"a fájl „Csak olvasható” jelölésű"_s;
    }
    void savedOrTold() {
        QFETCH(int, heldMs);
        QFETCH(QString, reason);
        const auto native = reinterpret_cast<LPCWSTR>(m_path.utf16());
        HANDLE held = INVALID_HANDLE_VALUE;
        std::thread release;
        if (heldMs < 0) {
            QVERIFY(SetFileAttributesW(native, FILE_ATTRIBUTE_READONLY));
        } else {
            held = CreateFileW(native, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            QVERIFY(held != INVALID_HANDLE_VALUE);
            release = std::thread([held, heldMs] {
                std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
                CloseHandle(held);
            });
        }
        QString message;
        try {
            TIniFile file(m_path);
            file.WriteString(u"Hetfo"_s, u"H1"_s, u"Fizika"_s);
            file.UpdateFile();
        } catch (const EIniFileException& error) {
            message = error.message();
        }
        if (release.joinable())
            release.join();
        SetFileAttributesW(native, FILE_ATTRIBUTE_NORMAL);
        if (reason.isEmpty()) {
            QCOMPARE(message, QString());
            QCOMPARE(readFile(), QByteArray("[Hetfo]\r\nH1=Fizika\r\n"));
        } else {
            QCOMPARE(message,
                     u"Nem sikerült írni: %1: %2"_s.arg(QDir::toNativeSeparators(m_path), reason));
            QCOMPARE(readFile(), QByteArray("[Hetfo]\r\nH1=Matek\r\n"));
        }
    }
};

QTEST_GUILESS_MAIN(TestHeldFile)
#include "tst_heldfile.moc"
