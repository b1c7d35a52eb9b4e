// Random dictionary words: an engine of its own, seeded once, and draws of
// distinct word numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace dict
{

// The random source of the word selection: one engine, seeded once (from
// the system's entropy, or a fixed seed for reproducible runs), never
// reseeded between draws.
class CRandomWords
{
public:
    explicit CRandomWords(std::optional<std::uint32_t> seed = std::nullopt);

    // min(count, wordCount) distinct word numbers from 1..wordCount in random
    // order, each equally likely; empty when either is 0.
    std::vector<std::uint32_t> Draw(std::uint32_t wordCount, std::uint32_t count);
    // One number uniformly from 0..bound-1 (0 when bound is 0).
    std::uint32_t Below(std::uint32_t bound);

    std::mt19937& Engine() { return m_engine; }

private:
    std::mt19937 m_engine;
};

// Distinct word numbers as CRandomWords::Draw, from the given engine.
std::vector<std::uint32_t> DrawDistinctWords(std::uint32_t wordCount, std::uint32_t count,
                                             std::mt19937& engine);

} // namespace dict
