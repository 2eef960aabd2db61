# Writes the source that embeds the package file CCX; run at build time by gomulu_paket.cmake,
# so the size written here is always that of the file being embedded.
file(SIZE "${CCX}" boy)
file(WRITE "${CIKTI}" "// Generated at build time from ${CCX}; do not edit.
#include <cstddef>
#include <cstdint>

#include \"paket/gomulu_paket.hpp\"

#if defined(__APPLE__)
#define LK_AD(x) \"_\" #x
#define LK_BOLUM \".const_data\"
#else
#define LK_AD(x) #x
#define LK_BOLUM \".section .rodata.lk_gomulu_paket,\\\"a\\\"\"
#endif

asm(LK_BOLUM \"\\n\"
    \".balign 16\\n\"
    \".globl \" LK_AD(lk_gomulu_paket_verisi) \"\\n\"
    LK_AD(lk_gomulu_paket_verisi) \":\\n\"
    \".incbin \\\"${CCX}\\\"\\n\"
#if !defined(__APPLE__)
    \".previous\\n\"
#else
    \".text\\n\"
#endif
);

extern \"C\" const std::uint8_t lk_gomulu_paket_verisi[];

namespace lk {

constinit const BaytGorunumu GOMULU_PAKET{lk_gomulu_paket_verisi, std::size_t{${boy}}};

}  // namespace lk
")
