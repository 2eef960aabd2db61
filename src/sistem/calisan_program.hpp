#pragma once
// Where the running program lies, and the application bundle around it.
#include <filesystem>
#include <optional>

#include "ortak/sonuc.hpp"

namespace lk {

// The running executable's path as the operating system reports it (sistem/platform.hpp), not
// resolved or made canonical any further. Fails with the system's error text.
Sonuc<std::filesystem::path> calisan_program_yolu();

// The bundle that holds an executable: the path three levels up, which for
// "<bundle>.app/Contents/MacOS/<name>" is "<bundle>.app". Neither the extension nor the
// existence is looked at. Trailing "/" do not count as levels; the root and the empty path
// have no level above them. Nothing when the path has fewer than three levels above it.
std::optional<std::filesystem::path> uygulama_paketi(const std::filesystem::path& calistirilabilir);

// The last component of a path ("c" for "/a/b/c" and "/a/b/c/"); nothing for the root,
// the empty path or a path ending in "..".
std::optional<std::filesystem::path> dosya_adi(const std::filesystem::path& yol);

}  // namespace lk
