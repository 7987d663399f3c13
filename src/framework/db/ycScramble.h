#pragma once
// Secret columns (passwords, registration codes) are kept scrambled in the
// data file so that they do not show at a casual look at the file; this is
// not a cipher. In memory, objects, editors and grids only see clear text.
//
// A row must be converted exactly once in each direction: unscrambling a
// clear text (or scrambling a stored one) destroys it. Every row that passes
// through TPasswordDataSetConverter therefore carries a mark saying which
// form it holds, and a conversion towards the form the row already has does
// nothing. Rows nobody marked hold the form they had when read from the file,
// or when filled with clear text by a new or copied record.

#include "ycDataSet.h"

#include <QString>
#include <QStringList>
#include <vector>

// The key of every data file; columns scrambled with one key read back only
// with the same key, so it must never change.
inline constexpr int DataFileScrambleKey = 73;

class TycEncryption
{
public:
    TycEncryption() = delete;

    // Twice as long as the UTF-8 bytes of the text, printable characters
    // (32..126) only; may begin or end with blanks, so stored values are
    // never trimmed.
    static QString Encrypt(const QString &text, int key);
    // Never raises: a text that is not a scrambled text gives "".
    static QString Decrypt(const QString &text, int key);
};

// The form a row of a data set holds, as far as the converter knows it.
enum class TSecretForm { Unknown, Clear, Scrambled };

class TPasswordDataSetConverter
{
public:
    TPasswordDataSetConverter() = delete;

    static void Encrypt(TDataSet &dataSet, const QStringList &columns, int key);
    static void Decrypt(TDataSet &dataSet, const QStringList &columns, int key);
    // Editing or inserting: the current row only. Otherwise every row, with
    // controls and the post and scroll events switched off, keeping the
    // current row. A data set that writes to the file is converted only
    // while editing (its post would write the converted values): anything
    // else is refused, as the clear text would end up in the file.
    static void Convert(TDataSet &dataSet, const std::vector<TField *> &fields, bool encrypt, int key);
    // The current row. Unscrambling shows a stored text that does not
    // unscramble as "", but remembers it: scrambling that row again with the
    // column still empty puts the stored text back instead of "".
    static void ConvertRow(TDataSet &dataSet, const std::vector<TField *> &fields, bool encrypt, int key);

    // The form of the current row; for rows a grid copies from clear objects.
    static TSecretForm RowForm(const TDataSet &dataSet);
    static void SetRowForm(TDataSet &dataSet, TSecretForm form);

private:
    static std::vector<TField *> FieldsOf(TDataSet &dataSet, const QStringList &columns);
    static void ConvertAll(TDataSet &dataSet, const std::vector<TField *> &fields, bool encrypt, int key);
    static void ConvertValues(TDataSet &dataSet, const std::vector<TField *> &fields, bool encrypt, int key);
};
