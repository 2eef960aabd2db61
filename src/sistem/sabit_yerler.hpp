#pragma once
// The fixed places of the shipped build. Functions that use one take it as a parameter
// defaulting to these, so tests can point them at a temporary folder.
#include <string_view>

namespace lk {

// "/Applications", unless the build names another folder (UYGULAMALAR_KLASORU).
extern const std::string_view UYGULAMALAR_KLASORU;

// The Launch Services tool is not on PATH; it is always started by this full path.
inline constexpr std::string_view LSREGISTER_YOLU =
    "/System/Library/Frameworks/CoreServices.framework/Frameworks/LaunchServices.framework/"
    "Support/lsregister";

// The only shell the system ever starts, for the delayed self-removal after an uninstall.
inline constexpr std::string_view KABUK = "/bin/sh";

}  // namespace lk
