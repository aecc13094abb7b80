// Engine-internal: the pieces of the program's real end, for finish_program and tests.
#pragma once

#include <string>
#include <vector>

#include "program.h"

namespace engine::program_end {

// The console menu programs to try, in order, for a program living in `folder`.
std::vector<std::string> menu_candidates(const std::string& folder);

// True for an existing regular file that we may execute.
bool is_executable_file(const std::string& path);

// finish_program with the working folder and the menu programs given.
int finish_in(const ProgramEnd& end, const std::string& folder,
              const std::vector<std::string>& menus);

}  // namespace engine::program_end
