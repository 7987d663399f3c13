#pragma once
// The data file's options row (T_FileOptions) for TFileOptions. The row is
// read once when the file opens and kept as an in-memory copy; every save
// writes the copy into the file's row at once.

#include "db/ycDB.h"
#include "ycFileOptions.h"

class THeDBFileBase;

class THeFileOptionsStore : public IFileOptionsStore
{
public:
    // Works on the connection the open file has now.
    explicit THeFileOptionsStore(THeDBFileBase &dataFile);

    bool IsConnected() const override;
    TFileOptionsRow Load() override;
    // Asserts that Load ran.
    void Save(const TFileOptionsRow &row) override;

private:
    TycConnectionBase &Connection() const;
    void WriteKeptRow(const TFileOptionsRow &row);

    TycConnectionBase *m_connection;
    IDataSetSourcePtr m_kept;
};
