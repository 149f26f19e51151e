#pragma once
// How a program of the suite ends: 0, or 1 after a fatal error (a file that must be there
// could not be read, no host, a host too old).
namespace gtd::common {

inline constexpr int kExitNormal = 0;
inline constexpr int kExitFatal = 1;

}  // namespace gtd::common
