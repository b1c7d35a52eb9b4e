/*
 * Keeps the table of sub-commands and runs the one named by the first argument. Registrations made
 * during static initialisation are in place before main scans the table. The matching command gets
 * the remaining words, and its return value becomes the exit status.
 */
#include "command.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace cli
{

static std::vector<CCommand>& Registry()
{
    // Built on first use, so a registration from another source file works whatever the order of
    // static initialisation.
    static std::vector<CCommand> commands;
    return commands;
}

bool RegisterCommand(const CCommand& command)
{
    Registry().push_back(command);
    return true;
}

const std::vector<CCommand>& Commands()
{
    return Registry();
}

} // namespace cli

static void PrintUsage()
{
    std::fprintf(stderr, "usage: crucinet-cli COMMAND [ARGS...]\n");
    for (const cli::CCommand& c : cli::Commands())
        std::fprintf(stderr, "  crucinet-cli %s %s\n", c.name, c.usage);
}

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        PrintUsage();
        return cli::eExitUsage;
    }
    for (const cli::CCommand& c : cli::Commands())
    {
        if (std::strcmp(c.name, argv[1]) != 0)
            continue;
        std::vector<std::string> args(argv + 2, argv + argc);
        try
        {
            return c.run(args);
        }
        catch (const std::exception& e)
        {
            std::fprintf(stderr, "crucinet-cli %s: %s\n", c.name, e.what());
            return cli::eExitUsage;
        }
    }
    std::fprintf(stderr, "crucinet-cli: unknown command '%s'\n", argv[1]);
    PrintUsage();
    return cli::eExitUsage;
}
