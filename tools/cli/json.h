// JSON output of crucinet-cli.
#pragma once

#include <string>

namespace cli
{

// A JSON string literal of UTF-8 text, quotes and control characters escaped.
std::string JsonString(const std::string& utf8);

} // namespace cli
