// The shop (purchases, the chip count, closing), the confirm and tips panels, and the
// world-space label that faces the camera.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudRig.h"
#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "platform/core/Trace.h"
#include "platform/render/Camera.h"
#include "platform/ui/Texts.h"
#include "ui/UGuiFaceToCamera.h"

namespace nftest {
namespace {

// Drives the shop, confirm and tips panels and the camera-facing label on a loaded HUD, then reads
// back the texts, active flags, chips, weapon and wave state they leave. Handlers are called
// directly and most of their results are checked at once, while whatever is updated per frame,
// such as the shop's chip text, the banner's timer or the label's rotation, is checked after the
// engine has been stepped. A fresh HudRig serves each test, and each row of the purchase table, so
// chips and weapons never carry over.
constexpr std::string_view kNotEnough = "Not enough chips. Collect more chips on the battlefield!";
constexpr std::string_view kEquipped =
    "You have equipped the assault rifle. Go to the battlefield and kill the enemy!";

TEST(ShopPanelTest, BuyingTheRifle) {
    struct Case {
        int chips;
        weapon_type held;
        std::string_view message;
        int chipsAfter;
        weapon_type heldAfter;
        int purchases;
    };
    // The rows fix the price at 6 chips: 5 are refused and kept, 6 leave 0. Holding the rifle
    // already, 10 stay 10 and no purchase is traced, though the message is the same as after
    // buying.
    const Case cases[] = {
        {5, weapon_type_pistol, kNotEnough, 5, weapon_type_pistol, 0},
        {6, weapon_type_pistol, kEquipped, 0, weapon_type_rifle, 1},
        {10, weapon_type_rifle, kEquipped, 10, weapon_type_rifle, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chips << " chips, holding " << c.held);
        HudRig h;
        h.Load();
        h.t.Step();
        h.rig.character->SetWeapon(c.held);
        h.AddChips(c.chips);
        std::vector<int> traced;
        const int sink = engine::Trace::AddSink([&](const engine::TraceRecord& r) {
            if (r.type == "purchase") {
                EXPECT_EQ(std::get<int>(r.fields.at(0).second), weapon_type_rifle);
                traced.push_back(std::get<int>(r.fields.at(1).second));
            }
        });
        h.shop->OnBuyClicked();
        // The sink writes into `traced` by reference, so it goes before the vector leaves scope at
        // the end of the row.
        engine::Trace::RemoveSink(sink);
        EXPECT_TRUE(h.confirm->gameObject().activeSelf());
        EXPECT_EQ(h.confirmText->text, c.message);
        EXPECT_EQ(h.Chips(), c.chipsAfter);
        EXPECT_EQ(h.rig.character->CurrentWeapon()->weaponType, c.heldAfter);
        // Count and value build the expected list: {0} for the one real purchase, an empty list
        // for the other rows. The record's second field is thus the balance after paying.
        EXPECT_EQ(traced, std::vector<int>(c.purchases, c.chipsAfter));
    }
}

// In Chinese the two messages are the design's own words.
TEST(ShopPanelTest, TheMessagesInChinese) {
    HudRig h;
    h.Load();
    engine::Texts::Of(*h.t).Use("zh");
    h.t.Step();
    h.rig.character->SetWeapon(weapon_type_pistol);
    h.AddChips(5);
    h.shop->OnBuyClicked();
    EXPECT_EQ(h.confirmText->text, "筹码不足，请您在战场中收集更多筹码！");
    // The refused click must have taken nothing: 5 + 1 is exactly the price.
    h.AddChips(1);
    h.shop->OnBuyClicked();
    EXPECT_EQ(h.confirmText->text, "您已装备自动步枪，请前往战场杀敌！");
}

TEST(ShopPanelTest, OpenShopShowsTheChipsAndClosingResumesTheWaves) {
    HudRig h;
    h.Load();
    h.AddChips(3);
    h.t.Step();
    for (int open = 0; open < 2; ++open) {
        // Posted twice with no close between, to show that opens are not counted.
        Quorvel::MessageCenter::PostMessage(NotificationDef::NOTIFICATION_ON_OPEN_SHOP_PANEL);
    }
    h.t.Step();
    EXPECT_EQ(h.shopChips->text, "3");
    h.AddChips(2);
    h.t.Step();
    EXPECT_EQ(h.shopChips->text, "5");
    // Without this pause, the running state after the close would prove nothing.
    ASSERT_EQ(h.waves->State(), wave_manager_pause);

    h.shop->OnCloseClicked();
    EXPECT_FALSE(h.shop->gameObject().activeSelf());
    EXPECT_EQ(h.waves->State(), wave_manager_running) << "opened twice, one close resumes";
}

TEST(ConfirmPanelTest, ShowAndConfirm) {
    HudRig h;
    h.Load();
    h.confirm->Show("hello");
    EXPECT_TRUE(h.confirm->gameObject().activeSelf());
    EXPECT_EQ(h.confirmText->text, "hello");
    h.confirm->OnClickedConfirm();
    EXPECT_FALSE(h.confirm->gameObject().activeSelf());
}

// Quarter-second frames keep the arithmetic exact: 2 s are 8 frames.
TEST(TipsPanelTest, VisibleUntilTwoSecondsHavePassed) {
    HudRig h;
    h.Load();
    h.t.Step(1, 0.25f);
    EXPECT_FALSE(h.tipsBg->activeSelf()) << "hidden from the first frame";

    h.tips->Show("NEED 2 CHIPS!");
    EXPECT_EQ(h.tipsText->text, "NEED 2 CHIPS!");
    // Seven frames are 1.75 s, so the banner still shows; the eighth makes 2 s and hides it.
    h.t.Step(7, 0.25f);
    EXPECT_TRUE(h.tipsBg->activeSelf());
    h.t.Step(1, 0.25f);
    EXPECT_FALSE(h.tipsBg->activeSelf());

    h.tips->Show("first");
    h.t.Step(4, 0.25f);
    h.tips->Show("second");
    // That is 11 frames or 2.75 s after "first" but only 1.75 s after "second", so a timer that
    // was not restarted would have hidden the banner by now.
    h.t.Step(7, 0.25f);
    EXPECT_TRUE(h.tipsBg->activeSelf()) << "a second Show restarts the 2 s";
    EXPECT_EQ(h.tipsText->text, "second");
    h.t.Step(1, 0.25f);
    EXPECT_FALSE(h.tipsBg->activeSelf());
}

TEST(FaceToCameraTest, TakesTheMainCamerasRotation) {
    HudRig h;
    engine::GameObject* label = nullptr;
    h.Load([&](HudRig&, engine::Scene& s) {
        label = &s.CreateObject("Label");
        label->AddComponent<UGuiFaceToCamera>();
    });
    const engine::Quat turned = engine::FromEuler({30.0f, 120.0f, 0.0f});
    h.rig.camera->transform().SetRotation(turned);
    h.t.Step();
    EXPECT_LT(engine::Angle(label->transform().rotation(), turned), 0.01f);
}

}  // namespace
}  // namespace nftest
