// Presses on the UI: hit-testing order, buttons bound to named handlers, scripted clicks,
// and the UI taking a press before the sticks.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"
#include "platform/input/InputTestSupport.h"
#include "platform/input/Joystick.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiHandlers.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::InputEventType;
using engine::Vec2;

// A component offering two handlers to buttons.
class Shop : public engine::Behaviour, public engine::UiHandlerProvider {
    NF_COMPONENT(Shop)
  public:
    // The names added here are what a button's `handler` string must match. One is registered as a
    // member function and the other as a lambda; both append to `calls`, so the tests can check
    // which ran and in what order.
    void DeclareUiHandlers(engine::UiHandlerTable& table) override {
        table.Add("OnBuyClicked", this, &Shop::OnBuyClicked);
        table.Add("OnCloseClicked", [this] { calls.push_back("close"); });
    }
    void OnBuyClicked() { calls.push_back("buy"); }
    std::vector<std::string> calls;
};

class UiInputTest : public ::testing::Test {
  protected:
    // Needs `canvas` to exist. Both anchors are at the canvas's lower left corner, so `center` and
    // `size` are plain coordinates from there: a centre of {100, 100} with size {100, 60} covers x
    // 50 to 150 and y 70 to 130.
    engine::RectTransform& Element(engine::Scene& s, const std::string& name, Vec2 center,
                                   Vec2 size) {
        auto& object = s.CreateObject(name, &canvas->transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = center;
        rect.sizeDelta = size;
        return rect;
    }
    // Needs `shop` to exist as well, because the button looks for its handler on that object.
    engine::Button& MakeButton(engine::Scene& s, const std::string& name, Vec2 center,
                               const std::string& handler) {
        auto& rect = Element(s, name, center, {100, 60});
        rect.gameObject().AddComponent<engine::Image>();
        auto& button = rect.gameObject().AddComponent<engine::Button>();
        button.target = &shop->gameObject();
        button.handler = handler;
        return button;
    }
    void SetUp() override {
        // The order matters: the shop and the canvas come first because the helpers use them, and
        // Close is made after Buy so that it lies on top where the two overlap.
        t.LoadScene("Hud", [&](engine::Scene& s) {
            shop = &s.CreateObject("Shop").AddComponent<Shop>();
            canvas = &s.CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            // The stick covers the lower-left 300 x 300; everything below overlaps it.
            stick = &Element(s, "Stick", {150, 150}, {300, 300})
                         .gameObject()
                         .AddComponent<engine::Joystick>();
            buy = &MakeButton(s, "Buy", {100, 100}, "OnBuyClicked");
            // Covers x 90 to 190, so it shares x 90 to 150 with Buy. A tap at x 60 can only reach
            // Buy, and one at x 120 lies on both.
            close = &MakeButton(s, "Close", {140, 100}, "OnCloseClicked");  // over Buy's right
            panel = &Element(s, "Panel", {250, 250}, {80, 80}).gameObject();
            panel->AddComponent<engine::Image>();
            auto& caption = Element(s, "Caption", {50, 250}, {80, 40});
            caption.gameObject().AddComponent<engine::Label>().text = "MOVE";
        });
    }
    // Each event gets its own frame, so the press has been handled before the release arrives.
    void Tap(Vec2 down, Vec2 up) {
        engine::Input::Of(*t).Feed(Touch(InputEventType::TouchDown, 0, down));
        t.Step();
        engine::Input::Of(*t).Feed(Touch(InputEventType::TouchUp, 0, up));
        t.Step();
    }
    // Holding is read between press and release, while the finger is still down. The finger is
    // lifted again before returning, so one probe does not leave the stick held for the next. Its
    // id, 5, differs from the 0 that Tap uses.
    bool StickTakes(Vec2 at) {
        engine::Input::Of(*t).Feed(Touch(InputEventType::TouchDown, 5, at));
        t.Step();
        const bool holding = stick->IsHolding();
        engine::Input::Of(*t).Feed(Touch(InputEventType::TouchUp, 5, at));
        t.Step();
        return holding;
    }

    TestEngine t;
    Shop* shop = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::Joystick* stick = nullptr;
    engine::Button* buy = nullptr;
    engine::Button* close = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST_F(UiInputTest, ATapOnAButtonCallsItsHandlerAndTheTopmostButtonWins) {
    Tap({60, 100}, {62, 104});
    EXPECT_EQ(shop->calls, (std::vector<std::string>{"buy"}));
    Tap({120, 100}, {120, 100});  // where Close lies over Buy
    EXPECT_EQ(shop->calls, (std::vector<std::string>{"buy", "close"}));
    // The press lands on Buy but the release is far outside it, so it is no click and the count
    // stays at 2.
    Tap({60, 100}, {600, 600});  // released elsewhere
    EXPECT_EQ(shop->calls.size(), 2u);
}

TEST_F(UiInputTest, TheUiTakesPressesBeforeTheStickDoes) {
    EXPECT_FALSE(StickTakes({60, 100})) << "a button";
    EXPECT_FALSE(StickTakes({250, 250})) << "an image that takes presses";
    EXPECT_TRUE(StickTakes({50, 250})) << "a label lets presses through";
    EXPECT_TRUE(StickTakes({200, 30})) << "free stick area";

    // The image stays visible and in place; only its claim on presses is withdrawn, so the same
    // point now reaches the stick.
    panel->GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_TRUE(StickTakes({250, 250}));
    buy->gameObject().SetActive(false);
    close->gameObject().SetActive(false);
    EXPECT_TRUE(StickTakes({60, 100})) << "hidden buttons take nothing";
}

TEST_F(UiInputTest, ANonInteractableButtonBlocksButDoesNotClick) {
    buy->interactable = false;
    Tap({60, 100}, {60, 100});
    EXPECT_TRUE(shop->calls.empty());
    // A disabled button still takes the press, so the stick underneath must not start moving from
    // it.
    EXPECT_FALSE(StickTakes({60, 100}));
}

TEST_F(UiInputTest, TheStickAreaComesFromItsLayout) {
    const auto area = stick->ScreenArea();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->min, Vec2(0, 0));
    EXPECT_EQ(area->max, Vec2(300, 300));
    // Half of the 300-unit side.
    EXPECT_FLOAT_EQ(stick->TravelRadius(), 150.0f);
    auto& ui = engine::Ui::Of(*t);
    EXPECT_EQ(ui.HitTest({60, 100}), &buy->gameObject());
    EXPECT_EQ(ui.HitTest({120, 100}), &close->gameObject());
    // This point is inside the stick's area but below the buttons, which start at y 70.
    EXPECT_EQ(ui.HitTest({200, 30}), nullptr) << "the stick's own area is not the UI's";
}

// Touches carry reference points (the screen mapped onto 1280x720), so the same touch reaches
// the same button on a window of any size of the reference's shape and at the lowered render
// resolutions of the dynamic resolution (1152x648, and 769x432 in an 854x480 window).
TEST_F(UiInputTest, ATouchAtOneReferencePointReachesTheSameButtonAtEverySize) {
    const struct {
        int width;
        int height;
    } sizes[] = {{1280, 720}, {854, 480}, {1152, 648}, {769, 432}, {640, 360}, {1920, 1080}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        engine::Screen::Of(*t).SetWindowSize(size.width, size.height, false);
        // The fixture lives through the whole loop, so the calls of the previous size have to go
        // first.
        shop->calls.clear();
        // Buy covers x 50 to 150 and y 70 to 130, so this point is 10 units from its left edge and
        // 5 from its top. The next is 5 units from Close's right and bottom edges. Each lies on
        // one button only, and a small error in the mapping would miss it.
        Tap({60, 125}, {60, 125});    // Buy's upper-left part
        Tap({185, 75}, {185, 75});    // Close's lower-right part
        Tap({640, 360}, {640, 360});  // nothing
        EXPECT_EQ(shop->calls, (std::vector<std::string>{"buy", "close"}));
        EXPECT_TRUE(StickTakes({200, 30})) << "free stick area";
    }
}

TEST_F(UiInputTest, ScriptedClicksPressTheButtonOfTheNamedObject) {
    engine::LogCapture log;
    engine::InputEvent click{InputEventType::Click};
    click.name = "Close";
    // Both clicks are fed before the single step, so they are handled in the same frame: the
    // unknown name costs one error line and does not disturb the click on Close.
    engine::Input::Of(*t).Feed(click);
    click.name = "Nowhere";
    engine::Input::Of(*t).Feed(click);
    t.Step();
    EXPECT_EQ(shop->calls, (std::vector<std::string>{"close"}));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("\"Nowhere\""), std::string::npos);
}

TEST_F(UiInputTest, AButtonNamingAMissingHandlerIsRefusedAtLoad) {
    // The scene text names "Shop" as a component type, so the type has to be registered before the
    // load.
    t->components().Register<Shop>();
    const std::string scene = R"({"objects": [
        {"id": 1, "name": "Shop", "components": [{"type": "Shop"}]},
        {"id": 2, "name": "Buy", "components": [
            {"type": "RectTransform"},
            {"type": "Button", "target": 1, "handler": "OnBuyClicked"}]},
        {"id": 3, "name": "Sell", "components": [
            {"type": "RectTransform"},
            {"type": "Button", "target": 1, "handler": "OnSellClicked"}]}
    ]})";
    // A scene of its own receives the load, so the refused file does not touch the one built in
    // SetUp.
    engine::Scene storage("Check", nullptr);
    const engine::SceneLoadContext context{t->resources(), t->components(), t->settings()};
    try {
        engine::SceneFile::LoadInto(storage, "scenes/Check.json", scene, context);
        // Reached only if the load did not throw.
        FAIL() << "loaded";
    } catch (const engine::SceneLoadError& e) {
        // Indices in the path count from 0: /objects/2 is "Sell" and /components/1 its Button.
        // "Buy" comes earlier and names a handler that Shop does offer, so it passes.
        EXPECT_STREQ(e.what(),
                     "scenes/Check.json: /objects/2/components/1: no component on \"Shop\" offers "
                     "the handler \"OnSellClicked\"");
    }
}

}  // namespace
}  // namespace nftest
