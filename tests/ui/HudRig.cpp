/*
 * Assembles a HUD scene in code and keeps pointers to its parts for the tests. Load builds the
 * player and the pools first, then the gameplay objects, then the canvas tree, and fills in the
 * game world's references once their targets exist. The caller's callback comes last, so it can
 * override what was set before it. The rig's pointers are null until Load has run, so a test calls
 * it before anything else. PlayedCount then reads the engine's log of played sounds.
 */
#include "HudRig.h"

#include "platform/audio/Audio.h"
#include "platform/ui/Canvas.h"

namespace nftest {

namespace {

// The active flag is set before the caller adds components, so those of a hidden panel are added
// to an object that is already inactive.
engine::GameObject& Child(engine::Scene& s, const char* name, engine::GameObject& parent,
                          bool active = true) {
    engine::GameObject& object = s.CreateObject(name, &parent.transform());
    object.SetActive(active);
    return object;
}

engine::Label& AddLabel(engine::Scene& s, const char* name, engine::GameObject& parent) {
    return Child(s, name, parent).AddComponent<engine::Label>();
}

}  // namespace

void HudRig::Load(const std::function<void(HudRig&, engine::Scene&)>& extra) {
    t.LoadScene("Hud", [&](engine::Scene& s) {
        rig.Build(s);
        pools.Build(s, *rig.world);
        // The bullets label tests count down from this size.
        rig.rifle->weaponClip.clipSize = 30;

        engine::GameObject& loot = s.CreateObject("Loot");
        backpack = &loot.AddComponent<Backpack>();
        kills = &loot.AddComponent<KillStatistics>();
        waves = &s.CreateObject("WaveManager").AddComponent<Quorvel::WaveManager>();

        engine::GameObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        hud = &canvas.AddComponent<GameSceneCanvas>();
        mainPanel = &canvas.AddComponent<UiMainPanel>();
        // Each chained assignment stores the same object in the HUD's reference and in the rig's
        // pointer, so a test looks at exactly what the HUD writes to.
        hud->tmpBullets = bullets = &AddLabel(s, "Bullets", canvas);
        hud->tmpKills = killsLabel = &AddLabel(s, "Kills", canvas);
        hud->tmpChips = chips = &AddLabel(s, "Chips", canvas);
        hud->imgBlood = blood = &Child(s, "Blood", canvas).AddComponent<engine::Image>();
        hud->waveInfoPanel = waveInfo = &Child(s, "WaveInfo", canvas, false);
        // A child of the wave panel, so it shows and hides with it.
        hud->tmpWaves = banner = &AddLabel(s, "Waves", *waveInfo);
        hud->gameOverPanel = gameOver = &Child(s, "GameOver", canvas, false);

        engine::GameObject& shopObject = Child(s, "Shop", canvas, false);
        hud->shopPanel = shop = &shopObject.AddComponent<UIShopPanel>();
        shop->txtChips = shopChips = &AddLabel(s, "ShopChips", shopObject);
        shopChips->richText = false;

        engine::GameObject& confirmObject = Child(s, "Confirm", canvas, false);
        hud->confirmPanel = confirm = &confirmObject.AddComponent<UiConfirmPanel>();
        confirm->txtTips = confirmText = &AddLabel(s, "ConfirmText", confirmObject);
        confirmText->richText = false;

        engine::GameObject& tipsObject = Child(s, "Tips", canvas);
        hud->tipsPanel = tips = &tipsObject.AddComponent<UiTipsPanel>();
        tipsBg = &Child(s, "TipsBg", tipsObject);
        tips->tipsBg = &tipsBg->AddComponent<engine::Image>();
        tips->tmpTips = tipsText = &AddLabel(s, "TipsText", *tipsBg);

        engine::GameObject& button = Child(s, "AirForce", canvas);
        // Added before the SkillButton, which uses the Image on its own object as its icon.
        button.AddComponent<engine::Image>();
        airforce = &button.AddComponent<SkillButton>();
        mainPanel->airforceBtn = airforce;

        GameWorld& world = *rig.world;
        world.uiCanvas = hud;
        world.waveManager = waves;
        world.backpack = backpack;
        world.killStatistics = kills;
        // The default argument is an empty function, and calling that would throw.
        if (extra) {
            extra(*this, s);
        }
    });
}

// Matches by substring, so a part that is too short also counts other clips; a clip played twice
// counts twice.
int HudRig::PlayedCount(const std::string& part) {
    int count = 0;
    for (const engine::Audio::Played& played : engine::Audio::Of(*t).played()) {
        count += played.clip.find(part) != std::string_view::npos ? 1 : 0;
    }
    return count;
}

}  // namespace nftest
