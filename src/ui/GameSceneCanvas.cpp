/*
 * Feeds the game scene's labels, blood bar and panels in two ways. OnFrame polls the game world
 * for values that change continuously, while message handlers registered in OnEnable drive the
 * wave banner, the game-over panel and the shop. The shown* fields remember what each label holds,
 * so code that writes a label's text directly must also reset or update its field, or a later
 * value may be taken as already shown. A wave's banner goes through prepare begin, updates and
 * end, after which a delayed call hides it.
 */
#include "ui/GameSceneCanvas.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "foundation/Utils.h"
#include "items/Backpack.h"
#include "items/KillStatistics.h"
#include "platform/core/Engine.h"
#include "platform/ui/Texts.h"
#include "player/ActorBlood.h"
#include "player/Character.h"
#include "ui/LabelText.h"
#include "ui/UIShopPanel.h"
#include "ui/UiConfirmPanel.h"
#include "ui/UiTipsPanel.h"
#include "waves/WaveManager.h"
#include "weapons/Weapon.h"
#include "world/GameWorld.h"
#include "world/GunKinds.h"

namespace {

// Does nothing without a game world, so the handlers can call it unconditionally.
void PlayWorldSound(sound_type soundType) {
    if (GameWorld* world = GameWorld::Instance()) {
        world->PlaySound(soundType);
    }
}

// Used by the handlers that read numbers from the message: a null payload becomes an exception
// naming the handler. The reference points into the caller's message and must not be kept beyond
// the call.
const Quorvel::MessageObject& Payload(const Quorvel::MessageObject* data, const char* handler) {
    if (data == nullptr) {
        throw std::invalid_argument(std::string(handler) + ": the notification carries no payload");
    }
    return *data;
}

}  // namespace

void GameSceneCanvas::Reflect(engine::FieldVisitor& v) {
    v("tmpBullets", tmpBullets);
    v("tmpKills", tmpKills);
    v("tmpChips", tmpChips);
    v("tmpWaves", tmpWaves);
    v("imgBlood", imgBlood);
    v("waveInfoPanel", waveInfoPanel);
    v("gameOverPanel", gameOverPanel);
    v("shopPanel", shopPanel);
    v("confirmPanel", confirmPanel);
    v("tipsPanel", tipsPanel);
}

void GameSceneCanvas::OnEnable() {
    using Quorvel::MessageCenter;
    using Quorvel::MessageObject;
    MessageCenter::AddMessageObserver(
        *this, NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_BEGIN,
        [this](const MessageObject* data) { OnWavePrepareBegin(data); });
    MessageCenter::AddMessageObserver(
        *this, NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_UPDATE,
        [this](const MessageObject* data) { OnWavePrepareUpdate(data); });
    MessageCenter::AddMessageObserver(
        *this, NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_END,
        [this](const MessageObject* data) { OnWavePrepareEnd(data); });
    MessageCenter::AddMessageObserver(*this, NotificationDef::NOTIFICATION_ON_PLAYER_DEATH,
                                      [this](const MessageObject* data) { OnPlayerDeath(data); });
    MessageCenter::AddMessageObserver(*this, NotificationDef::NOTIFICATION_ON_OPEN_SHOP_PANEL,
                                      [this](const MessageObject* data) { OnOpenShop(data); });
}

// The observers capture this component, so they must all be dropped when it is disabled.
void GameSceneCanvas::OnDisable() {
    Quorvel::MessageCenter::RemoveAllObservers(*this);
}

void GameSceneCanvas::DeclareUiHandlers(engine::UiHandlerTable& table) {
    table.Add("OnBtnRetryClicked", this, &GameSceneCanvas::OnBtnRetryClicked);
}

void GameSceneCanvas::OnFrame() {
    const GameWorld* world = GameWorld::Instance();
    if (world == nullptr) {
        return;
    }
    if (world->killStatistics && tmpKills) {
        LabelText::ShowNumber(*tmpKills, world->killStatistics->KillCount(), shownKills);
    }
    if (world->backpack && tmpChips) {
        LabelText::ShowNumber(
            *tmpChips, world->backpack->GetElementCount(backpack_element_type_gold), shownChips);
    }
    const Character* player = world->player.Get();
    // Kills and chips need only the world and are already updated; the blood bar and bullets below
    // need a player.
    if (player == nullptr) {
        return;
    }
    const ActorBlood* blood = player->Blood();
    if (blood != nullptr && imgBlood) {
        imgBlood->SetFillAmount(blood->GetFillAmount());
    }
    // A change of language rewrites the bullets label's words.
    if (const int revision = engine::Texts::Of(engine()).Revision(); revision != textRevision) {
        textRevision = revision;
        // Forgetting the shown state makes ShowBullets write again even when gun and count are
        // unchanged. textRevision starts at -1 to differ from the tables' first revision.
        shownBullets = BulletsShown::Nothing;
    }
    // Without a gun the bullets label keeps its last text.
    const Weapon* weapon = player->CurrentWeapon();
    if (weapon != nullptr && tmpBullets) {
        ShowBullets(*weapon);
    }
}

void GameSceneCanvas::ShowBullets(const Weapon& weapon) {
    engine::Label& label = *tmpBullets;
    // Tested before the clip, so an unlimited gun never shows the loading text, whatever its clip
    // holds.
    if (GunKinds::IsUnlimited(weapon.weaponType)) {
        if (shownBullets != BulletsShown::Infinity) {
            label.text.assign(engine::Texts::Of(engine()).Get("hud.infinity"));
            shownBullets = BulletsShown::Infinity;
        }
        return;
    }
    const std::int32_t left = weapon.weaponClip.LeftBullet();
    if (left == 0) {
        // The clip is empty and reloading.
        if (shownBullets != BulletsShown::Loading) {
            label.text.assign(engine::Texts::Of(engine()).Get("hud.loading"));
            shownBullets = BulletsShown::Loading;
        }
        return;
    }
    const std::int32_t clip = weapon.weaponClip.clipSize;
    // The clip size is compared too, because changing guns can keep the bullets left: 12 of 30 and
    // 12 of 12 need different texts. The state test rewrites the label after a word, even if both
    // numbers match the last count.
    if (shownBullets != BulletsShown::Count || shownLeft != left || shownClip != clip) {
        LabelText::SetFraction(label, left, clip);
        shownBullets = BulletsShown::Count;
        shownLeft = left;
        shownClip = clip;
    }
}

void GameSceneCanvas::OnWavePrepareBegin(const Quorvel::MessageObject* data) {
    const Quorvel::MessageObject& payload = Payload(data, "OnWavePrepareBegin");
    if (waveInfoPanel) {
        waveInfoPanel->SetActive(true);
    }
    if (tmpWaves) {
        tmpWaves->text = engine::Texts::Of(engine()).Format("hud.wave", payload.nParameter);
    }
    // The banner now holds words, so the remembered number no longer describes it and the next
    // countdown number must be written.
    shownCountdown.reset();
    PlayWorldSound(sound_type_wave_begin);
    // Dropped with the HUD, so a countdown never plays into the next scene.
    Utils::Instance().PerformFunctionWithDelay(
        engine(), *this, [] { PlayWorldSound(sound_type_wave_countdown); }, kCountdownSoundDelay);
}

void GameSceneCanvas::OnWavePrepareUpdate(const Quorvel::MessageObject* data) {
    const Quorvel::MessageObject& payload = Payload(data, "OnWavePrepareUpdate");
    // Rounding up keeps each number for a whole second: with a total of 6, 2.9 elapsed leaves 3.1
    // and gives 4, so the wave text stays; 3.2 elapsed leaves 2.8 and gives 3.
    const int remaining = static_cast<int>(std::ceil(payload.fParameter2 - payload.fParameter));
    if (remaining <= kCountdownFrom && tmpWaves) {
        LabelText::ShowNumber(*tmpWaves, remaining, shownCountdown);
    }
}

void GameSceneCanvas::OnWavePrepareEnd(const Quorvel::MessageObject* /*data*/) {
    if (tmpWaves) {
        tmpWaves->text.assign(engine::Texts::Of(engine()).Get("hud.go"));
    }
    shownCountdown.reset();
    PlayWorldSound(sound_type_wave_go);
    Utils::Instance().PerformFunctionWithDelay(
        engine(), *this,
        [panel = waveInfoPanel] {
            if (panel) {
                panel->SetActive(false);
            }
        },
        kBannerHideDelay);
}

void GameSceneCanvas::OnPlayerDeath(const Quorvel::MessageObject* /*data*/) {
    if (gameOverPanel) {
        gameOverPanel->SetActive(true);
    }
}

void GameSceneCanvas::OnOpenShop(const Quorvel::MessageObject* /*data*/) {
    if (shopPanel) {
        shopPanel->gameObject().SetActive(true);
    }
    PlayWorldSound(sound_type_shop_open);
    const GameWorld* world = GameWorld::Instance();
    if (world != nullptr && world->waveManager) {
        // The waves are paused even when no shop panel is set. This class does not resume them.
        world->waveManager->PauseWave();
    }
}

void GameSceneCanvas::OnBtnRetryClicked() {
    engine().LoadScene(kRetryScene);
}
