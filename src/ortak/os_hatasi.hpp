#pragma once
// Operating-system failures described the way every message of the system shows them:
// the system's text for the error number, then " (os error N)".
#include <string>
#include <system_error>

namespace lk {

// Never fails; an unknown number still gets the system's "Unknown error N" text. Always valid
// UTF-8, whatever the locale's character set.
std::string os_hata_metni(int hata_no);

// For std::error_code values from std::filesystem and friends. A code outside the system
// category (rare) falls back to its own message.
std::string os_hata_metni(const std::error_code& kod);

// The text for the current errno.
std::string son_os_hatasi();

}  // namespace lk
