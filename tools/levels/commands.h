// The tool's verbs; each returns the process's exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace levels {

int run_generate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run_check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run_solve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run_report(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace levels
