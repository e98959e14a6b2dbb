/*
 * Constructs the program, binding the shared store and platform services.
 */
#include "core/Program.h"

namespace zelkor {

Program::Program(Store& store, platform::Platform& services)
    : forms::WindowManager(services), s(store), platform(services) {}

}  // namespace zelkor
