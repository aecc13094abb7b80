// The program's real end, called by the program's entry with what end_program threw,
// and the program's own folder.
#pragma once

#include <string>
#include <vector>

#include "engine/program.h"

namespace engine {

// Prints "shutdown", shuts the backend down, changes to the program's folder,
// replaces the process with gp2xmenu (program folder, then /usr/gp2x) and, when
// none starts, prints "exit". Returns the exit status: the error code.
int finish_program(const ProgramEnd& end);

// The folder of the running program: /proc/self/exe, else the "_" variable, else ".".
std::string program_folder();

}  // namespace engine

// The steps of finish_program, for tests.
namespace engine::program_end {

// The console menu programs to try, in order, for a program living in `folder`.
std::vector<std::string> menu_candidates(const std::string& folder);

// True for an existing regular file that we may execute.
bool is_executable_file(const std::string& path);

// finish_program with the working folder and the menu programs given.
int finish_in(const ProgramEnd& end, const std::string& folder,
              const std::vector<std::string>& menus);

}  // namespace engine::program_end
