#pragma once
// What the two charset detectors the program links say of a file's bytes,
// in the names of the encodings the program reads (TTextEncoding::Known).
// uchardet tells most legacy files, short ones too, and names nothing when
// unsure; ICU's detector scores every encoding it knows, from 0 to 100.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

struct TCharsetScore
{
    QString Encoding;
    int Confidence = 0;
};

class TCharsetDetectors
{
public:
    TCharsetDetectors() = delete;

    // uchardet's answer; empty when it has none or names an encoding the
    // program does not read.
    static QString Uchardet(QByteArrayView bytes);
    // uchardet's answer as it gives it, in the name the converters know
    // (its "UHC" is their windows-949); empty when it has none.
    static QString UchardetName(QByteArrayView bytes);
    // ICU's legacy code pages, surest first (Unicode forms left out: the
    // guess tells those itself).
    static QList<TCharsetScore> Icu(QByteArrayView bytes);
    // The known encoding a detector's name stands for: itself, or the
    // superset read where the two give the same letters (Latin-1 is read
    // as windows-1252, TIS-620 as windows-874); empty for the rest.
    static QString KnownNameOf(const QString &detected);
    // The other code pages of the same script people keep files in, whose
    // letters sit elsewhere (windows-1250 and ISO-8859-2; windows-1251,
    // KOI8-R, KOI8-U, ISO-8859-5 and IBM866): a detector that names one
    // of them often means another.
    static QStringList SiblingsOf(const QString &encoding);
};
