#pragma once

#include <string_view>

#include "base/error.h"

namespace inkra::update {

// Refuses, with an UpdateError that says why, bytes this machine cannot start as the
// program: anything but a 64-bit little-endian ELF file for this build's machine whose
// type is an executable or a shared object (as position-independent executables are).
Status check_executable_format(std::string_view bytes);

}  // namespace inkra::update
