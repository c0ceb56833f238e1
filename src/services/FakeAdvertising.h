/*
 * Records what the game asks of its advertising and lets a test decide when each answer comes.
 * Requests only change counters, lists and flags; the deliver, present and dismiss methods then
 * call the subscribed notices directly, within the test's own call and without a timer. Notices
 * left empty are skipped.
 */
#pragma once

#include <string>
#include <vector>

#include "Advertising.h"

namespace pf {

/// Advertising that a test drives: it records the requests and sends the notices it is told to.
class FakeAdvertising : public Advertising {
  public:
    bool isSupported = true;
    bool ready = false;

    [[nodiscard]] bool supported() const override { return isSupported; }
    void initialise(const std::string& bannerUnitId) override { initialisedWith = bannerUnitId; }
    void showSmartBanner() override { ++bannerRequests; }
    [[nodiscard]] int bannerHeightPx() const override { return heightPx; }
    void requestInterstitial(const std::string& unitId) override {
        interstitialRequests.push_back(unitId);
    }
    [[nodiscard]] bool interstitialReady() const override { return ready; }
    void showInterstitial() override {
        ++shown;
        // Uses up the ready interstitial but sends no notice; the test follows with present() and
        // dismiss().
        ready = false;
    }

    // What the test answers with.
    void deliverBanner(int px) {
        // The height is stored before the notice: after deliverBanner(90) a listener already reads
        // 90 from bannerHeightPx().
        heightPx = px;
        if (_notices.received) {
            _notices.received(false);
        }
    }
    void deliverInterstitial() {
        // Ready before the notice, so a listener may show the interstitial straight from it.
        ready = true;
        if (_notices.received) {
            _notices.received(true);
        }
    }
    void present() {
        if (_notices.presented) {
            _notices.presented();
        }
    }
    void dismiss() {
        if (_notices.dismissed) {
            _notices.dismissed();
        }
    }

    std::string initialisedWith;
    int heightPx = 0;
    int bannerRequests = 0;
    int shown = 0;
    std::vector<std::string> interstitialRequests;
};

}  // namespace pf
