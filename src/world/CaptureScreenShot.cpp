/*
 * Polls the key each frame and acts only on the frame where it goes down, so holding it takes one
 * picture rather than one per frame.
 */
#include "world/CaptureScreenShot.h"

#include <string>

#include "platform/app/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

void CaptureScreenShot::OnFrame() {
    if (!engine::Input::Of(engine()).GetKeyDown(engine::KeyCode::Alpha9)) {
        return;
    }
    const std::string folder = engine::DataFolder::PersistentDataPath().string();
    engine::Log::Info(folder);
    engine::Screen::Of(engine()).Screenshot(folder + "/CaptureScreenshot.png");
}
