#include "engine/backend.h"

#include "engine/program.h"

namespace engine {

namespace {

// Never destroyed at exit: the program's end removes the backend itself, and a
// window torn down from exit() (say after the display has gone) can hang.
std::unique_ptr<Backend>& installed() {
    static auto* current = new std::unique_ptr<Backend>;
    return *current;
}

}  // namespace

Backend& backend() {
    if (!installed()) fail(1, "the engine has not been started (no backend)");
    return *installed();
}

bool has_backend() {
    return installed() != nullptr;
}

void install_backend(std::unique_ptr<Backend> b) {
    remove_backend();
    installed() = std::move(b);
}

void remove_backend() {
    // Taken out of its slot first, so that a shutdown that ends the program cannot
    // leave a half shut-down backend installed.
    std::unique_ptr<Backend> old = std::move(installed());
    if (old) old->shutdown();
}

}  // namespace engine
