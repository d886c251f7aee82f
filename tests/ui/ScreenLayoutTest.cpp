// Every screen fits every window: at a desktop's 1280x720, a phone upright (540x1170) and on
// its side (1170x540), and a small 854x480 window, no two panels of the start screen, the
// game's HUD or the story overlap, and every label lies inside its canvas.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

struct Size {
    int width;
    int height;
};
constexpr Size kSizes[] = {{1280, 720}, {540, 1170}, {1170, 540}, {854, 480}};

struct Screen {
    const char* scene;
    std::vector<const char*> panels;  // shown side by side at some moment
    std::vector<std::pair<const char*, const char*>> neverTogether;
};

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string Describe(const engine::UiRect& r) {
    return "(" + std::to_string(r.xMin()) + ", " + std::to_string(r.yMin()) + ")-(" +
           std::to_string(r.xMax()) + ", " + std::to_string(r.yMax()) + ")";
}

TEST(ScreenLayoutTest, NoPanelCoversAnotherAndEveryLabelIsOnTheCanvas) {
    const Screen screens[] = {
        {"StartScene2",
         {"Title", "Subtitle", "Best Result", "Controls Panel", "Play Button", "Settings Button",
          "Quit Button"},
         {}},
        {"GameScene",
         {"Stats", "Status", "Pause Button", "Move Stick", "Aim Stick", "Main Panel", "Wave Banner",
          "Tips Banner", "Controls Hint Panel", "Zombies Left", "Dawn Banner"},
         // Dawn comes ten seconds before the next night gathers.
         {{"Wave Banner", "Dawn Banner"}}},
        {"StoryScene", {"Line 1", "Line 2", "Line 3", "Skip Hint", "Bar Top", "Bar Bottom"}, {}},
        // The panels that open over the HUD, one at a time: their labels on the canvas.
        {"GameScene", {"Shop Panel"}, {}},
        {"GameScene", {"Confirm Panel"}, {}},
        {"GameScene", {"Game Over Panel"}, {}},
        {"GameScene", {"Pause Panel"}, {}},
    };
    for (const Size& size : kSizes) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.scene) + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            TestEngine t;
            engine::Screen::Of(*t).SetWindowSize(size.width, size.height, false);
            t->LoadSceneNow(screen.scene);
            t.Step(2);
            // Everything that can show at once is shown (the start screen's record too).
            std::vector<engine::RectTransform*> panels;
            for (const char* name : screen.panels) {
                engine::GameObject* object = FindAny(t.scene(), name);
                ASSERT_NE(object, nullptr) << name;
                object->SetActive(true);
                panels.push_back(object->GetComponent<engine::RectTransform>());
                ASSERT_NE(panels.back(), nullptr) << name;
            }
            t.Step();  // laid out again around them
            for (engine::RectTransform* panel : panels) {
                panel->gameObject().SetActive(true);  // some hide themselves as they run
            }
            for (std::size_t i = 0; i < panels.size(); ++i) {
                for (std::size_t j = i + 1; j < panels.size(); ++j) {
                    const std::pair<const char*, const char*> pair{screen.panels[i],
                                                                   screen.panels[j]};
                    if (std::find(screen.neverTogether.begin(), screen.neverTogether.end(), pair) !=
                        screen.neverTogether.end()) {
                        continue;
                    }
                    const engine::UiRect a = panels[i]->CanvasRect();
                    const engine::UiRect b = panels[j]->CanvasRect();
                    EXPECT_FALSE(Overlap(a, b)) << pair.first << " " << Describe(a) << " and "
                                                << pair.second << " " << Describe(b);
                }
            }
            for (const auto& object : t.scene().objects()) {
                const auto* label = object->GetComponent<engine::Label>();
                const engine::Canvas* canvas = label != nullptr ? label->canvas() : nullptr;
                if (canvas == nullptr || canvas->IsWorldSpace() || !object->activeInHierarchy() ||
                    label->rectTransform() == nullptr) {
                    continue;
                }
                const engine::UiRect r = label->rectTransform()->CanvasRect();
                const engine::Vec2 area = canvas->Size();
                EXPECT_TRUE(r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= area.x + 0.5f &&
                            r.yMax() <= area.y + 0.5f)
                    << object->name << " " << Describe(r) << " in " << area.x << " x " << area.y;
            }
        }
    }
}

}  // namespace
}  // namespace nftest
