// Writing an output file of a command: to a temporary file beside it, then
// renamed over it, so a failed write leaves nothing half-written.
#pragma once

#include <string>

namespace cli
{

// False (with the reason in error) when the file cannot be written.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

} // namespace cli
