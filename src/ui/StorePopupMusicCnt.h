#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/StoreCatalogueTab.h"

namespace pf {

/// The store's music: the background tracks, unlocked with orbs and selected to play.
/// Selecting a track fades the one that played out over a second and starts the new one at
/// its own volume 700 ms after the press; a second select before then replaces the first's
/// start. The game plays one track at a time, so the new track's start ends what is left of
/// the old one's fade.
class StorePopupMusicCnt : public StoreCatalogueTab {
  public:
    StorePopupMusicCnt(StoreContext& context, float width, float height);
    ~StorePopupMusicCnt() override;

    static constexpr std::size_t COUNT = 10;
    /// The catalogue in store order; the first is owned from the start.
    static const std::array<Item, COUNT>& items();

    /// Milliseconds of the old track's fade, and from the press to the new track's start.
    static constexpr double FADE_OUT_MS = 1000.0;
    static constexpr double START_AFTER_MS = 700.0;

    /// The track whose start is pending, or "".
    [[nodiscard]] const std::string& pendingTrack() const { return _pendingTrack; }

  private:
    void selected(const std::string& previous, const std::string& id) override;

    /// Timer of the pending start of a newly selected track (0: none).
    std::uint64_t _musicChangeIntervalId = 0;
    std::string _pendingTrack;
};

}  // namespace pf
