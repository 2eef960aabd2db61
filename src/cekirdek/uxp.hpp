#pragma once
// The user's UXP folder, the places inside it, and the host's plugin registry PS.json.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "ortak/sonuc.hpp"

namespace lk {

struct UxpKlasoru {
  std::filesystem::path yol;  // <HOME>/Library/Application Support/Adobe/UXP
  bool ters_bolu = false;     // "\" instead of "/" inside PS.json's "path" values
};

// From HOME alone; touches nothing on disk. Fails with "HOME bulunamadı" when HOME is
// missing or not valid UTF-8.
Sonuc<UxpKlasoru> uxp_klasoru();

// Pure path building: <yol>/PluginsInfo/v1/PS.json, <yol>/Plugins/External and
// <yol>/Plugins/External/com.lumikarta.sarnilova_<surum> (the version never trimmed).
std::filesystem::path ps_json_yolu(const UxpKlasoru& uxp);
std::filesystem::path harici_klasoru(const UxpKlasoru& uxp);
std::filesystem::path eklenti_klasoru(const UxpKlasoru& uxp, std::string_view surum);

// The largest registry that is read: 64 MiB.
inline constexpr std::uint64_t PS_JSON_SINIRI = 64ull << 20;

// The registry at `yol`. A file that is absent (or unreachable) or holds only byte-order marks
// and white space reads as {"plugins":[]}. Only a regular file (links followed) of at most
// PS_JSON_SINIRI bytes is read, without ever waiting on it. Fails, touching nothing, with
// "PS.json okunamadı: …" (the system's cause, "düzenli dosya değil (<kind>)" or "dosya 64 MiB
// sınırını aşıyor"), "PS.json bozuk, dokunulmadı: …" or "PS.json beklenmeyen biçimde, dokunulmadı".
Sonuc<nlohmann::json> ps_json_oku(const std::filesystem::path& yol);

// The registry as it is written: compact, keys sorted by their UTF-8 bytes at every depth,
// only the escapes JSON requires, no byte-order mark, no final newline.
std::string ps_json_metni(const nlohmann::json& belge);

// Registers version `surum` of the plugin (or, without one, unregisters it), keeping every
// foreign entry and key. PS.json is first copied to "PS.json.lumikarta-yedek" (a new file with
// ordinary rights, 0644 before the file-mode mask), then replaced atomically (rewritten in
// place only when its folder takes no new file), then read back; a registry that does not
// verify is put back from the backup. A PS.json that may not be written is left alone.
// Fails with the reader's text, "klasör açılamadı: …", "yedek alınamadı: …",
// "PS.json yazılamadı: …" (PS.json as it was) or "PS.json doğrulanamadı, eski hali geri konuldu".
Sonuc<void> ps_json_guncelle(const UxpKlasoru& uxp, std::optional<std::string_view> surum);

// The version that PS.json names for the plugin: the "versionString" of its first entry,
// when that is a string, whether or not the folder exists; nothing on any failure.
std::optional<std::string> kayitli_surum(const UxpKlasoru& uxp);

// The version that PS.json names for the plugin, provided its folder holds a manifest.json;
// nothing on any failure, and nothing for a version with a NUL byte (it names no folder).
std::optional<std::string> kurulu_surum(const UxpKlasoru& uxp);

}  // namespace lk
