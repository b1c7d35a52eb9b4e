#include "dict/randomdraw.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace dict
{

CRandomWords::CRandomWords(std::optional<std::uint32_t> seed)
{
    if (seed)
        m_engine.seed(*seed);
    else
    {
        std::random_device device;
        std::seed_seq sequence{device(), device(), device(), device()};
        m_engine.seed(sequence);
    }
}

std::vector<std::uint32_t> CRandomWords::Draw(std::uint32_t wordCount, std::uint32_t count)
{
    return DrawDistinctWords(wordCount, count, m_engine);
}

std::uint32_t CRandomWords::Below(std::uint32_t bound)
{
    if (bound == 0)
        return 0;
    return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(m_engine);
}

std::vector<std::uint32_t> DrawDistinctWords(std::uint32_t wordCount, std::uint32_t count,
                                             std::mt19937& engine)
{
    const std::uint32_t n = std::min(count, wordCount);
    std::vector<std::uint32_t> out;
    if (n == 0)
        return out;
    out.reserve(n);
    if (n > wordCount / 4)
    {
        // Many of the words: a partial shuffle of all numbers.
        std::vector<std::uint32_t> all(wordCount);
        std::iota(all.begin(), all.end(), 1u);
        for (std::uint32_t i = 0; i < n; ++i)
        {
            std::uniform_int_distribution<std::uint32_t> pick(i, wordCount - 1);
            std::swap(all[i], all[pick(engine)]);
        }
        all.resize(n);
        return all;
    }
    // Few of many: draw again on a repeat (at most a quarter are taken, so a
    // draw repeats with a chance below 1/4).
    std::unordered_set<std::uint32_t> taken;
    taken.reserve(n * 2);
    std::uniform_int_distribution<std::uint32_t> pick(1, wordCount);
    while (out.size() < n)
    {
        const std::uint32_t w = pick(engine);
        if (taken.insert(w).second)
            out.push_back(w);
    }
    return out;
}

} // namespace dict
