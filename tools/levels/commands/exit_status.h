// The exit statuses of plimsaw-levels, shared by its commands.
#pragma once

namespace levels {

inline constexpr int kExitGood = 0;
inline constexpr int kExitLevelFails = 1;  // a level, or a file the command read, is not right
inline constexpr int kExitUsage = 2;       // the command line itself is wrong

}  // namespace levels
