#include "ycDataSetRows.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <mutex>
#include <new>
#include <sys/mman.h>

namespace {

// A fresh block's pages are made present in one call rather than by a fault
// each on first write, which costs much more on some virtual machines. Only a
// hint: where the system refuses it, the pages come by faults as usual.
void Prefault(std::byte *memory, size_t bytes)
{
    constexpr uintptr_t Page = 4096;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(memory) + Page - 1) & ~(Page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(memory) + bytes) & ~(Page - 1);
    if (end > first)
        (void)madvise(reinterpret_cast<void *>(first), end - first, MADV_POPULATE_WRITE);
}

// Freed full blocks, shared by every data set. Never destroyed, so that a
// data set that outlives the statics can still hand its blocks back.
class TFreeBlocks
{
public:
    static TFreeBlocks &Instance()
    {
        static TFreeBlocks &blocks = *new TFreeBlocks;
        return blocks;
    }

    std::byte *Take()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_blocks.empty()) {
                std::byte *block = m_blocks.back();
                m_blocks.pop_back();
                return block;
            }
        }
        auto *block = static_cast<std::byte *>(::operator new(TDataSetRows::FullBlockBytes));
        Prefault(block, TDataSetRows::FullBlockBytes);
        return block;
    }

    void Give(std::byte *block)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_blocks.size() < MaxBlocks) {
                m_blocks.push_back(block);
                return;
            }
        }
        ::operator delete(block);
    }

private:
    static constexpr size_t MaxBlocks = TDataSetRows::KeptBytes / TDataSetRows::FullBlockBytes;

    std::mutex m_mutex;
    std::vector<std::byte *> m_blocks;
};

// Every record in a block starts with this: the values of a record are
// its last bytes, so a block is released by walking its records.
struct TRecord
{
    quint32 bytes;  // with this header
    quint32 values;
};

constexpr size_t ValueBytes(size_t values)
{
    return values * sizeof(QVariant);
}

} // namespace

TDataSetRows::~TDataSetRows()
{
    Clear(0);
}

void TDataSetRows::Clear(int fieldCount)
{
    for (const TBlock &block : m_blocks)
        ReleaseBlock(block);
    m_blocks.clear();
    m_fieldCount = fieldCount;
}

// Blocks grow from one row to a full block: a single record's data set
// (every domain object has one) makes and frees only what it uses. A record
// larger than a full block gets a block of its own.
void TDataSetRows::AddBlock(size_t bytes)
{
    size_t capacity = m_blocks.empty() ? bytes : std::min(m_blocks.back().capacity * 2, FullBlockBytes);
    capacity = std::max(capacity, bytes);
    const bool full = capacity == FullBlockBytes;
    // The push below cannot throw and lose the block; the list grows by
    // doubling (by one, every block of a large load would copy the list).
    if (m_blocks.size() == m_blocks.capacity())
        m_blocks.reserve(std::max<size_t>(16, m_blocks.capacity() * 2));
    std::byte *memory = full ? TFreeBlocks::Instance().Take() : static_cast<std::byte *>(::operator new(capacity));
    m_blocks.push_back(TBlock{memory, capacity, 0, full});
}

// Room for a record of `bytes` whose last bytes are `values` NULL values;
// gives the record's first byte after its header.
std::byte *TDataSetRows::Reserve(size_t bytes, int values)
{
    static_assert(sizeof(TRecord) % alignof(QVariant) == 0 && sizeof(TDataSetRow) % alignof(QVariant) == 0
                  && sizeof(TPresentWord) % alignof(QVariant) == 0);
    const size_t total = sizeof(TRecord) + bytes;
    if (m_blocks.empty() || m_blocks.back().used + total > m_blocks.back().capacity)
        AddBlock(total);
    TBlock &block = m_blocks.back();
    std::byte *record = block.memory + block.used;
    new (record) TRecord{quint32(total), quint32(values)};
    std::uninitialized_value_construct_n(reinterpret_cast<QVariant *>(record + total - ValueBytes(size_t(values))),
                                         values);
    block.used += total;
    return record + sizeof(TRecord);
}

TDataSetRow *TDataSetRows::Allocate(qint64 id)
{
    std::byte *record = Reserve(sizeof(TDataSetRow) + ValueBytes(size_t(m_fieldCount)), m_fieldCount);
    auto *values = reinterpret_cast<QVariant *>(record + sizeof(TDataSetRow));
    return new (record) TDataSetRow{id, values, nullptr};
}

TDataSetRow *TDataSetRows::Allocate(qint64 id, const quint64 *present)
{
    const int words = PresentWords();
    int count = 0;
    for (int w = 0; w < words; w++)
        count += std::popcount(present[w]);
    const size_t maskBytes = size_t(words) * sizeof(TPresentWord);
    std::byte *record = Reserve(sizeof(TDataSetRow) + maskBytes + ValueBytes(size_t(count)), count);
    auto *mask = reinterpret_cast<TPresentWord *>(record + sizeof(TDataSetRow));
    quint64 before = 0;
    for (int w = 0; w < words; w++) {
        mask[w] = TPresentWord{present[w], before};
        before += quint64(std::popcount(present[w]));
    }
    auto *values = reinterpret_cast<QVariant *>(record + sizeof(TDataSetRow) + maskBytes);
    return new (record) TDataSetRow{id, values, mask};
}

void TDataSetRows::MakeComplete(TDataSetRow &row)
{
    if (!row.present)
        return;
    auto *values = reinterpret_cast<QVariant *>(Reserve(ValueBytes(size_t(m_fieldCount)), m_fieldCount));
    for (int i = 0; i < m_fieldCount; i++)
        values[i] = row[i];
    row.values = values;
    row.present = nullptr;
}

int TDataSetRows::ValueCount(const TDataSetRow &row) const
{
    if (!row.present)
        return m_fieldCount;
    if (m_fieldCount == 0)
        return 0;
    const TPresentWord &last = row.present[PresentWords() - 1];
    return int(last.before) + std::popcount(last.bits);
}

void TDataSetRows::ReleaseBlock(const TBlock &block)
{
    for (size_t at = 0; at < block.used;) {
        const auto *record = reinterpret_cast<const TRecord *>(block.memory + at);
        std::destroy_n(reinterpret_cast<QVariant *>(block.memory + at + record->bytes - ValueBytes(record->values)),
                       record->values);
        at += record->bytes;
    }
    if (block.full)
        TFreeBlocks::Instance().Give(block.memory);
    else
        ::operator delete(block.memory);
}
