/*
 * Builds a quoted JSON literal byte by byte, so multi-byte UTF-8 passes through unchanged and
 * unvalidated.
 */
#include "json.h"

#include <cstdio>

namespace cli
{

std::string JsonString(const std::string& utf8)
{
    std::string out = "\"";
    // Unsigned, since where char is signed, bytes from 0x80 up would be negative and pass the c <
    // 0x20 test below.
    for (unsigned char c : utf8)
    {
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20)
            {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            }
            else
                out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace cli
