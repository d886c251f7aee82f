/*
 * Matches a name against a state's full path or short name; with an empty full path nothing
 * matches, not even an empty name.
 */
#include "platform/animation/AnimatorStateInfo.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return !fullPath.empty() && (name == fullPath || name == shortName);
}

}  // namespace engine
