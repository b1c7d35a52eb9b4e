// Binary archive over a standard stream: little-endian 32-bit integers and
// single bytes, whatever the host. A read the stream cannot satisfy throws.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>

#include "crossword/export.h"

class CROSSWORD_API CArchiveException : public std::runtime_error
{
public:
    explicit CArchiveException(const char* what) : std::runtime_error(what) {}
};

class CROSSWORD_API CArchive
{
public:
    enum Mode
    {
        store = 0,
        load = 1
    };

    CArchive(std::iostream& stream, Mode mode);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    CArchive& operator<<(int32_t v);
    CArchive& operator<<(uint32_t v);
    CArchive& operator<<(bool v);
    CArchive& operator<<(unsigned char v);
    CArchive& operator>>(int32_t& v);
    CArchive& operator>>(uint32_t& v);
    CArchive& operator>>(bool& v);
    CArchive& operator>>(unsigned char& v);
    // long is 64-bit here; on the wire every integer is 32-bit.
    CArchive& operator<<(long v) { return *this << static_cast<int32_t>(v); }
    CArchive& operator<<(unsigned long v) { return *this << static_cast<uint32_t>(v); }
    CArchive& operator>>(long& v)
    {
        int32_t x = 0;
        *this >> x;
        v = x;
        return *this;
    }
    CArchive& operator>>(unsigned long& v)
    {
        uint32_t x = 0;
        *this >> x;
        v = x;
        return *this;
    }

    void Write(const void* data, unsigned count);
    // Reads exactly count bytes or throws CArchiveException.
    unsigned Read(void* data, unsigned count);

    // Bytes that can still be read (loading from a seekable stream), so
    // readers can refuse sizes the rest of the stream cannot hold before
    // allocating; UINT64_MAX when the stream cannot tell.
    uint64_t RemainingBytes();

private:
    std::iostream& m_stream;
    Mode m_mode;
};
