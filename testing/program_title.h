// The title line that the panel and the credits show, with the version that
// project() in CMakeLists.txt sets, so that no test writes the version itself.
#pragma once

#include <string>

#include "panel/version.h"

namespace korvan::testing {

inline const std::string kProgramTitleLine = "KORVAN Switch Code Generator v" KORVAN_VERSION;

// A drawn screen with "vX.XX" in its title line, as the version stands.
inline std::string WithVersion(std::string picture) {
  const std::string placeholder = "vX.XX";
  const std::size_t at = picture.find(placeholder);
  if (at != std::string::npos) picture.replace(at, placeholder.size(), "v" KORVAN_VERSION);
  return picture;
}

}  // namespace korvan::testing
