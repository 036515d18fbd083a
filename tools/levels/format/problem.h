// How the level tool's steps answer: a problem in words for the user, or nothing when all
// went well.
#pragma once

#include <optional>
#include <string>

namespace levels {

using Problem = std::optional<std::string>;

}  // namespace levels
