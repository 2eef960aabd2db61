#pragma once
// The window's page, every file of arayuz/ packed by araclar/sayfa_gom (library gomulu_sayfa).
#include "cerceve/gomulu.hpp"

namespace lk {

extern const cerceve::GomuluSayfa GOMULU_SAYFA;

}  // namespace lk
