#include "ycDataSetRows.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>

namespace {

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
        return static_cast<std::byte *>(::operator new(TDataSetRows::FullBlockBytes));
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

} // namespace

TDataSetRows::~TDataSetRows()
{
    Clear(0);
}

size_t TDataSetRows::RowBytes() const
{
    return sizeof(TDataSetRow) + size_t(m_fieldCount) * sizeof(QVariant);
}

void TDataSetRows::Clear(int fieldCount)
{
    for (size_t i = 0; i < m_blocks.size(); i++)
        ReleaseBlock(m_blocks[i], i + 1 == m_blocks.size() ? m_rowsInLastBlock : m_blocks[i].capacity);
    m_blocks.clear();
    m_rowsInLastBlock = 0;
    m_fieldCount = fieldCount;
}

// Blocks grow from one row to a full block: a single record's data set
// (every domain object has one) makes and frees only what it uses. Rows
// wider than a 256th of a shared block go into blocks of 256 rows of their
// own: measured on a contact export, the shared blocks made their loads
// slower (more page faults), not faster.
void TDataSetRows::AddBlock()
{
    constexpr size_t MinRowsPerFullBlock = 256;
    const size_t rowBytes = RowBytes();
    const int perFullBlock = int(std::max(FullBlockBytes / rowBytes, MinRowsPerFullBlock));
    const int capacity = m_blocks.empty() ? 1 : std::min(m_blocks.back().capacity * 2, perFullBlock);
    const bool full = capacity == perFullBlock && size_t(capacity) * rowBytes <= FullBlockBytes;
    m_blocks.reserve(m_blocks.size() + 1); // the push below cannot throw and lose the block
    std::byte *memory = full ? TFreeBlocks::Instance().Take()
                             : static_cast<std::byte *>(::operator new(size_t(capacity) * rowBytes));
    m_blocks.push_back(TBlock{memory, capacity, full});
    m_rowsInLastBlock = 0;
}

TDataSetRow *TDataSetRows::Allocate(qint64 id)
{
    if (m_blocks.empty() || m_rowsInLastBlock == m_blocks.back().capacity)
        AddBlock();
    const TBlock &block = m_blocks.back();
    const int index = m_rowsInLastBlock++;
    auto *values = reinterpret_cast<QVariant *>(block.memory + size_t(block.capacity) * sizeof(TDataSetRow))
                   + size_t(index) * size_t(m_fieldCount);
    for (int i = 0; i < m_fieldCount; i++)
        new (values + i) QVariant();
    return new (block.memory + size_t(index) * sizeof(TDataSetRow)) TDataSetRow{id, values};
}

void TDataSetRows::ReleaseBlock(const TBlock &block, int rows)
{
    auto *headers = reinterpret_cast<TDataSetRow *>(block.memory);
    for (int r = 0; r < rows; r++)
        std::destroy_n(headers[r].values, m_fieldCount);
    if (block.full)
        TFreeBlocks::Instance().Give(block.memory);
    else
        ::operator delete(block.memory);
}
