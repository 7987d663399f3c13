#pragma once
// The base of the record types that keep secrets. Their secret columns are
// scrambled in the data file and clear everywhere else: the row is scrambled
// just before it is written and unscrambled right after it was read or
// written. The row's form mark (ycScramble.h) makes both steps happen once
// only, whoever asks: a grid row the view already unscrambled is not
// unscrambled again when a record object is made over it.

#include "ycInfoBase.h"

#include <QStringList>

class TPasswordObject : public TInfoObject
{
public:
    // The scrambled columns of the class; each class hides this with its own.
    static QStringList GetEncryptedFieldNames() { return {}; }
    virtual QStringList EncryptedFieldNames() const = 0;
    static int GetScrambleKey();

    // Scrambles and unscrambles the secret columns of a whole data set of
    // this class (a view's rows, an importer's rows); each row only once.
    static void EncryptDataSet(TDataSet &dataSet, const QStringList &columns);
    static void DecryptDataSet(TDataSet &dataSet, const QStringList &columns);

    void BeforeStore() override;
    void AfterLoad() override;

private:
    void ConvertRow(bool encrypt);
};

// Put first in the body of a password-type class, after YC_INFO_CLASS.
#define YC_ENCRYPTED_FIELDS(...)                                                                 \
public:                                                                                          \
    static QStringList GetEncryptedFieldNames() { return {__VA_ARGS__}; }                       \
    QStringList EncryptedFieldNames() const override { return GetEncryptedFieldNames(); }        \
                                                                                                 \
private:
