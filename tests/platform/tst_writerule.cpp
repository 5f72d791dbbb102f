/*
 * Tests the write rule (writeFileAtomically), plus writeTarget, FileReplacement::systemReason,
 * writeFailure and makeFolders. The main table puts one kind of entry at a path under a fresh home
 * folder and a sticky shared folder. It then runs the write in a forked child, which becomes the
 * chosen user and may set a file size limit, and passes success and the error text back through a
 * pipe. Each row's expected error text is compared word for word. Afterwards the test checks the
 * entry's type, the bytes of the file a planted link aims at, and that no ".kvaltor-*" temporary
 * file is left. init and cleanup rebuild the folders for every row, and the main table's rows skip
 * unless run as root.
 */
#include "platform/text/AtomicWrite.h"
#include "platform/text/FileReplacement.h"
#include "platform/text/WriteTarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <grp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// The user the program runs as in the "user" rows, and another one who plants links.
constexpr uid_t plainUser = 65534;
// A uid with no account on the machine; it owns the links planted in the shared folder.
constexpr uid_t stranger = 4242;

// Shared by several rows; these exact words show that the program refused the write, not the
// kernel.
const QString refusedStrangersLink = u"egy másik felhasználó hivatkozása; nem írom felül"_s;

// Whole file for comparison; "<missing>" marks a file that cannot be opened.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool makeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// lstat describes a link itself (S_IFLNK), not what it leads to; 0 means nothing is at the path,
// which lets the test compare the type before and after a write.
mode_t typeAt(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// What the child reports back: whether the write succeeded and the rule's error text.
struct Outcome {
    bool written = false;
    QString error;
};

// The write, in a child process: as the user given, under a file size limit where one is given,
// so that neither reaches the test itself.
Outcome writeAs(uid_t user, const QString& path, const QByteArray& contents, WriteIntent intent,
                rlim_t sizeLimit) {
    // The parent keeps channel[0], the read end; the child writes to channel[1].
    int channel[2];
    if (::pipe(channel) != 0)
        return {false, u"<no pipe>"_s};
    // The write runs in a child, so setuid and setrlimit, which a dropped process cannot undo,
    // never touch the test process itself.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        bool dropped = true;
        // Supplementary groups and the gid are dropped while still root, because after setuid the
        // process may no longer change them. The uid is also used as the gid, and if any step
        // fails the write is skipped.
        if (user != ::geteuid())
            dropped = ::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0;
        if (sizeLimit != RLIM_INFINITY) {
            const rlimit limit{sizeLimit, sizeLimit};
            // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default;
            // ignoring it makes the write fail with EFBIG instead, so the rule can report it.
            std::signal(SIGXFSZ, SIG_IGN);
            dropped = dropped && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
        QString error = u"<could not become the user>"_s;
        bool written = false;
        if (dropped) {
            error.clear();
            written = writeFileAtomically(path, contents, &error, intent);
        }
        // The answer is one byte, '1' or '0', followed by the error text in UTF-8. _exit skips the
        // exit handlers and Qt teardown the child shares with the parent.
        const QByteArray answer = (written ? "1" : "0") + error.toUtf8();
        const bool sent = ::write(channel[1], answer.constData(), answer.size()) == answer.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray answer;
    char buffer[512];
    // Reads until end of file, which comes once the child has exited; the parent closed its own
    // write end first, or end of file would never arrive.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // An empty answer means the child ended before it could report, for example when killed.
    if (answer.isEmpty())
        return {false, u"<no answer>"_s};
    return {answer[0] == '1', QString::fromUtf8(answer.mid(1))};
}
} // namespace

// The one write rule every file the program writes goes through, tried against what can lie at a
// path, for a new file and for a replacement, as a plain user and as root. The rule is the
// program's own: on this machine the kernel's own check of links in sticky folders may be off
// (fs.protected_symlinks 0), and the refusal's words show that the program refused, not the
// kernel.
class TestWriteRule final : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_home;   // the user's own folder
    QString m_shared; // world-writable and sticky, root's, like /tmp

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        // Opened to 0755 so the plain user in the child can reach home and shared below it.
        QCOMPARE(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
        m_home = m_dir.filePath(u"home"_s);
        m_shared = m_dir.filePath(u"shared"_s);
        QVERIFY(QDir().mkdir(m_home) && QDir().mkdir(m_shared));
        // Sticky and writable by all, owned by root since the test runs as root: the same shape as
        // /tmp.
        QCOMPARE(::chmod(QFile::encodeName(m_shared).constData(), 01777), 0);
    }
    void cleanup() {
        ::chmod(QFile::encodeName(m_dir.filePath(u"read-only"_s)).constData(), 0755);
        QDir(m_home).removeRecursively();
        QDir(m_shared).removeRecursively();
        QDir(m_dir.filePath(u"read-only"_s)).removeRecursively();
    }

    void whatLiesAtThePath_data() {
        QTest::addColumn<QString>("there");
        QTest::addColumn<bool>("asRoot");
        QTest::addColumn<int>("intent");
        QTest::addColumn<QString>("error"); // empty: written
        const int create = int(WriteIntent::Create);
        const int replace = int(WriteIntent::Replace);
        const QString exists = u"már létezik valami ezen a néven"_s;
        // Every row runs twice, as plainUser and as root. The results differ only for "read-only
        // folder", where root ignores the permission bits and the write succeeds.
        for (const bool root : {false, true}) {
            const char* who = root ? "root" : "user";
            // Row names read like "user, regular file, create".
            const auto row = [who, root](const char* there, const char* want, int intent,
                                         const QString& error) {
                QTest::addRow("%s, %s, %s", who, there, want)
                    << QString::fromLatin1(there) << root << intent << error;
            };
            row("nothing", "create", create, {});
            row("nothing", "replace", replace, {});
            // Create refuses anything already at the path, even the user's own link; Replace
            // overwrites a regular file and writes through the user's own link.
            row("regular file", "create", create, exists);
            row("regular file", "replace", replace, {});
            row("own link", "create", create, exists);
            row("own link", "replace", replace, {});
            row("other user's link in a sticky folder", "create", create, refusedStrangersLink);
            row("other user's link in a sticky folder", "replace", replace, refusedStrangersLink);
            // The user's own link in the shared folder leads to the stranger's link; it is still
            // refused.
            row("other user's link behind an own link", "replace", replace, refusedStrangersLink);
            // Here the stranger's link is not the last name but a folder on the way to it; still
            // refused.
            row("other user's link as a folder on the way", "create", create, refusedStrangersLink);
            const QString dangling =
                u"egy sehová sem mutató hivatkozás; nem hozok létre rajta át fájlt"_s;
            // Refused for both intents, so no file is ever made where a dangling link points.
            row("dangling link", "create", create, dangling);
            row("dangling link", "replace", replace, dangling);
            for (const char* want : {"create", "replace"}) {
                const int intent = want == QByteArray("create") ? create : replace;
                row("FIFO", want, intent, u"ez egy csővezeték; nem írom felül"_s);
                row("socket", want, intent, u"ez egy foglalat (socket); nem írom felül"_s);
                row("device", want, intent, u"ez egy eszköz; nem írom felül"_s);
                row("own link to a device", want, intent, u"ez egy eszköz; nem írom felül"_s);
                row("folder", want, intent, u"ez egy mappa; nem írom felül"_s);
                row("read-only folder", want, intent, root ? QString() : u"nincs jogosultság"_s);
                // 64 KiB is written under a 4096-byte limit, both with nothing there and over an
                // existing file.
                row("size limit", want, intent, u"a fájl nagyobb lenne, mint amekkorát írhatok"_s);
            }
            // 300 characters, longer than the name limit of common file systems.
            row("a name too long", "create", create, u"a név túl hosszú"_s);
            // Expected to succeed, landing where the kernel resolves "short/.." and not where the
            // text suggests.
            row("\"..\" after an own link to a folder", "replace", replace, {});
        }
    }
    void whatLiesAtThePath() {
        QFETCH(QString, there);
        QFETCH(bool, asRoot);
        QFETCH(int, intent);
        QFETCH(QString, error);
        if (::geteuid() != 0)
            QSKIP("needs root: to be another user, and to plant another user's link");
        // plainUser is the "user" rows' uid; root is 0.
        const uid_t user = asRoot ? 0 : plainUser;
        const QString target = m_home + u"/.bashrc"_s; // what a planted link aims at
        const QByteArray old = "echo hello\n";
        QVERIFY(makeFile(target, old));
        // The default path in the user's home; some rows move it to the shared or read-only
        // folder.
        QString path = m_home + u"/orarend.pdf"_s;
        rlim_t sizeLimit = RLIM_INFINITY;
        // Makes a symlink and sets the owner of the link itself with lchown, so it reads as
        // planted by the stranger or made by the user.
        const auto link = [](const QString& to, const QString& at, uid_t owner) {
            return QFile::link(to, at) &&
                   ::lchown(QFile::encodeName(at).constData(), owner, owner) == 0;
        };
        if (there == "regular file") {
            QVERIFY(makeFile(path, old));
        } else if (there == "own link") {
            QVERIFY(link(target, path, user));
        } else if (there.startsWith("other user's link")) {
            path = m_shared + u"/orarend.pdf"_s;
            if (there.endsWith("sticky folder")) {
                QVERIFY(link(target, path, stranger));
            } else if (there.endsWith("behind an own link")) {
                // The stranger's link is planted first, then the user's own link to it is made at
                // the path.
                QVERIFY(link(target, m_shared + u"/planted"_s, stranger));
                QVERIFY(link(m_shared + u"/planted"_s, path, user));
            } else {
                // A stranger's link to home sits in the shared folder, and the path goes through
                // it to a new file.
                QVERIFY(link(m_home, m_shared + u"/folder"_s, stranger));
                path = m_shared + u"/folder/new.pdf"_s;
            }
        } else if (there == "dangling link") {
            // Points at a name in home that must still not exist after the write, as checked
            // further down.
            QVERIFY(link(m_home + u"/planted_by_other"_s, path, user));
        } else if (there == "FIFO") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (there == "socket") {
            // Binding an AF_UNIX socket to the path creates a socket entry there, which stays
            // after close.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray native = QFile::encodeName(path);
            // sun_path has a fixed size; the check keeps memcpy inside it and leaves a zero byte
            // from address{} as the terminator.
            QVERIFY(native.size() < qsizetype(sizeof address.sun_path));
            std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
        } else if (there.contains("device")) {
            // A node of its own, like /dev/null: a failing rule must not reach the real one.
            const QString node = there == "device" ? path : m_home + u"/null"_s;
            // Making a device node needs privilege and a file system that allows it; where it
            // fails the row is skipped.
            if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("no device node can be made here");
            // For "own link to a device" the node sits at home/null and the path is the user's
            // link to it.
            if (node != path)
                QVERIFY(link(node, path, user));
        } else if (there == "folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (there == "read-only folder") {
            // Owned by the user with mode 0555: the user can enter it but not create files, so a
            // plain user gets the permission error.
            const QString folder = m_dir.filePath(u"read-only"_s);
            QVERIFY(QDir().mkdir(folder));
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), user, user), 0);
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
            path = folder + u"/orarend.pdf"_s;
        } else if (there == "size limit") {
            // For create nothing is at the path, so the limit alone makes the write fail.
            sizeLimit = 4096;
            if (intent == int(WriteIntent::Replace))
                QVERIFY(makeFile(path, old));
        } else if (there == "a name too long") {
            path = m_home + u'/' + QString(300, u'x');
        } else if (there.startsWith("\"..\"")) {
            // The kernel takes ".." from the folder the link leads to, not from the link's name.
            QVERIFY(QDir().mkpath(m_home + u"/deep/er"_s));
            // home/short leads to home/deep/er, so "short/.." is home/deep, not home.
            QVERIFY(link(m_home + u"/deep/er"_s, m_home + u"/short"_s, user));
            path = m_home + u"/short/../orarend.pdf"_s;
            QVERIFY(makeFile(m_home + u"/deep/orarend.pdf"_s, old));
        }
        // Whatever the user made is the user's own.
        for (const QString& name : QDir(m_home).entryList(QDir::AllEntries | QDir::System |
                                                          QDir::Hidden | QDir::NoDotAndDotDot))
            ::lchown(QFile::encodeName(m_home + u'/' + name).constData(), user, user);
        // Home is handed to the user as well, so the child can create files and temporaries in it.
        QCOMPARE(::chown(QFile::encodeName(m_home).constData(), user, user), 0);
        // Recorded before the write so a refused write can be shown to have left the same kind of
        // entry.
        const mode_t typeBefore = typeAt(path);

        // 64 KiB of 'p', well above the 4096-byte limit of the size rows.
        const QByteArray contents(64 * 1024, 'p');
        const Outcome outcome = writeAs(user, path, contents, WriteIntent(intent), sizeLimit);
        QCOMPARE(outcome.error, error);
        // A write counts as done exactly when there is no error text.
        QCOMPARE(outcome.written, error.isEmpty());

        // The bytes must land in deep and none in home, so the path was resolved through the link.
        if (there.startsWith("\"..\"")) {
            QCOMPARE(bytesOf(m_home + u"/deep/orarend.pdf"_s), contents);
            QVERIFY(!QFile::exists(m_home + u"/orarend.pdf"_s));
            return;
        }
        if (outcome.written) {
            QCOMPARE(bytesOf(path), contents);
            // A link the user made stays a link: what it leads to took the new bytes.
            QCOMPARE(typeAt(path), there == "own link" ? S_IFLNK : S_IFREG);
        } else {
            // Nothing that was there changed, and nothing was made through a link.
            QCOMPARE(typeAt(path), typeBefore);
            // Old bytes are compared only where a file stood before; a size-limit create had
            // nothing there (type 0).
            if (there == "regular file" || (there == "size limit" && typeBefore != 0))
                QCOMPARE(bytesOf(path), old);
            // Nothing appeared where the dangling link points.
            QVERIFY(!QFile::exists(m_home + u"/planted_by_other"_s));
        }
        // The target keeps its bytes unless the user's own link was written through.
        if (there != "own link" || !outcome.written)
            QCOMPARE(bytesOf(target), old);
        // The device node is still a character device: it was neither replaced nor removed.
        if (there.contains("device"))
            QCOMPARE(typeAt(there == "device" ? path : m_home + u"/null"_s), S_IFCHR);
        // No temporary file stays behind anywhere.
        for (const QString& folder : {m_home, m_shared}) {
            // Temporary files are hidden names starting ".kvaltor-"; neither folder may keep one,
            // whatever the outcome.
            const QStringList left =
                QDir(folder).entryList({u".kvaltor-*"_s}, QDir::Hidden | QDir::Files);
            QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
        }
    }

    // What the rule sees at a path, apart from writing: the walk the kernel would make.
    void seesWhatIsThere_data() {
        // The link column is a path under home, except "loop", which names the link itself.
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("kind");
        // A link to deep/er/.. resolves to the folder deep.
        QTest::newRow("a link to a folder's \"..\"")
            << u"deep/er/.."_s << int(WriteTarget::Kind::Folder);
        // A link to itself is Unreachable, and its error must read as ELOOP's words.
        QTest::newRow("a link to itself") << u"loop"_s << int(WriteTarget::Kind::Unreachable);
        QTest::newRow("a link to nothing") << u"nothing"_s << int(WriteTarget::Kind::DanglingLink);
        QTest::newRow("a link to a file") << u"file"_s << int(WriteTarget::Kind::File);
    }
    void seesWhatIsThere() {
        QFETCH(QString, link);
        QFETCH(int, kind);
        QVERIFY(QDir().mkpath(m_home + u"/deep/er"_s));
        QVERIFY(makeFile(m_home + u"/file"_s, "x"));
        const QString at = m_home + u"/link"_s;
        QVERIFY(QFile::link(link == "loop" ? at : m_home + u'/' + link, at));
        const WriteTarget target = writeTarget(at);
        // The kind is compared as an int because the column stores it as an int.
        QCOMPARE(int(target.kind), kind);
        if (kind == int(WriteTarget::Kind::Unreachable))
            QCOMPARE(FileReplacement::systemReason(target.error),
                     u"túl sok hivatkozás követi egymást"_s);
    }

    // The system's reasons in the user's words.
    void reasonsInHungarian_data() {
        // Each row pairs an errno value with the words systemReason must give.
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("words");
        QTest::newRow("ENOSPC") << ENOSPC << u"a lemez megtelt"_s;
        QTest::newRow("EDQUOT") << EDQUOT << u"elfogyott a felhasználó lemezkvótája"_s;
        QTest::newRow("EFBIG") << EFBIG << u"a fájl nagyobb lenne, mint amekkorát írhatok"_s;
        QTest::newRow("EACCES") << EACCES << u"nincs jogosultság"_s;
        QTest::newRow("EPERM") << EPERM << u"nincs jogosultság"_s;
        QTest::newRow("EROFS") << EROFS << u"csak olvasható"_s;
        QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << u"a név túl hosszú"_s;
        QTest::newRow("ENOENT") << ENOENT << u"a mappa nem létezik"_s;
        QTest::newRow("ENOTDIR") << ENOTDIR << u"az útvonal egy része nem mappa"_s;
        QTest::newRow("EIO") << EIO << u"az eszköz olvasási vagy írási hibát jelzett"_s;
        QTest::newRow("ELOOP") << ELOOP << u"túl sok hivatkozás követi egymást"_s;
        // An errno without words of its own is reported through a template holding the system's
        // strerror text.
        QTest::newRow("an unnamed one keeps the system's words")
            << EHOSTDOWN
            << u"a rendszer hibája (%1)"_s.arg(QString::fromLocal8Bit(std::strerror(EHOSTDOWN)));
    }
    void reasonsInHungarian() {
        QFETCH(int, error);
        QFETCH(QString, words);
        QCOMPARE(FileReplacement::systemReason(error), words);
        // writeFailure puts a fixed prefix and the path before the reason, separated by ": ".
        QCOMPARE(writeFailure(u"/x/orarend.pdf"_s, words),
                 u"Nem sikerült írni: /x/orarend.pdf: "_s + words);
    }

    // The folders made for private state are the user's alone, whatever the umask.
    void privateFoldersAreTheUsers_data() {
        QTest::addColumn<int>("access");
        QTest::addColumn<int>("mode");
        // Private gives 0700 at every level, even under umask 022.
        QTest::newRow("private") << int(FolderAccess::Private) << 0700;
        // AsUmask gives 0777 with the umask's 022 removed: 0755.
        QTest::newRow("as the umask has it") << int(FolderAccess::AsUmask) << 0755;
    }
    void privateFoldersAreTheUsers() {
        QFETCH(int, access);
        QFETCH(int, mode);
        // umask 022 makes the AsUmask result known in advance. It is restored before QVERIFY,
        // because a failing check returns early.
        const mode_t before = ::umask(022);
        const QString folder = m_home + u"/state/kvaltor"_s;
        const bool made = makeFolders(folder, FolderAccess(access));
        ::umask(before);
        QVERIFY(made);
        // Both the parent "state" folder and the leaf are checked, so every level makeFolders
        // creates must get the mode.
        for (const QString& each : {m_home + u"/state"_s, folder}) {
            struct stat info {};
            QCOMPARE(::stat(QFile::encodeName(each).constData(), &info), 0);
            // Masking with 07777 drops the file type bits and keeps the permissions plus the
            // setuid, setgid and sticky bits.
            QCOMPARE(int(info.st_mode & 07777), mode);
        }
    }
};

QTEST_GUILESS_MAIN(TestWriteRule)
#include "tst_writerule.moc"
