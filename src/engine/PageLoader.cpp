/*
 * Decodes image files, largest first, on worker threads, or inside next() when there are none,
 * while limiting how many pages are out at once. A page is issued, handed to _work, decoded, taken
 * with next() and given back with release(), which lets further pages be issued. _mutex guards the
 * queues and counts shared with the workers; _targets is written by the calling thread alone. A
 * page that was taken, even a failed one, must be released, or its place stays occupied and
 * finished() stays false.
 */
#include "PageLoader.h"

#include <algorithm>
#include <numeric>

#if defined(__linux__)
#include <sched.h>
#endif

namespace pf {

PageLoader::PageLoader(std::vector<Request> requests, int workers, Codec codec,
                       std::size_t spareBytes)
    : _requests(std::move(requests)),
      _codec(std::move(codec)),
      _spareBytes(spareBytes),
      _bound(workers > 0 ? static_cast<std::size_t>(workers) + 1 : 1) {
    _order.resize(_requests.size());
    std::iota(_order.begin(), _order.end(), std::size_t{0});
    // Indices are sorted, not the requests, so a page's index still means the caller's position;
    // equal sizes keep their order.
    std::stable_sort(_order.begin(), _order.end(), [this](std::size_t a, std::size_t b) {
        return _requests[a].bytes > _requests[b].bytes;
    });
    for (const Request& r : _requests) {
        _bytesNotIssued += r.bytes;
    }
    _targets.assign(_requests.size(), nullptr);
    std::vector<std::size_t> issued;
    {
        std::lock_guard lock(_mutex);
        issued = issue();
    }
    hand(issued);
    for (int i = 0; i < workers; ++i) {
        _threads.emplace_back([this] { work(); });
    }
}

PageLoader::~PageLoader() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _workReady.notify_all();
    // A worker in the middle of a decode still finishes and queues its page, so _ready is swept
    // only after the join.
    for (std::thread& t : _threads) {
        t.join();
    }
    for (Page& p : _ready) {
        // A surface that is its page's target is freed by the loop below; freeing it here as well
        // would free it twice.
        if (p.surface != nullptr && p.surface != _targets[p.index]) {
            _codec.free(p.surface);
        }
    }
    // Whatever was prepared and not released: decoded and not taken, or never decoded.
    for (SDL_Surface* target : _targets) {
        if (target != nullptr) {
            _codec.free(target);
        }
    }
}

int PageLoader::workersFor(std::size_t pages) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)pages;
    return 0;
#else
    std::size_t cores = std::thread::hardware_concurrency();
#if defined(__linux__)
    // The cores this process may run on, which taskset or a container may have narrowed.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        cores = static_cast<std::size_t>(CPU_COUNT(&set));
    }
#endif
    // Also covers 0, which hardware_concurrency() returns when it cannot tell. With no workers,
    // next() decodes on the calling thread.
    if (cores <= 1) {
        return 0;
    }
    return static_cast<int>(std::min(cores, pages));
#endif
}

bool PageLoader::mayIssue(std::size_t request) const {
    // With nothing out, one page may go whatever its size, or a page larger than the rest plus the
    // spare bytes would never start.
    if (_out.empty()) {
        return true;
    }
    if (_out.size() >= _bound) {
        return false;
    }
    std::size_t largest = _requests[request].bytes;
    for (std::size_t i : _out) {
        largest = std::max(largest, _requests[i].bytes);
    }
    // When the largest page out gets its texture, what is still undecoded must make up for
    // its surface, all but the spare bytes.
    const std::size_t left = _bytesNotIssued - _requests[request].bytes;
    // Sizes 8, 4 and 4 with 4 spare and two workers: the 8 goes first; the second page has 8 <= 4
    // + 4 and goes too; the third has 8 > 0 + 4 and waits for a release.
    return largest <= left + _spareBytes;
}

std::vector<std::size_t> PageLoader::issue() {
    std::vector<std::size_t> issued;
    while (_nextIssue < _order.size() && mayIssue(_order[_nextIssue])) {
        const std::size_t r = _order[_nextIssue++];
        _bytesNotIssued -= _requests[r].bytes;
        _out.push_back(r);
        issued.push_back(r);
    }
    return issued;
}

void PageLoader::hand(const std::vector<std::size_t>& issued) {
    if (issued.empty()) {
        return;
    }
    if (_codec.prepare) {
        // Only this thread writes _targets; a worker reads a page's entry after taking the
        // page from _work, under the lock.
        for (std::size_t r : issued) {
            _targets[r] = _codec.prepare(r);
        }
    }
    {
        std::lock_guard lock(_mutex);
        _work.insert(_work.end(), issued.begin(), issued.end());
    }
    _workReady.notify_all();
}

SDL_Surface* PageLoader::decode(std::size_t request) {
    SDL_Surface* into = _targets[request];
    if (into == nullptr) {
        return _codec.decode(_requests[request].file);
    }
    return _codec.decodeInto(_requests[request].file, into) ? into : nullptr;
}

void PageLoader::work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _workReady.wait(lock, [this] { return _stopping || !_work.empty(); });
        if (_stopping) {
            return;
        }
        const std::size_t r = _work.front();
        _work.pop_front();
        // Raised under the same lock as the pop, so next() never finds _work empty and _decoding 0
        // while this page is under way.
        ++_decoding;
        lock.unlock();
        Page page;
        page.index = r;
        page.surface = decode(r);
        if (page.surface == nullptr) {
            page.error = SDL_GetError();  // SDL keeps its error per thread
        }
        lock.lock();
        --_decoding;
        _ready.push_back(std::move(page));
        _pageReady.notify_one();
    }
}

std::optional<PageLoader::Page> PageLoader::next(std::chrono::nanoseconds wait) {
    std::unique_lock lock(_mutex);
    if (_threads.empty()) {
        if (_ready.empty() && !_work.empty()) {
            Page page;
            page.index = _work.front();
            _work.pop_front();
            lock.unlock();
            page.surface = decode(page.index);
            if (page.surface == nullptr) {
                page.error = SDL_GetError();
            }
            return page;
        }
    } else {
        // Nothing can come while every page out has been taken: only a release lets more
        // begin.
        const auto due = [this] { return !_ready.empty() || (_work.empty() && _decoding == 0); };
        // wait_for() would add this longest possible wait to the current time and overflow.
        if (wait == std::chrono::nanoseconds::max()) {
            _pageReady.wait(lock, due);
        } else if (wait.count() > 0) {
            _pageReady.wait_for(lock, wait, due);
        }
    }
    if (_ready.empty()) {
        // Not the end of the loading: the wait may have run out, or pages already taken may have
        // to be released first; finished() tells.
        return std::nullopt;
    }
    Page page = std::move(_ready.front());
    _ready.pop_front();
    return page;
}

void PageLoader::release(Page& page) {
    if (page.surface != nullptr && page.surface != _targets[page.index]) {
        _codec.free(page.surface);
    }
    page.surface = nullptr;
    std::vector<std::size_t> issued;
    {
        std::lock_guard lock(_mutex);
        const auto it = std::find(_out.begin(), _out.end(), page.index);
        if (it == _out.end()) {
            return;  // released before
        }
        _out.erase(it);
        ++_released;
        issued = issue();
    }
    // Freed before hand() prepares the next targets, so that the old surface and the new ones are
    // not held together.
    if (SDL_Surface* target = _targets[page.index]) {
        _targets[page.index] = nullptr;
        _codec.free(target);
    }
    hand(issued);
}

bool PageLoader::finished() const {
    std::lock_guard lock(_mutex);
    return _released == _requests.size();
}

}  // namespace pf
