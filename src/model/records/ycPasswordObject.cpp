/*
 * Scrambles a record's secret columns before storing and unscrambles them after loading, using the
 * same key for single rows and whole data sets.
 */
#include "ycPasswordObject.h"

#include "db/ycScramble.h"

int TPasswordObject::GetScrambleKey()
{
    return DataFileScrambleKey;
}

void TPasswordObject::EncryptDataSet(TDataSet &dataSet, const QStringList &columns)
{
    TPasswordDataSetConverter::Encrypt(dataSet, columns, GetScrambleKey());
}

void TPasswordObject::DecryptDataSet(TDataSet &dataSet, const QStringList &columns)
{
    TPasswordDataSetConverter::Decrypt(dataSet, columns, GetScrambleKey());
}

void TPasswordObject::BeforeStore()
{
    TInfoObject::BeforeStore();
    // Comes after the base class's step, so anything that step puts into a secret column is
    // scrambled too.
    ConvertRow(true);
}

void TPasswordObject::AfterLoad()
{
    TInfoObject::AfterLoad();
    ConvertRow(false);
}

void TPasswordObject::ConvertRow(bool encrypt)
{
    if (!HasCurrentRecord())
        return;
    std::vector<TField *> fields;
    for (const QString &column : EncryptedFieldNames())
        fields.push_back(&FieldByName(column));
    TPasswordDataSetConverter::ConvertRow(DataSet(), fields, encrypt, GetScrambleKey());
}
