/*
 * Reads a packed string list in place: a 16-bit count, then entries of one length byte and that
 * many characters. Attach checks each entry and notes its offset, from which Get builds a view and
 * LowerBound searches. Nothing is copied, so the bytes must outlive the attachment and the views.
 */
#include "dict/stringlist.h"

#include "dict/bytes.h"
#include "dict/nlsadapter.h"

bool CStringList::Attach(const unsigned char* bytes, std::size_t length, int locale)
{
    // Runs first so that refused bytes leave an empty list, not the previous one.
    Detach();
    m_locale = locale;
    std::uint32_t count = 0;
    if (bytes == nullptr || !dict::ReadU16(bytes, length, 0, count))
        return false;
    std::vector<std::uint32_t> offsets;
    offsets.reserve(count);
    std::size_t pos = 2;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (pos >= length || !dict::InRange(length, pos + 1, bytes[pos]))
            return false;
        offsets.push_back(static_cast<std::uint32_t>(pos));
        pos += 1 + static_cast<std::size_t>(bytes[pos]);
    }
    m_bytes = bytes;
    m_offsets = std::move(offsets);
    return true;
}

void CStringList::Detach()
{
    m_bytes = nullptr;
    m_offsets.clear();
}

std::string_view CStringList::Get(int i) const
{
    if (i < 0 || i >= Count())
        return {};
    const std::uint32_t pos = m_offsets[static_cast<std::size_t>(i)];
    return {reinterpret_cast<const char*>(m_bytes + pos + 1), m_bytes[pos]};
}

// The entries must ascend in the CompareText order of m_locale.
int CStringList::LowerBound(std::string_view text) const
{
    const int n = Count();
    if (n <= 0)
        return -1;
    auto notGreater = [&](int i) { return dict::CompareText(text, Get(i), m_locale) <= 0; };
    bool lastGreater = !notGreater(0);
    if (!lastGreater)
        return 0;
    int lo = 0;
    int hi = n - 1;
    while (hi - lo > 1)
    {
        const int mid = (lo + hi) / 2;
        lastGreater = !notGreater(mid);
        if (lastGreater)
            lo = mid;
        else
            hi = mid;
    }
    // The loop has not compared the last entry. For a, c, e and text d it ends with lo 1 and hi 2,
    // and this test picks 2 over -3.
    if (hi == n - 1 && hi - lo == 1)
    {
        lastGreater = !notGreater(n - 1);
        if (!lastGreater)
            return n - 1;
    }
    if (lastGreater && hi == n - 1)
        return -3;
    return hi;
}
