// tovrak_levels: makes, checks and solves the game's level files.
#include <iostream>
#include <string>
#include <vector>

#include "tools/levels/commands.h"

int main(int argc, char** argv) {
    // Drops the program name and the verb. With no verb the range is empty and `verb` is "", which
    // matches no command and falls through to the usage text.
    std::vector<std::string> args(argv + (argc > 1 ? 2 : 1), argv + argc);
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "generate") return levels::run_generate(args, std::cout, std::cerr);
    if (verb == "check") return levels::run_check(args, std::cout, std::cerr);
    if (verb == "solve") return levels::run_solve(args, std::cout, std::cerr);
    if (verb == "report") return levels::run_report(args, std::cout, std::cerr);
    std::cerr
        << "usage: tovrak_levels generate|check|solve|report ...\n"
           "  generate [--seed N] [--threads T] OUT.dat SOLUTIONS.txt\n"
           "  check [--count N] FILE.dat [SOLUTIONS.txt]\n"
           "  solve FILE.dat LEVEL [--max-seconds S] [--max-states N]\n"
           "  report FILE.dat SOLUTIONS.txt [--max-seconds S] [--max-states N] [--threads T]\n";
    // Reached only without a known verb; a known one returns whatever its command returns.
    return 2;
}
