// The error record and the recorded end of the program.
#include "engine/program.h"

namespace engine {

namespace {

ErrorRecord record;
// What failed, kept from fail() for the line on standard error at the end.
std::string failure_detail;
// What the program was doing, from set_end_context.
std::string end_context;

}  // namespace

ErrorRecord& error_record() {
    return record;
}

void set_error_code(int code) {
    record.code = code;
    record.line = record.current_line;
    failure_detail.clear();  // a detail belongs to the code recorded with it
}

void clear_error_record() {
    record = ErrorRecord{};
    failure_detail.clear();
}

void set_end_context(const text& context) {
    end_context = context;
}

void end_program() {
    if (record.code == 0) throw ProgramEnd{0, std::string()};
    std::string detail = failure_detail;
    if (!end_context.empty()) detail += (detail.empty() ? "" : " ") + end_context;
    throw ProgramEnd{record.code, detail};
}

void end_program_ok() {
    set_error_code(error_none);
    failure_detail.clear();
    end_program();
}

void fail(int code, const std::string& detail) {
    set_error_code(code);
    failure_detail = detail;
    end_program();
}

}  // namespace engine
