// The state hash: FNV-1a over bytes, floats by their bits, and the engine's part (placement
// of active objects, the random generator) with what contributors add.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/StateHash.h"
#include "platform/core/StateHashSources.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::StateHash;
using engine::StateHashSources;

// Hashes are compared before and after a single change, so each check isolates one input. The
// first test fixes the algorithm with known FNV-1a results for no bytes and for one byte, then
// uses floats that are equal or nearly so. The second changes the engine's state step by step, and
// each stage starts from the hash of the one before.
TEST(StateHashTest, IsFnv1aAndTellsFloatsApartByTheirBits) {
    StateHash empty;
    EXPECT_EQ(empty.Hex(), "cbf29ce484222325");
    StateHash a;
    a.AddBytes("a", 1);
    EXPECT_EQ(a.value(), 0xaf63dc4c8601ec8cULL);

    StateHash zero;
    zero.AddFloat(0.0f);
    StateHash negativeZero;
    negativeZero.AddFloat(-0.0f);
    EXPECT_NE(zero.value(), negativeZero.value());
    StateHash next;
    next.AddFloat(std::nextafter(0.0f, 1.0f));
    EXPECT_NE(zero.value(), next.value());
}

TEST(StateHashTest, FollowsActiveObjectsTheRandomGeneratorAndContributors) {
    TestEngine t;
    engine::GameObject* mover = nullptr;
    engine::GameObject* hidden = nullptr;
    t.LoadScene("Hash", [&](engine::Scene& s) {
        mover = &s.CreateObject("Mover");
        hidden = &s.CreateObject("Hidden");
        hidden->SetActive(false);
    });
    StateHashSources& sources = StateHashSources::Of(*t);
    const std::uint64_t start = sources.Compute().value();
    // Computing must not draw from the random generator, or the second result would differ.
    EXPECT_EQ(sources.Compute().value(), start) << "computing changes nothing";

    hidden->transform().SetPosition({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(sources.Compute().value(), start) << "inactive objects do not count";

    // A shift of one millionth still changes the float's bits, so no rounding may happen before
    // hashing.
    mover->transform().SetPosition({0.0f, 0.0f, 1e-6f});
    const std::uint64_t moved = sources.Compute().value();
    EXPECT_NE(moved, start);

    t->random().NextU32();
    const std::uint64_t drawn = sources.Compute().value();
    EXPECT_NE(drawn, moved);

    int blood = 100;
    // The contributor reads blood through a reference at each Compute, which is why the later
    // change to 90 shows without adding it again.
    const int id = sources.Add([&blood](StateHash& hash) { hash.AddInt(blood); });
    const std::uint64_t withBlood = sources.Compute().value();
    EXPECT_NE(withBlood, drawn);
    blood = 90;
    EXPECT_NE(sources.Compute().value(), withBlood);
    sources.Remove(id);
    // Removal must bring back the exact earlier hash, leaving no trace of the contributor.
    EXPECT_EQ(sources.Compute().value(), drawn);
}

}  // namespace
}  // namespace nftest
