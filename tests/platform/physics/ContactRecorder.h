#pragma once
// Test component that writes every contact call it receives as "enter Other",
// "stay Other", "exit Other" or "hit Other"; optionally deactivates its object on a call.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace nftest {

class ContactRecorder : public engine::Behaviour {
    NF_COMPONENT(ContactRecorder)
  public:
    void OnTriggerEnter(engine::Collider& other) override { Note("enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(const engine::Collision& collision) override {
        lastCollision = collision;
        Note("hit", *collision.collider);
    }

    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) {
            n += e == entry ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> log;
    engine::Collision lastCollision;
    std::string deactivateOn;  // e.g. "enter": SetActive(false) on the first such call

  private:
    void Note(const char* what, engine::Collider& other) {
        log.push_back(std::string(what) + " " + other.gameObject().name);
        if (deactivateOn == what) {
            deactivateOn.clear();
            gameObject().SetActive(false);
        }
    }
};

}  // namespace nftest
