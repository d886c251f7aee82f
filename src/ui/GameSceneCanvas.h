#pragma once
// The game scene's heads-up display, on the UI canvas: every frame the kills, the chips, the
// player's blood bar and the current gun's bullets; from the message center the wave banner
// ("WAVE n", 3-2-1, "GO") with its three sounds, the game-over panel and the shop (which
// pauses the waves, with the shop's sound). Holds the panels other parts reach through the
// game world. Its texts come from the language tables (hud.*).

#include <cstdint>
#include <optional>

#include "foundation/MessageObject.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiHandlers.h"

class UIShopPanel;
class UiConfirmPanel;
class UiTipsPanel;
class Weapon;

class GameSceneCanvas : public engine::Behaviour, public engine::UiHandlerProvider {
    NF_COMPONENT(GameSceneCanvas)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void DeclareUiHandlers(engine::UiHandlerTable& table) override;

    // data->nParameter: the 1-based wave number.
    void OnWavePrepareBegin(const Quorvel::MessageObject* data);
    // data->fParameter: preparation seconds elapsed; data->fParameter2: its total.
    void OnWavePrepareUpdate(const Quorvel::MessageObject* data);
    void OnWavePrepareEnd(const Quorvel::MessageObject* data);
    void OnPlayerDeath(const Quorvel::MessageObject* data);
    void OnOpenShop(const Quorvel::MessageObject* data);
    // Bound to the game-over panel's retry button: back to the start scene.
    void OnBtnRetryClicked();

    static constexpr const char* kRetryScene = "StartScene2";
    static constexpr float kCountdownSoundDelay = 3.0f;  // seconds after the banner appears
    static constexpr float kBannerHideDelay = 1.0f;      // seconds after "GO"
    static constexpr int kCountdownFrom = 3;             // banner counts down from this

    engine::Ref<engine::Label> tmpBullets;
    engine::Ref<engine::Label> tmpKills;
    engine::Ref<engine::Label> tmpChips;
    engine::Ref<engine::Label> tmpWaves;
    engine::Ref<engine::Image> imgBlood;  // fill 0 (dead) to 1 (full blood)
    engine::Ref<engine::GameObject> waveInfoPanel;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<UIShopPanel> shopPanel;
    engine::Ref<UiConfirmPanel> confirmPanel;
    engine::Ref<UiTipsPanel> tipsPanel;

  private:
    enum class BulletsShown { Nothing, Infinity, Count, Loading };

    void ShowBullets(const Weapon& weapon);

    // What the labels show, so that a label is rewritten only when its value changes.
    std::optional<std::int32_t> shownKills;
    std::optional<std::int32_t> shownChips;
    std::optional<std::int32_t> shownCountdown;  // the banner's 3-2-1; empty while it shows text
    BulletsShown shownBullets = BulletsShown::Nothing;
    std::int32_t shownLeft = 0;
    std::int32_t shownClip = 0;
    int textRevision = -1;  // the language tables' revision the labels were written in
};
