// Sub-commands of crucinet-cli register themselves here, so each command
// lives in its own source file and main() only dispatches.
#pragma once

#include <string>
#include <vector>

namespace cli
{

// Exit statuses shared by every command.
enum EExit
{
    eExitOk = 0,
    eExitNotFound = 1, // the item does not exist, or the request was declined
    eExitUsage = 2     // bad usage, or an input that cannot be read
};

// args holds the words after the command name.
using CommandFn = int (*)(const std::vector<std::string>& args);

struct CCommand
{
    const char* name;
    const char* usage;
    CommandFn run;
};

// Registers a command at static-initialisation time; answers true.
bool RegisterCommand(const CCommand& command);

const std::vector<CCommand>& Commands();

} // namespace cli
