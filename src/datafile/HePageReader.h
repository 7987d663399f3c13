#pragma once
// Reads the pages of an encrypted data file without the engine: each page is
// checked against its own authentication code and decrypted on its own, so a
// damaged page never hides the ones around it, and the rows of every intact
// table leaf page can be read whatever leads to it. The file's format is the
// one the connection sets: SQLCipher 3, 1 KB pages, 16 bytes of salt at the
// start of the file, PBKDF2-HMAC-SHA1 with 64,000 rounds, AES-256-CBC and 48
// bytes per page for the IV and the HMAC-SHA1.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

struct sqlite3_stmt;

// One column's stored value, as the record format holds it.
struct THePageValue
{
    enum TKind { Null, Integer, Real, Text, Blob } kind = Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes; // text (UTF-8) or blob
    bool cut = false; // its bytes went with a lost overflow page: the value is unknown

    // Bound to the statement's parameter `index` (from 1), without a copy:
    // the value must outlive the statement's next step.
    void Bind(sqlite3_stmt *stmt, int index) const;
};

// One row of a table leaf page.
struct THePageRow
{
    qint64 rowid = 0;
    QList<THePageValue> values;
    bool readable = true;       // false: its overflow chain could not be read
    // Not readable, yet every value the lost part of its chain did not hold
    // is known: those it held are marked cut.
    bool cut = false;
    QList<quint32> overflow;    // the overflow pages it spans
};

class THePageReader
{
public:
    static constexpr int PageSize = 1024;
    static constexpr int Reserved = 48;
    static constexpr int Usable = PageSize - Reserved;
    enum TPageKind : quint8 { IndexInterior = 2, TableInterior = 5, IndexLeaf = 10, TableLeaf = 13 };

    // Opens the file for reading and derives the keys, from `salt` when one
    // is given (a copy of a salt the file's wiped start lost), else from the
    // salt the file starts with; throws when the file cannot be read or is
    // too short to hold a salt.
    THePageReader(const QString &fileName, const QByteArray &key, const QByteArray &salt = {});
    ~THePageReader();
    THePageReader(const THePageReader &) = delete;
    THePageReader &operator=(const THePageReader &) = delete;

    // Whole pages the file holds (a file cut short ends at its last whole page).
    quint32 PageCount() const { return m_pageCount; }
    // The page's plain content (Usable bytes), or nothing when it is missing
    // or does not match its authentication code.
    std::optional<QByteArray> Page(quint32 number);
    // How many pages read so far matched their code: none with a wrong key.
    int ReadablePages() const { return m_readable; }

    // The b-tree page's kind, 0 when it is none.
    static quint8 Kind(const QByteArray &page, quint32 number);
    // The children of a table interior page, the right-most last.
    static QList<quint32> Children(const QByteArray &page, quint32 number);
    // The rows of a table leaf page.
    QList<THePageRow> Rows(const QByteArray &page, quint32 number);
    // The freelist's pages: trunks and leaves, which hold only stale rows.
    QList<quint32> FreePages();
    // From the file header on page 1: the page count it claims and user_version.
    static quint32 HeaderPageCount(const QByteArray &page1);
    static int HeaderUserVersion(const QByteArray &page1);
    // The largest root page: 0 in a file without a pointer map.
    static quint32 HeaderLargestRoot(const QByteArray &page1);

private:
    bool ReadPayload(const QByteArray &page, int offset, qint64 size, THePageRow &row, QByteArray &payload);
    // `size`: the payload's size as stored; a shorter payload is the part of
    // it read before its overflow chain broke.
    static bool ParseRecord(const QByteArray &payload, qint64 size, THePageRow &row);

    QFile m_file;
    quint32 m_pageCount = 0;
    int m_readable = 0;
    unsigned char m_key[32];
    unsigned char m_hmacKey[32];
    struct TCipher;
    std::unique_ptr<TCipher> m_cipher;
};
