#include "platform/Speicherseiten.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void grosseSeitenErbitten(const void* anfang, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t gross = std::uintptr_t(2) << 20;
    const std::uintptr_t von = (reinterpret_cast<std::uintptr_t>(anfang) + gross - 1) & ~(gross - 1);
    const std::uintptr_t bis = (reinterpret_cast<std::uintptr_t>(anfang) + bytes) & ~(gross - 1);
    if (anfang == nullptr || bis <= von)
        return;
    // Only a wish: where the system has no large pages to give, or none
    // are enabled, the room stays as it is and works all the same.
    (void)madvise(reinterpret_cast<void*>(von), bis - von, MADV_HUGEPAGE);
#else
    (void)anfang;
    (void)bytes;
#endif
}
