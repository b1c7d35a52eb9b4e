// Well-formed WAV sounds for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A mono 8-bit PCM sound of samples bytes at 8000 Hz.
inline std::vector<unsigned char> MakeWave(std::uint32_t samples)
{
    auto u32 = [](std::vector<unsigned char>& v, std::uint32_t x)
    {
        for (int i = 0; i < 4; ++i)
            v.push_back(static_cast<unsigned char>(x >> (8 * i)));
    };
    auto u16 = [](std::vector<unsigned char>& v, std::uint32_t x)
    {
        v.push_back(static_cast<unsigned char>(x));
        v.push_back(static_cast<unsigned char>(x >> 8));
    };
    std::vector<unsigned char> w;
    const std::string riff = "RIFF", wave = "WAVEfmt ", data = "data";
    w.insert(w.end(), riff.begin(), riff.end());
    u32(w, 36 + samples);
    w.insert(w.end(), wave.begin(), wave.end());
    u32(w, 16);
    u16(w, 1);    // PCM
    u16(w, 1);    // mono
    u32(w, 8000); // samples per second
    u32(w, 8000); // bytes per second
    u16(w, 1);    // block alignment
    u16(w, 8);    // bits
    w.insert(w.end(), data.begin(), data.end());
    u32(w, samples);
    for (std::uint32_t i = 0; i < samples; ++i)
        w.push_back(static_cast<unsigned char>(128 + (i % 16 < 8 ? 40 : -40)));
    return w;
}
