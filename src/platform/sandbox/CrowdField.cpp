/*
 * Lays out clones in rows on the smallest square that holds `count`, centred on the object and
 * parented to it, so they follow its transform.
 */
#include "platform/sandbox/CrowdField.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace engine {

void CrowdField::Reflect(FieldVisitor& v) {
    v("prefab", prefab);
    v("count", count, {.min = 0, .max = 100000});
    v("spacing", spacing, {.min = 0.01});
    v("turnSpread", turnSpread, {.min = 0, .max = 180});
}

std::string CrowdField::Validate() const {
    return prefab ? "" : "prefab is not set";
}

void CrowdField::OnStart() {
    if (!prefab) {
        return;
    }
    // For 100 clones `side` is 10 and, at spacing 1.5, `half` is 6.75, so columns run from -6.75
    // to 6.75. A count of 0 makes `side` 0, but the loop that divides by it never runs.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float half = static_cast<float>(side - 1) * spacing * 0.5f;
    for (int i = 0; i < count; ++i) {
        const int row = i / side;
        const int column = i % side;
        // A fixed pseudo-random turn per slot (golden-ratio sequence), no random draws.
        const float f = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
        // Maps [0, 1) to either side of forward: slot 1 has f 0.618, about 14 degrees at a spread
        // of 60.
        const float yaw = (f * 2.0f - 1.0f) * turnSpread;
        const Vec3 local(static_cast<float>(column) * spacing - half, 0.0f,
                         static_cast<float>(row) * spacing - half);
        GameObject& clone = engine().Instantiate(*prefab, &transform());
        clone.transform().SetLocalPosition(local);
        clone.transform().SetLocalRotation(AngleAxis(yaw, Up()));
    }
}

}  // namespace engine
