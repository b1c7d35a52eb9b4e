// The check a sound passes before it is played or kept: a RIFF/WAVE file of
// PCM samples whose chunks all lie inside the bytes at hand.
#pragma once

#include <cstddef>

namespace dict
{

// True for a RIFF/WAVE file with a sound "fmt " chunk (PCM, 1 to 8 channels,
// 8, 16, 24 or 32 bits, a sample rate from 1 to 384000, a block alignment
// that fits them) followed by a "data" chunk, every chunk inside the RIFF
// chunk and the RIFF chunk inside size.
bool IsWellFormedWave(const unsigned char* data, std::size_t size);

} // namespace dict
