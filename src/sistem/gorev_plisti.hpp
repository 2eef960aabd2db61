#pragma once
// The login agent's property list: launchd starts the installed copy with "--sessiz" when
// the agent is loaded and every six hours after that.
#include <filesystem>
#include <string>

namespace lk {

// The ten lines of the agent's property list, each ending in "\n", for the executable at
// `calistirilabilir` (shown lossily as UTF-8, "&" then "<" escaped; nothing else is).
std::string gorev_plisti(const std::filesystem::path& calistirilabilir);

}  // namespace lk
