#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/SoundManager.h"

namespace pf {

class Engine;
class Popup;

/// What the store's tabs need from the store and from the application around it. The store
/// owns one and hands it to every tab it builds; the tabs keep a reference for their life.
struct StoreContext {
    Engine& engine;
    /// The message popup that asks for confirmations; may be null (the tab logs and does
    /// nothing that would need it).
    Popup* messages = nullptr;
    /// Height of the band the message popup is centred in.
    std::function<float()> availableHeight;
    /// False while the store slides or is covered by a tab change: cards then ignore presses.
    std::function<bool()> answering;
    /// The orb balance has changed (an unlock or a buy): every shown balance follows.
    std::function<void()> balanceChanged;
    /// Volume of each background track by music id.
    const std::map<std::string, float>* musicVolumes = nullptr;
    /// A newly selected track has started, as `instance` of `id`.
    std::function<void(const std::string& id, SoundManager::Instance instance)> musicStarted;
};

}  // namespace pf
