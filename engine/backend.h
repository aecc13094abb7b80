// The narrow interface beneath the engine: a desktop window (SDL2) or the headless
// script runner. Nothing above the engine knows which one runs.
#pragma once

#include <memory>

#include "engine/controls.h"
#include "engine/picture.h"

namespace engine {

class Backend {
  public:
    virtual ~Backend() = default;
    // The controls held now; pumps the backend's events. Closing the window or the
    // end of a script ends the program from here (ProgramEnd, code 0).
    virtual ControlSet read_controls() = 0;
    // Shows a finished 320 x 240 (or whatever size was set) frame.
    virtual void present(const Picture& frame) = 0;
    // Milliseconds on the backend's clock (real, or virtual for headless).
    virtual double now_ms() = 0;
    // Waits until the clock reads at least `deadline_ms`.
    virtual void wait_until_ms(double deadline_ms) = 0;
    // A busy poll has gone on for long: wait up to `ms`, returning early on input (a
    // backend whose wait ends at once on any event may wait longer).
    virtual void idle_wait_ms(double ms) = 0;
    virtual void shutdown() = 0;
};

Backend& backend();
bool has_backend();
void install_backend(std::unique_ptr<Backend> b);  // replaces (and shuts down) the previous one
void remove_backend();

}  // namespace engine
