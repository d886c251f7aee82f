/*
 * Registers the loader that turns a PNG path into a Sprite holding its own copy of the pixels, or
 * into nullptr with a logged error.
 */
#include "platform/ui/Sprite.h"

#include <memory>
#include <set>
#include <string>

#include <stb_image.h>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine {

void RegisterUiAssets(Resources& resources) {
    // Shared by the loader's copies and kept alive by them, so a path that fails again is not
    // logged twice.
    auto reported = std::make_shared<std::set<std::string>>();
    resources.RegisterLoader<Sprite>(
        [reported](Resources& r, const std::string& path) -> std::shared_ptr<Sprite> {
            auto fail = [&](const std::string& why) -> std::shared_ptr<Sprite> {
                if (reported->insert(path).second) {
                    Log::Error("sprite " + path + ": " + why);
                }
                return nullptr;
            };
            const auto file = r.Resolve(path, {".png"});
            if (!file) {
                return fail("not found");
            }
            int w = 0;
            int h = 0;
            int channels = 0;
            // This is a global stb_image setting, so it is set before each load.
            stbi_set_flip_vertically_on_load(1);  // texture row 0 is the image's bottom
            stbi_uc* data = stbi_load(file->string().c_str(), &w, &h, &channels, 4);
            if (data == nullptr) {
                return fail(std::string("cannot read: ") + stbi_failure_reason());
            }
            auto sprite = std::make_shared<Sprite>();
            sprite->width = w;
            sprite->height = h;
            // The final argument 4 above forces RGBA whatever the file holds, hence w * h * 4
            // bytes; widening w first keeps the product out of int.
            sprite->pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
            stbi_image_free(data);
            return sprite;
        });
}

}  // namespace engine
