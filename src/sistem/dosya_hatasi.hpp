#pragma once
// The texts of file errors as the installation steps report them.
#include <optional>
#include <string>
#include <system_error>

namespace lk {

// Nothing for no error (a zero code); else the error's standard description: for an
// operating-system error "<system text> (os error N)", for any other its own message.
std::optional<std::string> hata_metni(const std::error_code& hata);

}  // namespace lk
