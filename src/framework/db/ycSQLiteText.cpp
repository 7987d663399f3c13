#include "ycSQLiteText.h"

#include "util/ycTextMatch.h"

#include <QString>
#include <QStringDecoder>
#include <sqlite3.h>

namespace {

inline unsigned char AsciiFold(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Most texts are ASCII: compare those bytes directly and convert only when a
// non-ASCII byte shows up.
int NoCaseCompare(void *, int n1, const void *s1, int n2, const void *s2)
{
    const auto *a = static_cast<const unsigned char *>(s1);
    const auto *b = static_cast<const unsigned char *>(s2);
    const int n = n1 < n2 ? n1 : n2;
    for (int i = 0; i < n; i++) {
        if (a[i] >= 0x80 || b[i] >= 0x80) {
            const QString x = TextFromEngine(reinterpret_cast<const char *>(a), n1);
            const QString y = TextFromEngine(reinterpret_cast<const char *>(b), n2);
            return CompareTextNoCase(x, y);
        }
        const unsigned char ca = AsciiFold(a[i]);
        const unsigned char cb = AsciiFold(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
}

QString ValueText(sqlite3_value *v)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return TextFromEngine(text, sqlite3_value_bytes(v));
}

// like(pattern, text [, escape]): the engine's argument order for "text LIKE pattern".
void LikeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; i++)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return; // NULL
    QChar escape;
    if (argc == 3) {
        const QString e = ValueText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(ctx, LikeMatch(ValueText(argv[1]), ValueText(argv[0]), escape) ? 1 : 0);
}

} // namespace

QString TextFromEngine(const char *utf8, int bytes)
{
    if (bytes <= 0)
        return QString();
    // Nearly every stored text is ASCII, which needs no decoder: no mark to
    // keep and no sequence to complete.
    unsigned char high = 0;
    for (int i = 0; i < bytes; i++)
        high |= static_cast<unsigned char>(utf8[i]);
    if (high < 0x80)
        return QString::fromLatin1(utf8, bytes);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8, bytes));
}

QString TextToSQLLiteral(const QString &text)
{
    if (text.contains(QChar(0))) {
        // One literal whatever the text holds: splicing each NUL in as
        // char(0) nests one operator per NUL, and a few hundred of them pass
        // the engine's expression depth. The file's text encoding is UTF-8,
        // so the blob's bytes read back as the text itself.
        return QStringLiteral("CAST(X'") + QString::fromLatin1(text.toUtf8().toHex()) + QStringLiteral("' AS TEXT)");
    }
    QString quoted = text;
    quoted.replace(u'\'', QLatin1String("''"));
    return u'\'' + quoted + u'\'';
}

int RegisterTextFunctions(sqlite3 *db)
{
    int rc = sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, NoCaseCompare, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                        LikeFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                        LikeFunction, nullptr, nullptr, nullptr);
    return rc;
}
