#pragma once
// Swapping two entries of one file system in a single step, where the system offers it.
#include <filesystem>

#include "ortak/sonuc.hpp"

namespace lk {

// Atomic: afterwards `a` names what `b` named and the other way round (files, folders or
// links, not followed), and no reader, nor a crash, ever finds either name missing. Both must
// exist on the same file system. Fails with the system's description, changing nothing, also
// where the system or the file system cannot swap (the caller then needs another way).
Sonuc<void> yerlerini_degistir(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace lk
