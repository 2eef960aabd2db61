#pragma once
// The numeric user id that names the user's launchd domain.
#include <string>

namespace lk {

// What `id -u` prints (found through PATH, no shell), trimmed of white space at both ends and
// decoded lossily. Its exit status is not looked at; the empty text when it cannot be run.
std::string kullanici_kimligi();

}  // namespace lk
