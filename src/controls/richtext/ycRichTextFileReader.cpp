/*
 * Turns a file on disk into text or a formatted fragment and puts it into the document at a
 * cursor. The file is read whole first. Plain text is then decoded by the chosen type, while RTF
 * is parsed into a fragment, and both go in through the document's InsertWithinBudget.
 */
#include "ycRichTextFileReader.h"

#include "util/ycException.h"
#include "util/ycFileUtils.h"
#include "util/ycTextEncoding.h"
#include "util/ycTextFile.h"
#include "ycRichTextDocument.h"
#include "ycRtfReader.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <QTextCursor>

namespace {

// RTF files and text files are read whole; a note is no place for more.
constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;

QByteArray ReadFile(const QString &fileName)
{
    QFile file(fileName);
    // A missing file reports size 0, so it passes the size test and fails at open, with the same
    // message.
    if (file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Invalid file format."));
    return file.readAll();
}

QString Decode(const QByteArray &bytes, const QByteArray &codec)
{
    QStringDecoder decoder(codec.constData());
    // An unknown codec name falls back to Latin-1, which has a character for each byte value and
    // so cannot fail.
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

} // namespace

QByteArray TycRichTextFileReader::OemCodecName()
{
    return TTextEncoding::OemCodePageOf(QLocale::system()).toLatin1();
}

QString TycRichTextFileReader::DecodeText(const QByteArray &bytes, TycTextFileType type)
{
    switch (type) {
    case TycTextFileType::Unicode: {
        QStringDecoder decoder(QStringConverter::Utf16LE);
        // The byte order mark is no part of the text: FF FE 41 00 gives "A".
        return decoder.decode(bytes.startsWith("\xFF\xFE") ? bytes.mid(2) : bytes);
    }
    case TycTextFileType::Ansi:
        return Decode(bytes, TFileUtils::LegacyCodecName());
    case TycTextFileType::Oem:
        // Through the program's converters: ICU knows pages Qt's decoder
        // does not (windows-720).
        return TTextEncoding::Decode(bytes, QString::fromLatin1(OemCodecName()));
    default:
        return TFileUtils::DecodeText(bytes);
    }
}

void TycRichTextFileReader::Insert(const QString &fileName, TycTextFileType type, QTextCursor &cursor,
                                   TycRichTextDocument &document)
{
    const QByteArray bytes = ReadFile(fileName);
    if (type != TycTextFileType::Rtf) {
        const QString text = DecodeText(bytes, type);
        document.InsertWithinBudget(cursor, [&cursor, &text] {
            cursor.beginEditBlock();
            // insertText starts a new paragraph at each line feed, so the lines are joined with
            // that alone.
            cursor.insertText(TTextFile::SplitText(text).join(QLatin1Char('\n')));
            cursor.endEditBlock();
        });
        return;
    }
    TycRtfReader reader(document, TycRichHtmlTree::ContextAt(cursor));
    const QTextDocumentFragment fragment = reader.Read(bytes); // raises before anything is inserted
    document.InsertWithinBudget(cursor, [&document, &cursor, &fragment] { document.InsertFragment(cursor, fragment); });
}
