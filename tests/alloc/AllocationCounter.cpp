/*
 * Replaces the global operator new and delete with versions built on malloc and free, and counts
 * what a thread requests between arm() and disarm(). The replaced new operators go through
 * allocate() or allocateAligned(), which report the size to counted() before fetching memory. The
 * count is thread-local, so other threads do not disturb it. Where execinfo.h exists, raw
 * backtraces are also stored in a fixed array for printHeld() to write out once the span has
 * ended.
 */
#include "AllocationCounter.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#include <unistd.h>
#define PF_ALLOC_BACKTRACE 1
#endif

namespace pf::test {

namespace {

// Needs no run-time initialiser, so operator new can read it at any point in a thread's life.
thread_local bool tArmed = false;
thread_local std::uint64_t tCount = 0;
/// Backtraces still to print.
long tTraces = [] {
    const char* v = std::getenv("PINKFLIGHT_ALLOC_TRACE");
    return v != nullptr ? std::atol(v) : 0L;
}();

#ifdef PF_ALLOC_BACKTRACE
/// The backtraces of the armed span, kept in place (taking them allocates nothing) until the
/// caller knows whether the span counts.
struct Held {
    std::size_t size;
    int depth;
    void* frames[32];
};
// Allocations past this many in a span still raise tCount but leave no backtrace.
constexpr int kMostHeld = 64;
thread_local Held tHeld[kMostHeld];
thread_local int tHeldCount = 0;
#endif

void counted(std::size_t size) {
    if (!tArmed) {
        return;
    }
    ++tCount;
#ifdef PF_ALLOC_BACKTRACE
    // The budget is only read here and spent in printHeld(), so a span the caller discards uses up
    // none of it.
    if (tTraces > 0 && tHeldCount < kMostHeld) {
        Held& h = tHeld[tHeldCount++];
        h.size = size;
        h.depth = ::backtrace(h.frames, 32);
    }
#else
    (void)size;
#endif
}

void* allocate(std::size_t size) {
    counted(size);
    // malloc(0) may return null, which would look like exhaustion here, while operator new must
    // return a real pointer for zero bytes.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    counted(size);
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + a - 1) / a * a;
    // With an alignment of 32, 40 bytes become 71 / 32 * 32 = 64; a size of zero stays zero and is
    // raised to one full alignment.
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

void AllocationCounter::arm() {
    tCount = 0;
#ifdef PF_ALLOC_BACKTRACE
    tHeldCount = 0;
#endif
    tArmed = true;
}

// Leaves the held backtraces in place, so printHeld() can follow without its own work being
// counted.
std::uint64_t AllocationCounter::disarm() {
    tArmed = false;
    return tCount;
}

void AllocationCounter::printHeld(std::uint64_t frame) {
#ifdef PF_ALLOC_BACKTRACE
    // With 5 held and 3 left in the budget, three are printed, and counted() then stops taking
    // backtraces.
    for (int i = 0; i < tHeldCount && tTraces > 0; ++i, --tTraces) {
        const Held& h = tHeld[i];
        char line[96];
        // Two 20-digit numbers make 70 characters at most, so the line always fits and len is its
        // true length.
        const int len = std::snprintf(line, sizeof line, "frame %llu: allocation of %zu bytes:\n",
                                      static_cast<unsigned long long>(frame), h.size);
        (void)!::write(2, line, static_cast<std::size_t>(len));
        ::backtrace_symbols_fd(h.frames, h.depth, 2);
    }
    tHeldCount = 0;
#else
    (void)frame;
#endif
}

}  // namespace pf::test

// Every replaceable form, so that nothing reaches the library's own operator new.
void* operator new(std::size_t size) {
    return pf::test::allocate(size);
}
void* operator new[](std::size_t size) {
    return pf::test::allocate(size);
}
// allocate() throws on exhaustion, and an exception leaving a noexcept function would end the
// program, so it becomes null here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return pf::test::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return pf::test::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return pf::test::allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return pf::test::allocateAligned(size, align);
}
// free() takes memory from both malloc and aligned_alloc, as well as null, so the sized and
// aligned forms below can ignore their extra arguments.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
