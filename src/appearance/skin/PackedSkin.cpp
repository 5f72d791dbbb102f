/*
 * Reads and writes the packed skin container and loads skin files from disk. Every failure is
 * raised by throwing SkinLoadError through fail. readPackedSkin first checks the header, then for
 * each entry reads its name and declared size and inflates its zlib stream, all through one Cursor
 * that moves only forward. writePackedSkin emits the same layout in the same field order and
 * applies the same limits, so what it writes reads back. readSkinFile refuses anything but a
 * regular file before it allocates.
 */
#include "appearance/skin/PackedSkin.h"

#include "platform/text/Cp1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>
#include <zlib.h>

namespace {

using namespace PackedSkinLimits;

// The four bytes every packed skin starts with. Both the header check and the writer use this
// array.
constexpr char magic[4] = {'A', 'S', 'z', 'f'};

[[noreturn]] void fail(const QString& message) {
    throw SkinLoadError(message);
}

// Entries are numbered from 1 in messages. A null name is given while the name itself is still
// being read.
QString entryLabel(int index, const QString& name) {
    return name.isNull() ? QStringLiteral("Packed skin entry %1").arg(index + 1)
                         : QStringLiteral("Packed skin entry %1 (\"%2\")").arg(index + 1).arg(name);
}

// Reads the packed bytes front to back; every read checks the bytes are there first.
class Cursor final {
public:
    // Holds a reference, so the array passed in must outlive the cursor.
    explicit Cursor(const QByteArray& data) : m_data(data) {}

    qsizetype remaining() const { return m_data.size() - m_pos; }
    qsizetype pos() const { return m_pos; }
    const uchar* here() const { return reinterpret_cast<const uchar*>(m_data.constData()) + m_pos; }
    // Unchecked. Callers skip only bytes they have already seen to be there.
    void skip(qsizetype n) { m_pos += n; }

    bool readInt(qint32* value) {
        if (remaining() < 4)
            return false;
        *value = qFromLittleEndian<qint32>(here());
        m_pos += 4;
        return true;
    }

private:
    const QByteArray& m_data;
    qsizetype m_pos = 0;
};

// Pairs inflateInit with inflateEnd, so every fail thrown inside inflateEntry still frees zlib's
// state. inflateEnd runs only when initialisation succeeded.
struct Inflater final {
    z_stream zs{};
    bool ready = false;
    Inflater() { ready = inflateInit(&zs) == Z_OK; }
    ~Inflater() {
        if (ready)
            inflateEnd(&zs);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

// Inflates one zlib stream starting at the cursor into exactly `size` bytes and moves the cursor
// to the first byte after the stream, which is where the next entry begins.
QByteArray inflateEntry(Cursor& cursor, qint32 size, const QString& label) {
    Inflater inf;
    if (!inf.ready)
        fail(label + QStringLiteral(": zlib could not be initialised"));

    // The declared size was capped by readUnpackedSize, so this allocation is bounded whatever the
    // stream holds.
    QByteArray out(size, Qt::Uninitialized);
    // The input is capped far below 4 GiB, so one zlib buffer holds all of it.
    const qsizetype available = cursor.remaining();
    // zlib's input pointer is not const, but inflate only reads through it.
    inf.zs.next_in = const_cast<Bytef*>(cursor.here());
    inf.zs.avail_in = static_cast<uInt>(available);
    inf.zs.next_out = reinterpret_cast<Bytef*>(out.data());
    inf.zs.avail_out = static_cast<uInt>(size);

    // Once the declared size is filled, a scratch byte tells a stream that still has data to give
    // (too long) from one that only has its end marker and checksum left.
    Bytef scratch[1];
    bool overflowing = false;
    for (;;) {
        // When size is 0, out has no room and the scratch byte is swapped in before the first
        // inflate call.
        if (inf.zs.avail_out == 0 && !overflowing) {
            overflowing = true;
            inf.zs.next_out = scratch;
            inf.zs.avail_out = sizeof scratch;
        }
        const int ret = inflate(&inf.zs, Z_NO_FLUSH);
        // Any byte written to scratch means the stream produced more than it declared.
        if (overflowing && inf.zs.avail_out == 0)
            fail(label + QStringLiteral(": inflates to more than the declared %1 bytes").arg(size));
        if (ret == Z_STREAM_END)
            break;
        if (ret == Z_OK)
            continue;
        // All input is used up and no end marker came, so the stream is truncated.
        if (ret == Z_BUF_ERROR && inf.zs.avail_in == 0)
            fail(label + QStringLiteral(": the data ends inside its zlib stream"));
        if (ret == Z_NEED_DICT)
            fail(label + QStringLiteral(": damaged zlib stream (asks for a preset dictionary)"));
        if (ret == Z_MEM_ERROR)
            fail(label + QStringLiteral(": out of memory while inflating"));
        fail(label + QStringLiteral(": damaged zlib stream (%1)")
                         .arg(QString::fromLatin1(inf.zs.msg ? inf.zs.msg : "unknown error")));
    }
    // A stream can end early: declared 100 but ends after 60 gives produced 60, which fails here.
    const auto produced = static_cast<qint64>(inf.zs.total_out);
    if (produced != size)
        fail(label + QStringLiteral(": inflates to %1 bytes, less than the declared %2")
                         .arg(produced)
                         .arg(size));
    // The bytes inflate did not consume belong to the next entry, so the cursor advances only past
    // what it used.
    cursor.skip(available - static_cast<qsizetype>(inf.zs.avail_in));
    return out;
}

// The header: the mark, the size within the cap and the entry count; leaves the cursor at the
// first entry.
qint32 readHeader(Cursor& cursor, const QByteArray& packed) {
    // The magic is checked before the size, so data of any length with the wrong start gets the
    // not-a-packed-skin message.
    if (packed.size() < 4 || std::memcmp(packed.constData(), magic, 4) != 0)
        fail(QStringLiteral("Loaded data is not a packed AlphaSkin file"));
    if (packed.size() > maxPackedBytes)
        fail(QStringLiteral("Packed skin is %1 bytes, larger than the %2 allowed")
                 .arg(packed.size())
                 .arg(maxPackedBytes));
    cursor.skip(4);
    qint32 count = 0;
    // Fewer than 8 bytes in all means the count is missing.
    if (!cursor.readInt(&count))
        fail(QStringLiteral("Packed skin is truncated: its header has no entry count"));
    if (count < 0)
        fail(QStringLiteral("Packed skin declares a negative entry count (%1)").arg(count));
    if (count > maxEntries)
        fail(QStringLiteral("Packed skin declares %1 entries, more than the %2 allowed")
                 .arg(count)
                 .arg(maxEntries));
    return count;
}

QString readEntryName(Cursor& cursor, int index) {
    const QString label = entryLabel(index, {});
    qint32 nameLength = 0;
    if (!cursor.readInt(&nameLength))
        fail(label + QStringLiteral(": the data ends before its name length"));
    if (nameLength < 0 || nameLength > maxNameBytes)
        fail(label + QStringLiteral(": name length %1 is outside 0 to %2")
                         .arg(nameLength)
                         .arg(maxNameBytes));
    if (cursor.remaining() < nameLength)
        fail(
            label +
            QStringLiteral(": its name of %1 bytes runs past the end of the data").arg(nameLength));
    QString name =
        Cp1250::decode(QByteArray(reinterpret_cast<const char*>(cursor.here()), nameLength));
    cursor.skip(nameLength);
    return name;
}

// The declared unpacked size, checked alone and, added to `total`, with the entries before it.
qint32 readUnpackedSize(Cursor& cursor, const QString& label, qint64& total) {
    qint32 size = 0;
    if (!cursor.readInt(&size))
        fail(label + QStringLiteral(": the data ends before its unpacked size"));
    if (size < 0)
        fail(label + QStringLiteral(": negative unpacked size (%1)").arg(size));
    if (size > maxEntryBytes)
        fail(label + QStringLiteral(": declared unpacked size of %1 bytes is above the %2 "
                                    "allowed for one entry")
                         .arg(size)
                         .arg(maxEntryBytes));
    total += size;
    if (total > maxTotalBytes)
        fail(label + QStringLiteral(": the entries together unpack to more than the %1 "
                                    "bytes allowed")
                         .arg(maxTotalBytes));
    return size;
}

void appendInt(QByteArray& out, qint32 value) {
    uchar bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    out.append(reinterpret_cast<const char*>(bytes), 4);
}

} // namespace

std::vector<PackedEntry> readPackedSkin(const QByteArray& packed) {
    Cursor cursor(packed);
    const qint32 count = readHeader(cursor, packed);
    std::vector<PackedEntry> entries;
    // Reserving is bounded because readHeader has already capped count at maxEntries.
    entries.reserve(static_cast<size_t>(count));
    // A 64-bit total cannot overflow even at 1024 entries of 32 MiB each.
    qint64 total = 0;
    for (int i = 0; i < count; ++i) {
        QString name = readEntryName(cursor, i);
        const QString label = entryLabel(i, name);
        // Example: three entries of 30 MiB each pass alone; the running total reaches 60 MiB, then
        // 90 MiB on the third, which fails above 64 MiB under the third entry's label.
        const qint32 size = readUnpackedSize(cursor, label, total);
        // A stream needs at least one byte. Failing here gives a clearer message than zlib's
        // buffer error would.
        if (cursor.remaining() == 0)
            fail(label + QStringLiteral(": the data ends before its zlib stream"));
        QByteArray data = inflateEntry(cursor, size, label);
        entries.push_back({std::move(name), std::move(data)});
    }
    // Bytes after the last declared entry make the whole skin fail rather than being ignored.
    if (cursor.remaining() != 0)
        fail(QStringLiteral("Packed skin has %1 stray bytes after its last entry")
                 .arg(cursor.remaining()));
    return entries;
}

QByteArray writePackedSkin(const std::vector<PackedEntry>& entries) {
    // Checked before the count is cast to qint32 for the header.
    if (entries.size() > static_cast<size_t>(maxEntries))
        fail(QStringLiteral("A packed skin holds at most %1 entries, not %2")
                 .arg(maxEntries)
                 .arg(entries.size()));
    QByteArray out(magic, 4);
    appendInt(out, static_cast<qint32>(entries.size()));
    qint64 total = 0;
    for (const PackedEntry& entry : entries) {
        bool encodable = false;
        const QByteArray name = Cp1250::encode(entry.name, &encodable);
        if (!encodable)
            fail(QStringLiteral("Entry name \"%1\" cannot be written in Windows-1250")
                     .arg(entry.name));
        if (name.size() > maxNameBytes)
            fail(QStringLiteral("Entry name \"%1\" is longer than %2 bytes")
                     .arg(entry.name)
                     .arg(maxNameBytes));
        // The same per-entry and running-total limits as readUnpackedSize, so a written skin is
        // one the reader accepts.
        total += entry.data.size();
        if (entry.data.size() > maxEntryBytes || total > maxTotalBytes)
            fail(QStringLiteral("Entry \"%1\" makes the skin larger than a packed skin may be "
                                "(%2 bytes an entry, %3 in all)")
                     .arg(entry.name)
                     .arg(maxEntryBytes)
                     .arg(maxTotalBytes));

        // compressBound is the worst case for this input, so compress2 cannot run out of room.
        // streamSize is then updated to the real length.
        uLongf streamSize = compressBound(static_cast<uLong>(entry.data.size()));
        QByteArray stream(static_cast<qsizetype>(streamSize), Qt::Uninitialized);
        const int ret = compress2(reinterpret_cast<Bytef*>(stream.data()), &streamSize,
                                  reinterpret_cast<const Bytef*>(entry.data.constData()),
                                  static_cast<uLong>(entry.data.size()), Z_BEST_COMPRESSION);
        if (ret != Z_OK)
            fail(QStringLiteral("Entry \"%1\" could not be compressed (zlib error %2)")
                     .arg(entry.name)
                     .arg(ret));

        // Field order matches the reader: name length, name bytes, unpacked size, stream. The
        // stream carries no length of its own, because the reader finds its end from zlib.
        appendInt(out, static_cast<qint32>(name.size()));
        out.append(name);
        appendInt(out, static_cast<qint32>(entry.data.size()));
        out.append(stream.constData(), static_cast<qsizetype>(streamSize));
    }
    return out;
}

std::optional<QByteArray> readSkinFile(const QString& path, qint64 maxBytes) {
    const QString shownPath = QDir::toNativeSeparators(path);
    // Checked before opening: opening a FIFO would wait for a writer, and a device never ends.
    const QFileInfo info(path);
    // A missing path passes this check and fails at open with the system's reason.
    if (info.exists() && !info.isFile())
        fail(QStringLiteral("Skin file \"%1\" is not a regular file").arg(shownPath));
    QFile file(path);
    // Reading unbuffered lets the byte-after-size check below ask the file itself rather than a
    // buffer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        fail(QStringLiteral("Cannot read skin file \"%1\": %2").arg(shownPath, file.errorString()));
    // Swapped for something else between the check and the opening.
    if (file.isSequential())
        fail(QStringLiteral("Skin file \"%1\" is not a regular file").arg(shownPath));
    const qint64 size = file.size();
    // Too large is not an error here; the caller decides what nullopt means.
    if (size > maxBytes)
        return std::nullopt;

    QByteArray data(static_cast<qsizetype>(size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.read(data.data() + done, size - done);
        if (n < 0)
            fail(QStringLiteral("Cannot read skin file \"%1\": %2")
                     .arg(shownPath, file.errorString()));
        // A zero-length read before size is reached means the file shrank while being read; what
        // was read is kept by the truncate below.
        if (n == 0)
            break;
        done += n;
    }
    // One byte past the size it had when opened tells a file that is still growing.
    char extra = 0;
    // Only a file read to its full opened size is probed for an extra byte.
    if (done == size && file.read(&extra, 1) > 0)
        fail(QStringLiteral("Skin file \"%1\" changed while it was read").arg(shownPath));
    data.truncate(static_cast<qsizetype>(done));
    return data;
}
