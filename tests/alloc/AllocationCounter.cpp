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

thread_local bool tArmed = false;
thread_local bool tInside = false;  ///< a backtrace being printed may allocate itself
thread_local std::uint64_t tCount = 0;
/// Backtraces still to print.
long tTraces = [] {
    const char* v = std::getenv("PINKFLIGHT_ALLOC_TRACE");
    return v != nullptr ? std::atol(v) : 0L;
}();

void counted(std::size_t size) {
    if (!tArmed || tInside) {
        return;
    }
    ++tCount;
#ifdef PF_ALLOC_BACKTRACE
    if (tTraces > 0) {
        --tTraces;
        tInside = true;
        void* frames[32];
        const int n = ::backtrace(frames, 32);
        char line[64];
        const int len = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
        (void)!::write(2, line, static_cast<std::size_t>(len));
        ::backtrace_symbols_fd(frames, n, 2);
        tInside = false;
    }
#else
    (void)size;
#endif
}

void* allocate(std::size_t size) {
    counted(size);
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
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

void AllocationCounter::arm() {
    tCount = 0;
    tArmed = true;
}

std::uint64_t AllocationCounter::disarm() {
    tArmed = false;
    return tCount;
}

}  // namespace pf::test

// Every replaceable form, so that nothing reaches the library's own operator new.
void* operator new(std::size_t size) {
    return pf::test::allocate(size);
}
void* operator new[](std::size_t size) {
    return pf::test::allocate(size);
}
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
