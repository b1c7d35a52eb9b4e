// JSON string literals, for every JSON the program and its tools write (ipuz
// files, the dumps of crucinet-cli).
#pragma once

#include <string>

// A JSON string literal of UTF-8 text: the quotes around it, '"' and '\'
// escaped, and every control character below 0x20 written as an escape
// (\n, \r, \t, else \u00xx with lower-case hex digits). Other bytes are
// copied as they are, so the output is as valid UTF-8 as the input.
std::string JsonString(const std::string& utf8);
