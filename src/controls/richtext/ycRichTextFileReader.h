#pragma once
// Reads a file for "Text from File..." and inserts it at a cursor as one
// undo step. Raises Exception when the file cannot be read or is not of the
// chosen type; nothing is inserted then.

#include "ycDBRichViewEditFrame.h"

#include <QString>

class QTextCursor;
class TycRichTextDocument;

class TycRichTextFileReader
{
public:
    TycRichTextFileReader() = delete;

    static void Insert(const QString &fileName, TycTextFileType type, QTextCursor &cursor,
                       TycRichTextDocument &document);
    // The text of a plain-text file read as the type says.
    static QString DecodeText(const QByteArray &bytes, TycTextFileType type);
    // "OEM" text: the DOS code page of the desktop's language.
    static QByteArray OemCodecName();
};
