#pragma once
// Build-time tools: the one way the build puts a file's bytes into the executable. The source
// written here pulls the file in with the assembler's .incbin, so the compiler never parses the
// bytes (a large file costs no compile time) and they land in read-only data as they are.
// Shared by dosya_gom (one file under one name) and sayfa_gom (a page folder).
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

namespace lk::araclar {

[[noreturn]] inline void dur(std::string_view arac, const std::string& mesaj) {
  std::cerr << arac << ": " << mesaj << "\n";
  std::exit(1);
}

inline std::string oku(std::string_view arac, const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  if (!f) dur(arac, "okunamadı: " + p.string());
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void yaz(std::string_view arac, const std::filesystem::path& p, const std::string& metin) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << metin;
  if (!f) dur(arac, "yazılamadı: " + p.string());
}

// A C++ string literal holding exactly these bytes.
inline std::string cpp_metni(std::string_view s) {
  std::string c = "\"";
  for (unsigned char ch : s) {
    if (ch == '"' || ch == '\\') {
      c += '\\';
      c += static_cast<char>(ch);
    } else if (ch == '\n') {
      c += "\\n";
    } else if (ch < 0x20 || ch >= 0x7f) {
      char b[8];
      std::snprintf(b, sizeof b, "\\%03o", ch);
      c += b;
    } else {
      c += static_cast<char>(ch);
    }
  }
  return c + "\"";
}

// The C symbol that holds the bytes behind a qualified C++ name: "lk::GOMULU_PAKET" gives
// "lk_gomulu_lk_GOMULU_PAKET".
inline std::string sembol_adi(std::string_view ad) {
  std::string s = "lk_gomulu_";
  for (std::size_t i = 0; i < ad.size(); ++i) {
    if (ad.substr(i, 2) == "::") {
      s += '_';
      ++i;
    } else {
      s += ad[i];
    }
  }
  return s;
}

// Source text that places the `boyut` bytes of `dosya` under the C symbol `sembol` in read-only
// data, followed by one zero byte that the size leaves out (so text can also be read as a C
// string), and declares them as `extern "C" const <oge_turu> sembol[boyut + 1]`: an array of
// known bound, whose element addresses are constant expressions.
inline std::string gomme_kaynagi(const std::string& sembol, const std::filesystem::path& dosya,
                                 std::size_t boyut, std::string_view oge_turu) {
  // The assembler reads the file name as a string of its own.
  std::string ad;
  for (char c : std::filesystem::absolute(dosya).string()) {
    if (c == '"' || c == '\\') ad += '\\';
    ad += c;
  }
  const auto satirlar = [](std::initializer_list<std::string> s) {
    std::string a;
    for (const auto& x : s) a += "    " + cpp_metni(x + "\n") + "\n";
    return a;
  };
  std::string o;
  o += "#if defined(__APPLE__)\nasm(\n";
  o += satirlar({".const", ".balign 16", ".globl _" + sembol, "_" + sembol + ":", ".incbin \"" + ad + "\"",
                 ".byte 0", ".text"});
  o += ");\n#else\nasm(\n";
  o += satirlar({".section .rodata." + sembol + ",\"a\",@progbits", ".balign 16", ".globl " + sembol,
                 ".type " + sembol + ", @object", sembol + ":", ".incbin \"" + ad + "\"", ".byte 0",
                 ".size " + sembol + ", . - " + sembol, ".previous"});
  o += ");\n#endif\n";
  o += "extern \"C\" const " + std::string(oge_turu) + " " + sembol + "[" + std::to_string(boyut) + "u + 1u];\n";
  return o;
}

}  // namespace lk::araclar
