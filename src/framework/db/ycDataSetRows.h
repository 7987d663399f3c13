#pragma once
// Where a data set keeps its rows: a row's header and its values share
// blocks of memory, so loading allocates per block and not per row, and a
// row's address never changes while the data set holds it.

#include <QVariant>
#include <cstddef>
#include <vector>

struct TDataSetRow
{
    qint64 id;
    QVariant *values;
};

class TDataSetRows
{
public:
    TDataSetRows() = default;
    ~TDataSetRows();
    TDataSetRows(const TDataSetRows &) = delete;
    TDataSetRows &operator=(const TDataSetRows &) = delete;

    // Drops every row; the rows made from now on have `fieldCount` values.
    void Clear(int fieldCount);
    // A new row of NULL values.
    TDataSetRow *Allocate(qint64 id);

    // Full blocks of narrow rows all have this size, so that a block freed by
    // one data set serves the next whatever its columns.
    static constexpr size_t FullBlockBytes = 64 * 1024;
    // Freed full blocks kept for the next loads, at most this many bytes:
    // without them every large load faults in fresh pages again.
    static constexpr size_t KeptBytes = 64 * 1024 * 1024;

private:
    struct TBlock
    {
        std::byte *memory;
        int capacity;
        bool full;
    };

    size_t RowBytes() const;
    void AddBlock();
    void ReleaseBlock(const TBlock &block, int rows);

    std::vector<TBlock> m_blocks;
    int m_fieldCount = 0;
    int m_rowsInLastBlock = 0;
};
