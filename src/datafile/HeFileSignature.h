#pragma once
// What a file that is no data file plainly is, told by the signature it
// begins with: a picture, a document or an archive given the data file's
// name by mistake. A data file begins with random bytes (its salt), which
// may begin like anything, so a match is a likelihood, never a proof.

#include <QByteArray>
#include <QString>

class THeFileSignature
{
public:
    THeFileSignature() = delete;

    // "a PNG picture", "a JPEG picture", "a GIF picture", "a PDF document",
    // "a ZIP archive"; empty for none of them.
    static QString Describe(const QByteArray &head);
    // The same for the file's first bytes; empty when it cannot be read.
    static QString DescribeFile(const QString &fileName);
};
