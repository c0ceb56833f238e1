#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pf {

/// Decodes picture pages into surfaces, on worker threads where there are any, while the
/// thread that owns the renderer takes them one by one.
///
/// The owner takes each decoded page with next(), makes its texture and gives the page back
/// with release(), which frees the surface. A page's decoding begins only while fewer than
/// bound() pages are out (decoding, decoded or taken and not released), so a load never
/// holds more than bound() surfaces however many pages it has. Pages are decoded largest
/// first, and a smaller page waits while it would leave too few bytes undecoded to cover the
/// largest page out: at every moment the surfaces alive exceed what their textures will
/// take, all told, by at most `spareBytes`, or by a page less all the smaller pages when that
/// is more (a page's own surface and texture live together for a moment).
///
/// With no workers (no threads on the platform) next() decodes one page on the calling
/// thread each time.
class PageLoader {
  public:
    /// How pages are made and unmade: `decode` runs on a worker (or the owner's thread when
    /// there are none) and answers null, with SDL's error set, when it cannot; `free` runs on
    /// the owner's thread.
    struct Codec {
        std::function<SDL_Surface*(const std::filesystem::path&)> decode;
        std::function<void(SDL_Surface*)> free;
        /// Optional, for decoding into memory that outlives the page (a texture's own
        /// pixels): runs on the owner's thread as a page is handed out, before its decoding
        /// begins, and answers the surface to decode into, or null to have `decode` make one.
        /// A surface it answers is decoded into by `decodeInto` (false, with SDL's error set,
        /// when it cannot) and given to `free` when the page is released.
        std::function<SDL_Surface*(std::size_t request)> prepare = {};
        std::function<bool(const std::filesystem::path&, SDL_Surface* into)> decodeInto = {};
    };
    struct Request {
        std::filesystem::path file;
        std::size_t bytes = 0;  ///< the decoded surface's size, as far as it is known
    };
    struct Page {
        std::size_t index = 0;           ///< into the requests
        SDL_Surface* surface = nullptr;  ///< null: could not decode, `error` says why
        std::string error;
    };

    /// `workers` 0 decodes on the owner's thread.
    PageLoader(std::vector<Request> requests, int workers, Codec codec,
               std::size_t spareBytes = kSpareBytes);
    /// Stops the workers; pages decoded and not taken are freed.
    ~PageLoader();
    PageLoader(const PageLoader&) = delete;
    PageLoader& operator=(const PageLoader&) = delete;

    /// A decoded page, waiting up to `wait` for one (std::chrono::nanoseconds::max(): as long
    /// as it takes); nothing when none came, or when none can come before a release().
    std::optional<Page> next(std::chrono::nanoseconds wait);
    /// Frees the page's surface and lets the next decoding begin.
    void release(Page& page);
    /// Every page taken and released.
    [[nodiscard]] bool finished() const;

    [[nodiscard]] int workers() const { return static_cast<int>(_threads.size()); }
    [[nodiscard]] std::size_t bound() const { return _bound; }

    /// The workers for a load of `pages` pages: one per core, no more than the pages, none
    /// where the platform has no threads or a single core.
    static int workersFor(std::size_t pages);

    static constexpr std::size_t kSpareBytes = 16u << 20;

  private:
    void work();
    /// Hands out the pages that may begin now: answers them for hand(). Under the lock.
    std::vector<std::size_t> issue();
    /// Prepares the pages just issued (not under the lock) and gives them to the workers.
    void hand(const std::vector<std::size_t>& issued);
    /// Decodes a page into its prepared surface, or into a new one. Any thread.
    SDL_Surface* decode(std::size_t request);
    [[nodiscard]] bool mayIssue(std::size_t request) const;

    std::vector<Request> _requests;
    Codec _codec;
    std::size_t _spareBytes;
    std::size_t _bound;
    std::vector<std::size_t> _order;  ///< request indices, largest first
    std::size_t _nextIssue = 0;       ///< into _order
    std::size_t _bytesNotIssued = 0;
    std::vector<std::size_t> _out;  ///< requests issued and not released
    /// By request: what Codec::prepare answered, until the page is released.
    std::vector<SDL_Surface*> _targets;
    std::size_t _released = 0;

    mutable std::mutex _mutex;
    std::condition_variable _workReady;
    std::condition_variable _pageReady;
    std::deque<std::size_t> _work;  ///< issued, no worker has it yet
    std::deque<Page> _ready;        ///< decoded, not taken
    int _decoding = 0;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace pf
