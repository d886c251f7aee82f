/*
 * Keeps an open or closed state on top of the engine's pause. The keys, read in OnFrame, and the
 * on-screen buttons share Open and Resume, which switch the panel, the pause button, the highlight
 * and the pause reason together. While the menu is open, a frame's input goes first to hiding the
 * settings panel, then to closing the menu, and only then to Navigate.
 */
#include "ui/PauseMenu.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "world/InputActionNames.h"

void PauseMenu::Reflect(engine::FieldVisitor& v) {
    v("panel", panel);
    v("pauseButton", pauseButton);
    v("buttons", buttons);
    v("settingsPanel", settingsPanel);
}

void PauseMenu::DeclareUiHandlers(engine::UiHandlerTable& table) {
    table.Add("OnBtnPauseClicked", this, &PauseMenu::OnBtnPauseClicked);
    table.Add("OnBtnResumeClicked", this, &PauseMenu::OnBtnResumeClicked);
    table.Add("OnBtnSettingsClicked", this, &PauseMenu::OnBtnSettingsClicked);
    table.Add("OnBtnBackToStartClicked", this, &PauseMenu::OnBtnBackToStartClicked);
    table.Add("OnBtnQuitClicked", this, &PauseMenu::OnBtnQuitClicked);
}

void PauseMenu::OnDisable() {
    // Leaving the scene (or switching the menu off) never leaves the engine paused.
    if (open) {
        open = false;
        engine().SetPauseReason(kPauseReason, false);
    }
}

void PauseMenu::OnFrame() {
    const engine::Input& input = engine::Input::Of(engine());
    // The keyboard keys are the rebindable Pause action, the gamepad's Start a named button.
    const bool pausePressed = input.GetActionDown(InputActionNames::PAUSE) ||
                              input.GetButtonDown(InputActionNames::PAUSE);
    if (!open) {
        if (pausePressed) {
            Open();
        }
        // Also taken right after Open, so the press that opened the menu is not read again below
        // as the one that closes it.
        return;
    }
    const engine::MenuCommand command = menuInput.Read(input, engine().time().unscaledDeltaTime);
    // The settings panel closes itself on the same Escape: a panel shown this frame or the
    // last one takes the key, so closing it never resumes the game as well.
    const bool settingsShown = settingsPanel && settingsPanel->activeInHierarchy();
    const bool settingsHadKeys = settingsShown || settingsWasShown;
    // Stored before any return, so the next frame knows the panel was up. If the panel has already
    // closed itself on Escape this frame, settingsShown is false but last frame's flag is still
    // true, and neither branch below resumes.
    settingsWasShown = settingsShown;
    if (pausePressed || command == engine::MenuCommand::Back) {
        if (settingsShown) {
            settingsPanel->SetActive(false);
        } else if (!settingsHadKeys) {
            Resume();
        }
        return;
    }
    if (!settingsHadKeys) {
        Navigate(command);
    }
}

void PauseMenu::Navigate(engine::MenuCommand command) {
    const int count = static_cast<int>(buttons.size());
    if (count == 0) {
        return;
    }
    if (command == engine::MenuCommand::Up || command == engine::MenuCommand::Down) {
        const int step = command == engine::MenuCommand::Up ? -1 : 1;
        // Adding count keeps the left side of % from going negative: with 4 buttons, Up from 0
        // gives (0 - 1 + 4) % 4 = 3, and Down from 3 gives 8 % 4 = 0.
        Highlight((selected + step + count) % count);
    } else if (command == engine::MenuCommand::Submit && selected < count) {
        if (engine::Button* button = buttons[static_cast<std::size_t>(selected)].Get()) {
            button->Click();
        }
    }
}

void PauseMenu::Highlight(int index) {
    selected = index;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (engine::Button* button = buttons[i].Get()) {
            button->SetHighlighted(open && static_cast<int>(i) == index);
        }
    }
}

void PauseMenu::Open() {
    if (open) {
        return;
    }
    open = true;
    engine().SetPauseReason(kPauseReason, true);
    if (panel) {
        panel->SetActive(true);
    }
    if (pauseButton) {
        pauseButton->SetActive(false);
    }
    Highlight(0);
}

void PauseMenu::Resume() {
    if (!open) {
        return;
    }
    // Cleared before Highlight runs, which then turns the highlight off on each button; the other
    // way round, the selected one would stay lit.
    open = false;
    Highlight(selected);
    if (settingsPanel) {
        settingsPanel->SetActive(false);
    }
    if (panel) {
        panel->SetActive(false);
    }
    if (pauseButton) {
        pauseButton->SetActive(true);
    }
    engine().SetPauseReason(kPauseReason, false);
}

void PauseMenu::OnBtnPauseClicked() {
    Open();
}

void PauseMenu::OnBtnResumeClicked() {
    Resume();
}

void PauseMenu::OnBtnSettingsClicked() {
    if (settingsPanel) {
        settingsPanel->SetActive(true);
    }
}

void PauseMenu::OnBtnBackToStartClicked() {
    // Ends the menu's pause before the scene changes, so the "menu" reason is not still set when
    // the start scene loads.
    Resume();
    engine().LoadScene(kStartScene);
}

void PauseMenu::OnBtnQuitClicked() {
    engine().RequestQuit();
}
