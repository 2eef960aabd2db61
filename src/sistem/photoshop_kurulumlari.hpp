#pragma once
// The Photoshop applications installed in the Applications folder.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sistem/sabit_yerler.hpp"

namespace lk {

// One installation: `ad` is its folder name without the leading "Adobe " ("Photoshop 2025"),
// `yol` the path of its bundle ("/Applications/Adobe Photoshop 2025/Adobe Photoshop
// 2025.app"). Both are valid UTF-8: bytes of a name that are not become U+FFFD.
struct PhotoshopKurulumu {
  std::string ad;
  std::string yol;

  bool operator==(const PhotoshopKurulumu&) const = default;
};

// Looks at the direct entries of `uygulamalar` whose names begin with "Adobe Photoshop"
// (case-sensitive) and keeps those holding "<name>/<name>.app" (any kind of file, links
// followed). No two records share a `yol`; the list is in `photoshop_sirala` order.
// Never fails: a missing or unreadable folder gives the empty list, a read error in the
// middle of the listing keeps what was read before it.
std::vector<PhotoshopKurulumu> photoshoplari_bul(
    const std::filesystem::path& uygulamalar = UYGULAMALAR_KLASORU);

// Stable sort by `ad`, greatest first, in plain byte order of the UTF-8 text (a text that
// is a prefix of another is the smaller): "Photoshop CC 2019" > "Photoshop 2026".
void photoshop_sirala(std::vector<PhotoshopKurulumu>& liste);

}  // namespace lk
