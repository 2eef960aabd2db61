#pragma once
// The login agent's property list: launchd starts the installed copy with "--sessiz" when
// the agent is loaded and every six hours after that.
#include <filesystem>
#include <string>

#include "ortak/sonuc.hpp"

namespace lk {

// The ten lines of the agent's property list, each ending in "\n", for the executable at
// `calistirilabilir`, shown lossily as UTF-8 with "&", "<" and ">" escaped (and a carriage
// return as "&#13;", which a reader would otherwise turn into a line feed). Fails, with a
// cause naming the character, when the path holds a character that XML 1.0 cannot carry (a
// control character other than tab, line feed and carriage return, U+FFFE or U+FFFF): launchd
// could not read the list.
Sonuc<std::string> gorev_plisti(const std::filesystem::path& calistirilabilir);

}  // namespace lk
