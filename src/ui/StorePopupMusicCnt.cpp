/*
 * Lists the music tracks for StoreCatalogueTab and changes the playing track when another is
 * selected. selected() asks for the old track's fade at once and leaves the new track's start to a
 * timer, whose id and track name are kept until it fires. A further select or the tab's
 * destruction cancels that timer.
 */
#include "StorePopupMusicCnt.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace pf {

const std::array<StoreCatalogueTab::Item, StorePopupMusicCnt::COUNT>& StorePopupMusicCnt::items() {
    // The ids double as sound names: selected() passes them to the sound manager and looks them up
    // in the volume map.
    static const std::array<Item, COUNT> kItems{{
        {"rosmelt", "musicItemBg", "Quillfen - Rosmelt", 0, "FREE", false},
        {"zintaro", "musicItemBg", "Zintaro", 2000, "2,000", true},
        {"hobvale", "musicItemBg", "Hobvale (feat. Darvik Ploom)", 2000, "2,000", true},
        {"selquine", "musicItemBg", "Selquine (feat. Orra Vint)", 2000, "2,000", true},
        {"tamblewick", "musicItemBg", "Tamblewick (Tindral VIP)", 2000, "2,000", true},
        {"quillfen_ventro", "musicItemBg", "Ventro", 2000, "2,000", true},
        {"quillfen_crandle", "musicItemBg", "Crandle", 2000, "2,000", true},
        {"quillfen_mistrove", "musicItemBg", "Mistrove", 2000, "2,000", true},
        {"quillfen_yarrowbyne_olvast", "musicItemBg", "Olvast (feat. Yarrowbyne)", 2000, "2,000",
         true},
        {"quillfen_x_peldrane_grivets", "musicItemBg", "Quillfen x Peldrane - Grivets", 2000,
         "2,000", true},
    }};
    return kItems;
}

StorePopupMusicCnt::StorePopupMusicCnt(StoreContext& context, float width, float height)
    : StoreCatalogueTab(
          context, width, height,
          Catalogue{
              .name = "StorePopupMusicCnt",
              .items = {items().begin(), items().end()},
              .data = &UserDataManager::musicData,
              .selected = &UserDataManager::selectedMusicId,
              .selectedKey = "selectedMusicId",
              .thing = "MUSIC",
              // The labels stand higher on the track cards, the name's
              // box taller, for titles of two lines and more.
              .layout = {.priceY = 71.0f, .orbY = 76.0f, .nameY = 96.0f, .nameHeight = 52.0f}}) {}

// The timer's callback uses this tab, so it must not outlive it.
StorePopupMusicCnt::~StorePopupMusicCnt() {
    if (_musicChangeIntervalId != 0) {
        _ctx.engine.timers().cancel(_musicChangeIntervalId);
    }
}

void StorePopupMusicCnt::selected(const std::string& previous, const std::string& id) {
    Timers& timers = _ctx.engine.timers();
    SoundManager& sound = _ctx.engine.sound();
    // Only the start still waiting is dropped; a fade already asked for is left alone.
    if (_musicChangeIntervalId != 0) {
        timers.cancel(_musicChangeIntervalId);
        _musicChangeIntervalId = 0;
        _pendingTrack.clear();
    }
    // The record's "" stands for the first track.
    const std::string& fading = previous.empty() ? items().front().id : previous;
    // With "" in the record and "rosmelt" selected both sides are the first track, and nothing is
    // faded.
    if (fading != id) {
        sound.fadeOut(fading, FADE_OUT_MS);
    }
    if (_ctx.musicVolumes != nullptr) {
        const auto it = _ctx.musicVolumes->find(id);
        if (it != _ctx.musicVolumes->end()) {
            sound.setVolume(id, it->second);
        } else {
            // A track without a volume entry is still started; just its volume is left as it was.
            Log::warning("MUSIC: no volume for track \"" + id + "\"");
        }
    }
    _pendingTrack = id;
    // The start comes 300 ms before the 1000 ms fade would end. The id is captured by copy because
    // the callback runs after this call has returned.
    _musicChangeIntervalId = timers.after(START_AFTER_MS, [this, id] {
        // Cleared first, so that neither a new select nor the destructor cancels a timer that has
        // already fired.
        _musicChangeIntervalId = 0;
        _pendingTrack.clear();
        const SoundManager::Instance instance = _ctx.engine.sound().play(id);
        if (_ctx.musicStarted) {
            _ctx.musicStarted(id, instance);
        }
    });
}

}  // namespace pf
