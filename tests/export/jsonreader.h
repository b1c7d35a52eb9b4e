// A small JSON reader for the tests: the ipuz writer is checked by reading
// its output back with code that shares nothing with it.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Turns JSON text into a tree of JsonValue nodes that a test can index by member name or position.
// Parse builds a short-lived reader over the text, and Value picks a branch by the first character
// that is not white space, calling itself for members and items. The methods share one position,
// m_pos, which each leaves just behind what it has consumed. Input the reader rejects ends in an
// exception, not in a partial tree.
struct JsonValue
{
    enum Kind
    {
        Null,
        Bool,
        Number,
        String,
        Array,
        Object
    } kind = Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;
    // The map sorts its names, so the written order has to be kept apart for tests that look at
    // it.
    std::vector<std::string> order; // member names as written

    // Throws on a missing name instead of inserting an empty value as std::map's own operator[]
    // would, so a wrong name ends the test's lookup at once. A value that is no object fails the
    // same way.
    const JsonValue& operator[](const std::string& name) const
    {
        auto it = members.find(name);
        if (kind != Object || it == members.end())
            throw std::runtime_error("no member " + name);
        return it->second;
    }
    const JsonValue& operator[](size_t i) const
    {
        if (kind != Array || i >= items.size())
            throw std::runtime_error("no item " + std::to_string(i));
        return items[i];
    }
    bool Has(const std::string& name) const { return kind == Object && members.count(name) != 0; }
    // Counts items for an array and members otherwise, so a number, string, bool or null gives 0.
    size_t Size() const { return kind == Array ? items.size() : members.size(); }
};

class JsonReader
{
public:
    static JsonValue Parse(const std::string& text)
    {
        JsonReader r(text);
        JsonValue v = r.Value();
        // White space may follow the value, but anything else left over is an error: "1 2" reads 1
        // and then throws.
        r.Space();
        if (r.m_pos != text.size())
            throw std::runtime_error("text after the value");
        return v;
    }

private:
    explicit JsonReader(const std::string& text) : m_text(text) {}

    void Space()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\n' ||
                                         m_text[m_pos] == '\r' || m_text[m_pos] == '\t'))
            ++m_pos;
    }
    // Skips white space first, so afterwards m_pos stands on the character returned. Value relies
    // on this when it hands over to Word or std::stod.
    char Peek()
    {
        Space();
        if (m_pos >= m_text.size())
            throw std::runtime_error("unexpected end");
        return m_text[m_pos];
    }
    void Expect(char c)
    {
        if (Peek() != c)
            throw std::runtime_error(std::string("expected ") + c + " at " + std::to_string(m_pos));
        ++m_pos;
    }
    // Compares at m_pos without skipping white space. The callers have already placed the position
    // on the first letter.
    void Word(const char* w)
    {
        const std::string s(w);
        if (m_text.compare(m_pos, s.size(), s) != 0)
            throw std::runtime_error("bad literal");
        m_pos += s.size();
    }

    // Appends the code point as one to four UTF-8 bytes, six bits to each trailing byte. For
    // example 0xE9 takes the second branch: 0xC0 | 3 gives C3 and 0x80 | 0x29 gives A9.
    static void Utf8(unsigned cp, std::string& out)
    {
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else if (cp < 0x800)
        {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
        else if (cp < 0x10000)
        {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    unsigned Hex4()
    {
        // substr would quietly return fewer than four characters at the end of the text, so the
        // length is checked beforehand.
        if (m_pos + 4 > m_text.size())
            throw std::runtime_error("short escape");
        const unsigned v = static_cast<unsigned>(std::stoul(m_text.substr(m_pos, 4), nullptr, 16));
        m_pos += 4;
        return v;
    }

    // Expect may skip white space before the opening quote. From there on the text is read byte by
    // byte without Peek, because blanks inside the quotes belong to the string.
    std::string Str()
    {
        Expect('"');
        std::string out;
        for (;;)
        {
            if (m_pos >= m_text.size())
                throw std::runtime_error("open string");
            // Unsigned, because UTF-8 bytes from 0x80 up would be negative in a signed char and be
            // taken for control characters below.
            const unsigned char c = static_cast<unsigned char>(m_text[m_pos++]);
            if (c == '"')
                return out;
            if (c < 0x20)
                throw std::runtime_error("control character in a string");
            if (c != '\\')
            {
                out += static_cast<char>(c);
                continue;
            }
            // at() throws when the backslash is the last character of the text.
            const char e = m_text.at(m_pos++);
            switch (e)
            {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u':
            {
                unsigned cp = Hex4();
                if (cp >= 0xD800 && cp < 0xDC00)
                {
                    Word("\\u");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (Hex4() - 0xDC00);
                }
                Utf8(cp, out);
                break;
            }
            default:
                throw std::runtime_error("bad escape");
            }
        }
    }

    JsonValue Value()
    {
        JsonValue v;
        const char c = Peek();
        if (c == '{')
        {
            v.kind = JsonValue::Object;
            ++m_pos;
            // The empty object is settled here, since the loop below insists on a name. That also
            // makes a comma before the closing brace an error.
            if (Peek() == '}')
            {
                ++m_pos;
                return v;
            }
            for (;;)
            {
                const std::string name = Str();
                Expect(':');
                // Assigning to the map would silently replace the first value, so a repeated name
                // is refused before it is stored.
                if (v.members.count(name) != 0)
                    throw std::runtime_error("member twice: " + name);
                v.order.push_back(name);
                v.members[name] = Value();
                if (Peek() == ',')
                {
                    ++m_pos;
                    continue;
                }
                Expect('}');
                return v;
            }
        }
        if (c == '[')
        {
            v.kind = JsonValue::Array;
            ++m_pos;
            if (Peek() == ']')
            {
                ++m_pos;
                return v;
            }
            for (;;)
            {
                v.items.push_back(Value());
                if (Peek() == ',')
                {
                    ++m_pos;
                    continue;
                }
                Expect(']');
                return v;
            }
        }
        if (c == '"')
        {
            v.kind = JsonValue::String;
            v.text = Str();
            return v;
        }
        if (c == 't' || c == 'f')
        {
            v.kind = JsonValue::Bool;
            v.boolean = c == 't';
            Word(v.boolean ? "true" : "false");
            return v;
        }
        if (c == 'n')
        {
            // The kind stays at its default, Null.
            Word("null");
            return v;
        }
        // What remains is taken as a number. std::stod throws if none starts here, and otherwise
        // reports in used how many characters it read, which moves the position on.
        size_t used = 0;
        v.kind = JsonValue::Number;
        v.number = std::stod(m_text.substr(m_pos), &used);
        m_pos += used;
        return v;
    }

    // A reference, not a copy: the text must outlive the reader, which holds because the reader is
    // local to Parse.
    const std::string& m_text;
    size_t m_pos = 0;
};
