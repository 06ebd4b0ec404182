// The command line of the tools: operands and a few known flags. "--help"
// (or "-h") prints the usage and ends the program with 0; an option the tool
// does not know, or more operands than it takes, prints the usage to
// standard error and ends it with 2, before anything is written. "--" ends
// the options, so a file name may start with a dash.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

struct ToolArgs {
    std::vector<std::string> operands;
    std::set<std::string> flags;  // the known flags that were given
};

inline ToolArgs ParseToolArgs(int argc, char** argv, const char* usage, std::size_t max_operands,
                              std::initializer_list<const char*> known_flags = {}) {
    ToolArgs args;
    bool options = true;
    const char* slash = std::strrchr(argv[0], '/');
    const char* program = slash ? slash + 1 : argv[0];
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "%s: %s\n%s", program, why.c_str(), usage);
        std::exit(2);
    };
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (options && std::strcmp(arg, "--") == 0) {
            options = false;
        } else if (options && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
            std::fputs(usage, stdout);
            std::exit(0);
        } else if (options && arg[0] == '-' && arg[1] != '\0') {
            bool known = false;
            for (const char* flag : known_flags) known = known || std::strcmp(arg, flag) == 0;
            if (!known) fail(std::string("unknown option ") + arg);
            args.flags.insert(arg);
        } else {
            args.operands.push_back(arg);
        }
    }
    if (args.operands.size() > max_operands) fail("too many arguments");
    return args;
}
