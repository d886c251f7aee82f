#pragma once
// The general notification payload. A poster fills a new record for each post; it lives on the
// poster's side for the duration of the post and is kept by nobody.

#include <cstdint>

namespace Quorvel {

struct MessageObject {
    std::int32_t nParameter = -1;
    std::int32_t nParameter2 = -1;
    float fParameter = -1.0f;
    float fParameter2 = -1.0f;
    bool bParameter = false;
};

}  // namespace Quorvel
