#pragma once
// The game scene's HUD as the scene lays it out, built in code around the player rig: the
// canvas with the HUD and the main panel, the bullet, kill and chip labels, the blood bar, the
// wave banner and game-over panel (hidden), the shop and confirm panels (hidden), the tips
// panel with its banner, the air-support button, the loot object and a wave manager, all
// referenced from the game world, plus the pooled sounds the configured sounds play through.

#include <functional>
#include <string>

#include "items/Backpack.h"
#include "items/KillStatistics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "support/PlayerRig.h"
#include "support/TestEngine.h"
#include "support/WeaponRig.h"
#include "ui/GameSceneCanvas.h"
#include "ui/SkillButton.h"
#include "ui/UIShopPanel.h"
#include "ui/UiConfirmPanel.h"
#include "ui/UiMainPanel.h"
#include "ui/UiTipsPanel.h"
#include "waves/WaveManager.h"

namespace nftest {

struct HudRig {
    TestEngine t;
    PlayerRig rig;
    WeaponRig pools;
    Backpack* backpack = nullptr;
    KillStatistics* kills = nullptr;
    Quorvel::WaveManager* waves = nullptr;
    GameSceneCanvas* hud = nullptr;
    engine::Label* bullets = nullptr;
    engine::Label* killsLabel = nullptr;
    engine::Label* chips = nullptr;
    engine::Label* banner = nullptr;
    engine::Image* blood = nullptr;
    engine::GameObject* waveInfo = nullptr;
    engine::GameObject* gameOver = nullptr;
    UIShopPanel* shop = nullptr;
    engine::Label* shopChips = nullptr;
    UiConfirmPanel* confirm = nullptr;
    engine::Label* confirmText = nullptr;
    UiTipsPanel* tips = nullptr;
    engine::Label* tipsText = nullptr;
    engine::GameObject* tipsBg = nullptr;
    UiMainPanel* mainPanel = nullptr;
    SkillButton* airforce = nullptr;

    // Builds and loads the scene; `extra` runs last inside the build, before the scene is live.
    void Load(const std::function<void(HudRig&, engine::Scene&)>& extra = {});
    void AddChips(int count) { backpack->AddElement(backpack_element_type_gold, count); }
    int Chips() const { return backpack->GetElementCount(backpack_element_type_gold); }
    // Asset paths of the sounds played so far that contain `part`, counted.
    int PlayedCount(const std::string& part);
};

}  // namespace nftest
