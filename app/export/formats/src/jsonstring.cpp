/*
 * Turns UTF-8 text into a quoted JSON string, escaping what JSON forbids inside quotes.
 */
#include "exportformats/jsonstring.h"

std::string JsonString(const std::string& utf8)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    // Read as unsigned, so bytes from 0x80 up do not count as control characters and multi-byte
    // letters pass unchanged.
    for (const unsigned char c : utf8)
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
                // Two hex digits complete the escape: byte 0x1B gives 001b.
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
            else
                out += static_cast<char>(c);
        }
    }
    return out + "\"";
}
