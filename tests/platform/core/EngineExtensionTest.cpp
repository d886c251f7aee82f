// Engine extensions: made once on first use, found by type, and freed newest first, each
// still able to look up the ones made before it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace nftest {
namespace {

std::vector<std::string>& Freed() {
    static std::vector<std::string> freed;
    return freed;
}

struct First : engine::EngineExtension {
    explicit First(engine::Engine&) {}
    ~First() override { Freed().push_back("first"); }
    int value = 0;
};

struct Second : engine::EngineExtension {
    explicit Second(engine::Engine& e) : engine(e) { e.Extension<First>().value = 7; }
    ~Second() override {
        Freed().push_back(engine.FindExtension<First>() != nullptr ? "second, first still there"
                                                                   : "second alone");
    }
    engine::Engine& engine;
};

struct Third : engine::EngineExtension {
    explicit Third(engine::Engine& e) : engine(e) {}
    ~Third() override {
        Freed().push_back(engine.FindExtension<Second>() != nullptr ? "third, second there"
                                                                    : "third alone");
    }
    engine::Engine& engine;
};

TEST(EngineExtensionTest, MadeOnceFoundByTypeAndFreedNewestFirst) {
    Freed().clear();
    {
        engine::Engine e{engine::EngineConfig{}};
        EXPECT_EQ(e.FindExtension<Second>(), nullptr) << "not made until asked for";
        Second& second = e.Extension<Second>();
        EXPECT_EQ(&e.Extension<Second>(), &second) << "one per engine";
        EXPECT_EQ(e.FindExtension<Second>(), &second);
        ASSERT_NE(e.FindExtension<First>(), nullptr) << "made by Second's constructor";
        EXPECT_EQ(e.FindExtension<First>()->value, 7);
        e.Extension<Third>();
        // An attached extension replaces the one of its type.
        e.AttachExtension(std::make_unique<First>(e));
        EXPECT_EQ(e.FindExtension<First>()->value, 0);
        EXPECT_EQ(Freed(), std::vector<std::string>{"first"}) << "the replaced one is freed";
    }
    // First was made (inside Second's constructor) before Second was listed, so it is freed
    // last and the later ones still find it.
    EXPECT_EQ(Freed(), (std::vector<std::string>{"first", "third, second there",
                                                 "second, first still there", "first"}));
}

}  // namespace
}  // namespace nftest
