#pragma once
// Base of every resource loaded by path (text, template, audio clip, model, animator...).

#include <string>

namespace engine {

class Asset {
  public:
    virtual ~Asset() = default;
    // Path relative to assets/, without extension, as it was asked for.
    std::string path;
};

class TextAsset : public Asset {
  public:
    std::string text;
};

}  // namespace engine
