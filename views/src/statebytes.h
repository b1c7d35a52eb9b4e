// The state bytes of a views object: a four-letter tag naming the class, a
// version, then 32-bit little-endian fields. Readers accept exactly the size
// of their version and check each field's range, so a damaged document
// never puts a view into a state it cannot show.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace cnstate
{

constexpr int kTagSize = 4;
constexpr std::int32_t kVersion = 1;

// Size of a record with `fields` fields after tag and version.
constexpr unsigned RecordSize(int fields)
{
    return static_cast<unsigned>(kTagSize + 4 + 4 * fields);
}

class CWriter
{
public:
    CWriter(const char* tag, std::int32_t version)
    {
        // Byte by byte: GCC 12 warns, wrongly, of an overflow when a range
        // insert into the empty vector is inlined.
        m_bytes.reserve(64);
        for (int i = 0; i < kTagSize; ++i)
            m_bytes.push_back(static_cast<unsigned char>(tag[i]));
        Int(version);
    }
    CWriter& Int(std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<unsigned char>(u >> (8 * i)));
        return *this;
    }
    const std::vector<unsigned char>& Bytes() const { return m_bytes; }
    void CopyTo(unsigned char* out) const
    {
        if (out != nullptr && !m_bytes.empty())
            std::memcpy(out, m_bytes.data(), m_bytes.size());
    }

private:
    std::vector<unsigned char> m_bytes;
};

class CReader
{
public:
    // Valid only when the bytes carry the tag, the version (1 unless a
    // class says otherwise) and exactly `fields` fields.
    CReader(const unsigned char* data, unsigned size, const char* tag, int fields,
            std::int32_t version = kVersion)
        : m_data(data), m_size(size)
    {
        m_ok =
            data != nullptr && size == RecordSize(fields) && std::memcmp(data, tag, kTagSize) == 0;
        m_pos = kTagSize;
        if (m_ok)
            m_ok = Next() == version;
    }
    bool Ok() const { return m_ok; }
    // The next field, which must lie in [low, high]; a field outside makes
    // the whole record invalid.
    std::int32_t Int(std::int32_t low, std::int32_t high)
    {
        if (!m_ok)
            return low;
        const std::int32_t v = Next();
        if (v < low || v > high)
        {
            m_ok = false;
            return low;
        }
        return v;
    }

private:
    std::int32_t Next()
    {
        if (m_pos + 4 > m_size)
        {
            m_ok = false;
            return 0;
        }
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<std::uint32_t>(m_data[m_pos + static_cast<unsigned>(i)]) << (8 * i);
        m_pos += 4;
        return static_cast<std::int32_t>(u);
    }

    const unsigned char* m_data;
    unsigned m_size;
    unsigned m_pos = 0;
    bool m_ok = false;
};

} // namespace cnstate
