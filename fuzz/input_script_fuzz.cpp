// The headless backend's input script on arbitrary bytes. A script is either refused
// with the engine's harness status and a detail naming its line, or it gives commands
// that the backend can run: in line order, a plain snap name, an `end` at the close.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/headless_backend.h"
#include "engine/program.h"
#include "fuzz/fuzz_support.h"

namespace {

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "input script fuzz: %s\n", what);
    std::abort();
}

bool plain_name(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.';
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    const int lines = int(std::count(script.begin(), script.end(), '\n')) + 1;
    try {
        const auto commands = engine::parse_input_script(script, "fuzz.script");
        check(!commands.empty() && commands.back().kind == engine::ScriptCommand::end,
              "a script whose commands do not close with an end");
        int line = 0;
        for (const auto& c : commands) {
            check(c.line >= line, "commands out of line order");
            line = c.line;
            if (c.kind == engine::ScriptCommand::snap)
                check(plain_name(c.name), "a snap name that is not a plain file name");
            if (c.kind == engine::ScriptCommand::press || c.kind == engine::ScriptCommand::release)
                check(c.controls != 0, "a press or release of no control");
        }
        check(line <= lines + 1, "a command on a line the script does not have");
    } catch (const engine::ProgramEnd& end) {
        check(end.code == engine::headless_failure_code, "a refused script with another status");
        check(end.detail.find("fuzz.script") != std::string::npos,
              "a refusal that does not name the script");
    }
    return 0;
}
