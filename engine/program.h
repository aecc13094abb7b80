// The error record and the recorded end of the program.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/values.h"

namespace engine {

// Error codes the engine records before it ends the program.
enum ErrorCode : int {
    error_none = 0,
    error_read = 3,     // a line read with no open file or nothing left
    error_storage = 7,  // a channel outside 0..7, or no storage for an array
    error_undimensioned = 8,
    error_bounds = 9,
};

struct ErrorRecord {
    int code = 0;
    int line = 0;
    int current_line = 0;
};
ErrorRecord& error_record();
void set_error_code(int code);
void clear_error_record();

// Thrown by end_program and caught only by the program's entry (and by tests).
struct ProgramEnd : std::exception {
    int code;
    std::string detail;  // what failed, for the line on standard error; empty for a clean end
    ProgramEnd(int c, std::string d) : code(c), detail(std::move(d)) {}
    const char* what() const noexcept override { return detail.c_str(); }
};

// A few words on what the program is doing, which the line of an end caused by a
// failure carries after what failed ("while playing level 12 of tovrak.dat"); empty
// for none. Kept until it is set again.
void set_end_context(const text& context);

// Ends the program with the recorded error code.
[[noreturn]] void end_program();
// Records error code 0, then end_program.
[[noreturn]] void end_program_ok();
// Records `code` with a description of what failed, then end_program.
[[noreturn]] void fail(int code, const std::string& detail);

}  // namespace engine
