#include <gtest/gtest.h>

#include "../game/GameFixture.h"
#include "engine/HeapInUse.h"
#include "run/StoreShopper.h"

namespace pf::test {
namespace {

class StoreVisitsTest : public GameFixture {
  protected:
    /// One visit, then the time for the new track to play and the store to go.
    void visit(StoreShopper& shopper) {
        ASSERT_TRUE(visitTheStore(shopper, 20000)) << "the visit did not end";
        harness->ms(2000);  // the new track plays, the store has gone
        log.clear();
        log.shrink_to_fit();
    }
};

// Every visit unlocks and selects a new skin and a new track, and plays it: the game keeps
// what the new selections need, never what the old ones had.
TEST_F(StoreVisitsTest, VisitAfterVisitTheHeapStaysWhereTheFirstVisitsLeftIt) {
    start({{"boobsCollected", 10000000}}, nullptr, 480, 320);
    StoreShopper shopper(harness->engine());
    // The first visits build the store's tabs and cards.
    for (int v = 0; v < 2; ++v) {
        visit(shopper);
    }
    const std::size_t before = heapInUse();
    const std::string firstTrack = UserDataManager::getInstance().selectedMusicId;
    for (int v = 0; v < 6; ++v) {
        visit(shopper);
    }
    const std::size_t after = heapInUse();
    ASSERT_NE(UserDataManager::getInstance().selectedMusicId, firstTrack)
        << "the visits played no new track";
    EXPECT_EQ(shopper.visits(), 8u);
    EXPECT_LE(after, before + 32 * 1024)
        << "six visits, each with a new track, grew the heap by " << after - before << " bytes";
}

}  // namespace
}  // namespace pf::test
