#pragma once
// Where a data set keeps its rows: a row's header and its values share
// blocks of memory, so loading allocates per block and not per row, and a
// row's address never changes while the data set holds it. A loaded row
// keeps only its non-NULL values: most columns of a record are empty, and
// a value held for each of them made a large load mostly a matter of
// filling memory with NULLs.

#include <QVariant>
#include <bit>
#include <cstddef>
#include <vector>

// One word of a row's mask of non-NULL fields, with the count of the
// values of the words before it: a value is found without counting from
// the first field.
struct TPresentWord
{
    quint64 bits;
    quint64 before;
};

struct TDataSetRow
{
    qint64 id;
    // Every field's value when `present` is null (a row made or edited in
    // memory); otherwise one value per bit set in `present` (bit i % 64 of
    // word i / 64 for field i), in field order.
    QVariant *values;
    const TPresentWord *present;

    const QVariant &operator[](int field) const
    {
        if (!present)
            return values[field];
        const TPresentWord &word = present[field >> 6];
        const quint64 bit = quint64(1) << (field & 63);
        if (!(word.bits & bit))
            return Null();
        return values[word.before + quint64(std::popcount(word.bits & (bit - 1)))];
    }

    static const QVariant &Null()
    {
        static const QVariant null;
        return null;
    }
};

class TDataSetRows
{
public:
    TDataSetRows() = default;
    ~TDataSetRows();
    TDataSetRows(const TDataSetRows &) = delete;
    TDataSetRows &operator=(const TDataSetRows &) = delete;

    // Drops every row; the rows made from now on have `fieldCount` fields.
    void Clear(int fieldCount);
    // Words of the `present` mask a loader passes for one row.
    int PresentWords() const { return (m_fieldCount + 63) / 64; }
    // A new row with a value for every field, all NULL.
    TDataSetRow *Allocate(qint64 id);
    // A new row holding values only for the fields set in `present`
    // (PresentWords() words), all NULL for the loader to fill.
    TDataSetRow *Allocate(qint64 id, const quint64 *present);
    // From now on the row holds a value for every field (an edit may set any
    // of them). Values read from it before stay where they were.
    void MakeComplete(TDataSetRow &row);
    // How many values the row holds.
    int ValueCount(const TDataSetRow &row) const;

    // Full blocks all have this size, so that a block freed by one data set
    // serves the next whatever its columns.
    static constexpr size_t FullBlockBytes = 64 * 1024;
    // Freed full blocks kept for the next loads, at most this many bytes:
    // without them every large load faults in fresh pages again.
    static constexpr size_t KeptBytes = 64 * 1024 * 1024;

private:
    struct TBlock
    {
        std::byte *memory;
        size_t capacity;
        size_t used;
        bool full;
    };

    std::byte *Reserve(size_t bytes, int values);
    void AddBlock(size_t bytes);
    static void ReleaseBlock(const TBlock &block);

    std::vector<TBlock> m_blocks;
    int m_fieldCount = 0;
};
