/*
 * Turns pages of an encrypted SQLite file into rows, page by page, with no database connection.
 * The constructor derives the two keys that Page then uses to verify and decrypt a page; the other
 * methods work on the plain bytes it returns. Rows decodes a leaf's cells through ReadPayload,
 * which calls Page again for overflow pages, and ParseRecord, which splits a payload into values.
 * Damage found in a page is answered with an empty result or a marked row, whereas the constructor
 * throws. Callers check Kind before Children or Rows, as neither looks at the page type itself.
 */
#include "HePageReader.h"

#include "HeDBFileBase.h"
#include "util/ycFormat.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <sqlite3.h>

#include <QSet>

#include <cstring>

namespace {

constexpr int SaltSize = 16;
constexpr int IvSize = 16;
constexpr int HmacSize = 20;
constexpr int KdfRounds = 64000;
// SQLCipher derives the HMAC key from the page key with a salt of its own.
constexpr int HmacKdfRounds = 2;
constexpr unsigned char HmacSaltMask = 0x3a;

// Big-endian, as SQLite stores its numbers. The bytes are widened before the shift, so a top byte
// of 0x80 or more cannot overflow a signed int. The caller makes sure that four bytes exist at the
// offset.
quint32 Get4(const QByteArray &data, int offset)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData() + offset);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

quint16 Get2(const QByteArray &data, int offset)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData() + offset);
    return quint16(p[0] << 8 | p[1]);
}

// Answers the bytes read, 0 when the varint runs past `end`.
int GetVarint(const QByteArray &data, int offset, int end, qint64 &value)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
    quint64 v = 0;
    for (int i = 0; i < 9; i++) {
        if (offset + i >= end)
            return 0;
        // Seven bits come from each of the first eight bytes and all eight from a ninth, 64 in
        // total, so the result can be negative. For example 0x81 0x00 gives 1, then 1 << 7 | 0 =
        // 128, and answers 2 bytes.
        const unsigned char byte = p[offset + i];
        if (i == 8) {
            value = qint64(v << 8 | byte);
            return 9;
        }
        v = v << 7 | (byte & 0x7F);
        if (!(byte & 0x80)) {
            value = qint64(v);
            return i + 1;
        }
    }
    return 0;
}

// The b-tree header starts after the file header on page 1.
int HeaderOffset(quint32 number)
{
    return number == 1 ? 100 : 0;
}

// From 12 on, even types are blobs and odd ones texts, with the length folded in: 16 and 17 both
// mean 2 bytes. Types 8 and 9 take no bytes because the type is the value. Callers rule out
// negative types first, which would index before the table.
qint64 ContentSize(qint64 serialType)
{
    static const int sizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, 0, 0};
    return serialType < 12 ? sizes[serialType] : (serialType - 12) / 2;
}

// Where the page's cells start, from the pointer array at `pointers`.
QList<int> CellOffsets(const QByteArray &page, int header, int pointers)
{
    // The count comes from the page and may be nonsense, so the loop also stops at the end of the
    // usable bytes. The offsets themselves are passed on unchecked; callers compare them with
    // Usable before reading there.
    const int cells = Get2(page, header + 3);
    QList<int> offsets;
    for (int i = 0; i < cells && pointers + 2 * i + 2 <= THePageReader::Usable; i++)
        offsets << Get2(page, pointers + 2 * i);
    return offsets;
}

} // namespace

struct THePageReader::TCipher
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    ~TCipher() { EVP_CIPHER_CTX_free(ctx); }
};

// A cut value still has the kind Null and would be bound as null, so callers who must tell the two
// apart look at the cut flag first.
void THePageValue::Bind(sqlite3_stmt *stmt, int index) const
{
    switch (kind) {
    case Null: sqlite3_bind_null(stmt, index); break;
    case Integer: sqlite3_bind_int64(stmt, index, integer); break;
    case Real: sqlite3_bind_double(stmt, index, real); break;
    case Text: sqlite3_bind_text(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_STATIC); break;
    case Blob: sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_STATIC); break;
    }
}

THePageReader::THePageReader(const QString &fileName, const QByteArray &key, const QByteArray &givenSalt)
    : m_file(fileName), m_cipher(std::make_unique<TCipher>())
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw EHeDBFileException(
            FormatArgs(QStringLiteral("Cannot read the file \"%s\": %s."), fileName, m_file.errorString()));
    // The file's own salt is read even when another is given, since its length is the test for a
    // file too short. A given salt of any other length than 16 bytes is ignored.
    const QByteArray fileSalt = m_file.read(SaltSize);
    const QByteArray salt = givenSalt.size() == SaltSize ? givenSalt : fileSalt;
    if (fileSalt.size() != SaltSize)
        throw EHeDBFileException(FormatArgs(QStringLiteral("Cannot read the file \"%s\": it is too short."), fileName));
    m_pageCount = quint32(m_file.size() / PageSize);
    const auto *saltBytes = reinterpret_cast<const unsigned char *>(salt.constData());
    unsigned char hmacSalt[SaltSize];
    for (int i = 0; i < SaltSize; i++)
        hmacSalt[i] = saltBytes[i] ^ HmacSaltMask;
    // The second derivation takes the first one's result as its password, so the order matters. A
    // wrong key passes here without an error and shows only later, when Page finds no matching
    // codes.
    if (!m_cipher->ctx
        || !PKCS5_PBKDF2_HMAC_SHA1(key.constData(), int(key.size()), saltBytes, SaltSize, KdfRounds, 32, m_key)
        || !PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char *>(m_key), 32, hmacSalt, SaltSize, HmacKdfRounds, 32,
                                   m_hmacKey))
        throw EHeDBFileException(FormatArgs(QStringLiteral("Cannot read the file \"%s\": no key."), fileName));
}

THePageReader::~THePageReader()
{
    // A plain memset before the object's end may be optimised away; this call is not.
    OPENSSL_cleanse(m_key, sizeof m_key);
    OPENSSL_cleanse(m_hmacKey, sizeof m_hmacKey);
}

std::optional<QByteArray> THePageReader::Page(quint32 number)
{
    // The number is widened before the multiplication, as a large page number times 1024 would not
    // fit in 32 bits.
    if (number < 1 || number > m_pageCount || !m_file.seek(qint64(number - 1) * PageSize))
        return std::nullopt;
    QByteArray raw = m_file.read(PageSize);
    if (raw.size() != PageSize)
        return std::nullopt;
    // Page 1 starts with the salt, which is neither encrypted nor signed.
    const int offset = number == 1 ? SaltSize : 0;
    auto *bytes = reinterpret_cast<unsigned char *>(raw.data());
    // The code covers the encrypted bytes and the IV, then the page number
    // (little-endian), which takes the place of the stored code here.
    unsigned char stored[HmacSize];
    // The stored code is saved first because the page number overwrites its first four bytes in
    // the same buffer.
    std::memcpy(stored, bytes + Usable + IvSize, HmacSize);
    const unsigned char littleEndian[4] = {quint8(number), quint8(number >> 8), quint8(number >> 16),
                                           quint8(number >> 24)};
    std::memcpy(bytes + Usable + IvSize, littleEndian, 4);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macSize = 0;
    if (!HMAC(EVP_sha1(), m_hmacKey, 32, bytes + offset, size_t(Usable + IvSize + 4 - offset), mac, &macSize)
        || macSize != HmacSize || CRYPTO_memcmp(mac, stored, HmacSize) != 0)
        return std::nullopt;
    QByteArray plain(Usable, '\0');
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    int written = 0;
    // Padding is off because the encrypted part is whole 16-byte blocks: 976 bytes, or 960 on page
    // 1. With padding on, the last block would be held back for a final call.
    if (!EVP_DecryptInit_ex(m_cipher->ctx, EVP_aes_256_cbc(), nullptr, m_key, bytes + Usable)
        || !EVP_CIPHER_CTX_set_padding(m_cipher->ctx, 0)
        || !EVP_DecryptUpdate(m_cipher->ctx, out + offset, &written, bytes + offset, Usable - offset))
        return std::nullopt;
    // The salt took the place of the file's magic text, so that is put back; its 15 characters and
    // the closing zero make exactly 16 bytes. Offsets into page 1 therefore match those of a plain
    // SQLite file.
    if (offset)
        std::memcpy(out, "SQLite format 3", SaltSize);
    m_readable++;
    return plain;
}

quint8 THePageReader::Kind(const QByteArray &page, quint32 number)
{
    const quint8 kind = quint8(page.at(HeaderOffset(number)));
    return kind == IndexInterior || kind == TableInterior || kind == IndexLeaf || kind == TableLeaf ? kind : 0;
}

QList<quint32> THePageReader::Children(const QByteArray &page, quint32 number)
{
    const int header = HeaderOffset(number);
    QList<quint32> children;
    // An interior page's header is 12 bytes, four more than a leaf's, as it ends with the
    // right-most child. A page of three cells thus gives four children. The numbers are not
    // checked here; a caller who follows them must guard against loops and pages out of range.
    for (const int cell : CellOffsets(page, header, header + 12))
        if (cell + 4 <= Usable)
            children << Get4(page, cell);
    children << Get4(page, header + 8);
    return children;
}

QList<THePageRow> THePageReader::Rows(const QByteArray &page, quint32 number)
{
    const int header = HeaderOffset(number);
    QList<THePageRow> rows;
    for (int offset : CellOffsets(page, header, header + 8)) {
        qint64 size = 0;
        THePageRow row;
        int n = GetVarint(page, offset, Usable, size);
        // A cell whose size or rowid cannot be read is skipped, since there is no row to name.
        if (n == 0 || size < 0)
            continue;
        offset += n;
        n = GetVarint(page, offset, Usable, row.rowid);
        if (n == 0)
            continue;
        offset += n;
        QByteArray payload;
        const bool whole = ReadPayload(page, offset, size, row, payload);
        // Parsing is tried even when the payload is incomplete, as the values before the break may
        // be whole.
        const bool parsed = ParseRecord(payload, size, row);
        row.readable = whole && parsed;
        row.cut = !whole && parsed;
        // The row stays in the list without values, so callers still learn its rowid and that its
        // content was lost.
        if (!row.readable && !row.cut)
            row.values.clear();
        rows << row;
    }
    return rows;
}

// The payload's first part is on the page; the rest, if any, follows a
// chain of overflow pages.
bool THePageReader::ReadPayload(const QByteArray &page, int offset, qint64 size, THePageRow &row, QByteArray &payload)
{
    constexpr qint64 maxLocal = Usable - 35;
    constexpr qint64 minLocal = (Usable - 12) * 32 / 255 - 23;
    qint64 local = size;
    if (size > maxLocal) {
        // The part kept on the page is chosen so that the last overflow page is full, if that
        // fits. With limits of 97 and 941, a size of 1500 gives 97 + 1403 % 972 = 528, leaving 972
        // for one page. A size of 2000 gives 1028, too much, so 97 bytes stay and 1903 go to two
        // pages.
        const qint64 k = minLocal + (size - minLocal) % (Usable - 4);
        local = k <= maxLocal ? k : minLocal;
    }
    if (offset + local > Usable || (local < size && offset + local + 4 > Usable))
        return false;
    // On a broken chain the part read so far stays in `payload`: the values
    // it holds whole are still known.
    payload = page.mid(offset, int(local));
    if (local == size)
        return true;
    quint32 next = Get4(page, int(offset + local));
    QSet<quint32> seen;
    while (payload.size() < size) {
        // A chain that ends early or returns to a page already visited is broken; without the
        // second test a loop would add the same bytes again.
        if (next == 0 || seen.contains(next))
            return false;
        seen.insert(next);
        // Noted before the page is read, so that an unreadable overflow page is still known to
        // belong to this row.
        row.overflow << next;
        const std::optional<QByteArray> overflow = Page(next);
        if (!overflow)
            return false;
        const qint64 take = qMin<qint64>(size - payload.size(), Usable - 4);
        payload += overflow->mid(4, int(take));
        next = Get4(*overflow, 0);
    }
    return true;
}

// A value whose bytes lie past a payload cut short is marked cut; a header
// cut short, or bytes beyond what the header describes, make no record.
bool THePageReader::ParseRecord(const QByteArray &payload, qint64 size, THePageRow &row)
{
    const int end = int(payload.size());
    qint64 headerSize = 0;
    int offset = GetVarint(payload, 0, end, headerSize);
    // The header's size counts its own varint, so a smaller number is no header. A larger one than
    // the bytes at hand means the column types are incomplete.
    if (offset == 0 || headerSize > end || headerSize < offset)
        return false;
    // Types and contents advance side by side. For a header of 03 01 11 (hex), the contents start
    // at byte 3: a one-byte integer there, then a two-byte text at 4, ending at 6.
    qint64 content = headerSize;
    const auto *p = reinterpret_cast<const unsigned char *>(payload.constData());
    while (offset < headerSize) {
        qint64 type = 0;
        const int n = GetVarint(payload, offset, int(headerSize), type);
        if (n == 0 || type < 0 || type == 10 || type == 11)
            return false;
        offset += n;
        const qint64 length = ContentSize(type);
        if (content + length > size)
            return false;
        THePageValue value;
        if (content + length > end) {
            value.cut = true;
        } else if (type >= 1 && type <= 6) {
            // The bytes FF 38 give -1, then -1 * 256 + 56 = -200.
            qint64 v = qint8(p[content]); // sign from the first byte
            for (qint64 i = 1; i < length; i++)
                v = v * 256 + p[content + i];
            value.kind = THePageValue::Integer;
            value.integer = v;
        } else if (type == 7) {
            quint64 bits = 0;
            for (int i = 0; i < 8; i++)
                bits = bits << 8 | p[content + i];
            value.kind = THePageValue::Real;
            std::memcpy(&value.real, &bits, sizeof bits);
        } else if (type == 8 || type == 9) {
            value.kind = THePageValue::Integer;
            value.integer = type - 8;
        } else if (type >= 12) {
            value.kind = type % 2 ? THePageValue::Text : THePageValue::Blob;
            value.bytes = payload.mid(int(content), int(length));
        }
        content += length;
        row.values << value;
    }
    return true;
}

QList<quint32> THePageReader::FreePages()
{
    QList<quint32> pages;
    const std::optional<QByteArray> first = Page(1);
    if (!first)
        return pages;
    QSet<quint32> seen;
    // Page 1 names the first trunk, and each trunk holds the next trunk's number, a count and its
    // leaf numbers. A trunk that cannot be read is still listed, but the list ends there, as the
    // way onward is lost with it.
    for (quint32 trunk = Get4(*first, 32); trunk != 0 && !seen.contains(trunk);) {
        seen.insert(trunk);
        pages << trunk;
        const std::optional<QByteArray> page = Page(trunk);
        if (!page)
            break;
        // A damaged count is capped at the 242 numbers that fit after the trunk's first eight
        // bytes.
        const quint32 count = qMin<quint32>(Get4(*page, 4), (Usable - 8) / 4);
        for (quint32 i = 0; i < count; i++)
            pages << Get4(*page, int(8 + 4 * i));
        trunk = Get4(*page, 0);
    }
    return pages;
}

quint32 THePageReader::HeaderPageCount(const QByteArray &page1)
{
    return Get4(page1, 28);
}

int THePageReader::HeaderUserVersion(const QByteArray &page1)
{
    return int(Get4(page1, 60));
}

quint32 THePageReader::HeaderLargestRoot(const QByteArray &page1)
{
    return Get4(page1, 52);
}
