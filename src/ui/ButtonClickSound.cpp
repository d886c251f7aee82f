/*
 * Registers a UI-wide click listener while enabled and plays one shot per click; the stored
 * listener id links OnEnable to OnDisable, which must remove it because the callback captures this
 * component.
 */
#include "ui/ButtonClickSound.h"

#include "platform/core/Engine.h"
#include "platform/ui/Ui.h"

void ButtonClickSound::Reflect(engine::FieldVisitor& v) {
    v("clickSound", clickSound);
}

void ButtonClickSound::OnCreate() {
    source = GetComponent<engine::AudioSource>();
}

void ButtonClickSound::OnEnable() {
    listener = engine::Ui::Of(engine()).AddClickListener([this](engine::Button&) {
        if (source && clickSound) {
            source->PlayOneShot(clickSound);
        }
    });
}

void ButtonClickSound::OnDisable() {
    engine::Ui::Of(engine()).RemoveClickListener(listener);
    listener = 0;
}
