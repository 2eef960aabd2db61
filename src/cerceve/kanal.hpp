#pragma once
// Channels: how the native side sends a page's callback more than one message (a menu item's
// activations). The page creates the channel, registers its callback under a number and sends
// it in an argument as "__CHANNEL__:<number>" (or the bare number); the native side calls
// the page's __CERCEVE_KANAL__({id, payload}).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace lk::cerceve {

// The channel number an argument names, or nothing when it names none.
std::optional<std::uint32_t> kanal_no(const nlohmann::json& deger);

// The text the page's channel receiver gets: {"id": number, "payload": value}.
std::string kanal_metni(std::uint32_t no, const nlohmann::json& yuk);

}  // namespace lk::cerceve
