#pragma once

#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count of bytes in use (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace pf {

/// Bytes the process has allocated and not freed, whoever allocated them (the game, SDL,
/// Box2D): glibc's arenas and its mmapped chunks, or AddressSanitizer's allocator when that
/// replaces glibc's; 0 where the allocator does not tell.
inline std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#else
    return 0;
#endif
}

}  // namespace pf
