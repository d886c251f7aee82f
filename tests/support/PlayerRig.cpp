/*
 * Assembles a complete player and its surroundings in code, so tests need no scene file. Build
 * goes from parents to children, since the guns hang under the model and the grips under the guns,
 * and it wires the parts together by pointer as they appear. Those pointers refer to objects of
 * the scene and must not be used once it is gone. SetStick acts later, on the running engine.
 */
#include "support/PlayerRig.h"

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "player/CharacterAim.h"

namespace nftest {

void PlayerRig::Build(engine::Scene& scene, engine::Vec3 at) {
    // Settings and resources come from the current engine, so one must exist before Build is
    // called.
    engine::Engine& e = *engine::Engine::Current();
    ground = &scene.CreateObject("Ground");
    ground->SetLayer(e.settings().NameToLayer("Terrain"));
    // The box is 1 thick and centred at -0.5, which puts its top at y = 0, where the player stands
    // by default.
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>().size = {100.0f, 1.0f, 100.0f};

    camera = &scene.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    // Ten up and ten back puts the player on a 45 degree line from the camera, matching its pitch.
    camera->transform().SetPosition(at + engine::Vec3(0.0f, 10.0f, -10.0f));
    camera->transform().SetRotation(engine::FromEuler({45.0f, 0.0f, 0.0f}));
    camera->AddComponent<engine::Camera>();

    root = &scene.CreateObject("Player");
    root->SetTag("Player");
    root->transform().SetPosition(at);
    controller = &root->AddComponent<engine::CharacterController>();
    controller->radius = 0.4f;
    controller->height = 1.8f;
    // Half of the 1.8 height, so the capsule's bottom is at the root's own position and the root
    // marks the feet.
    controller->center = {0.0f, 0.9f, 0.0f};
    blackboard = &root->AddComponent<Quorvel::Blackboard>();
    brain = &root->AddComponent<Quorvel::ActorBrain>();
    input = &root->AddComponent<InputComponent>();
    character = &root->AddComponent<Character>();
    blood = &root->AddComponent<ActorBlood>();
    root->AddComponent<CharacterAim>();
    rigs = &root->AddComponent<WeaponRigs>();

    model = &scene.CreateObject("Model", &root->transform());
    animator = &model->AddComponent<engine::Animator>();
    animator->controller = e.resources().Load<engine::AnimatorController>("animators/Player");
    blackboard->animator = animator;

    // Needs the model and the character to exist already: each gun is a child of the one and is
    // appended to the list of the other, pistol first.
    auto gun = [&](const char* name, weapon_type type) {
        auto& object = scene.CreateObject(name, &model->transform());
        auto& weapon = object.AddComponent<Weapon>();
        weapon.weaponType = type;
        character->allWeapons.emplace_back(&weapon);
        return &weapon;
    };
    pistol = gun("Pistol", weapon_type_pistol);
    rifle = gun("Rifle", weapon_type_rifle);
    pistolGripL = &scene.CreateObject("GripL", &pistol->transform());
    pistolGripL->transform().SetLocalPosition({-0.1f, 1.2f, 0.4f});
    rifleGripL = &scene.CreateObject("GripL", &rifle->transform());
    rifleGripL->transform().SetLocalPosition({-0.2f, 1.3f, 0.7f});
    handTargetL = &scene.CreateObject("HandTargetL", &model->transform());
    rigs->lh_ik_target = handTargetL;
    // These keys are looked up as plain strings, so their spelling has to match the one used by
    // the rigs.
    rigs->Grip("lh_pistol") = pistolGripL;
    rigs->Grip("lh_refile") = rifleGripL;

    auto& worldObject = scene.CreateObject("GameWorld");
    world = &worldObject.AddComponent<GameWorld>();
    moveStick = &scene.CreateObject("MoveStick").AddComponent<engine::Joystick>();
    moveStick->role = engine::JoystickRole::Move;
    aimStick = &scene.CreateObject("AimStick").AddComponent<engine::Joystick>();
    aimStick->role = engine::JoystickRole::Aim;
    world->joystick = moveStick;
    world->aimstick = aimStick;
}

void PlayerRig::SetStick(engine::Engine& e, engine::JoystickRole role, engine::Vec2 direction,
                         bool holding) {
    // The value goes in by role, not to a joystick object, and no frame is run here; the caller
    // steps the engine to see its effect.
    engine::Input::Of(e).FeedStick(role, direction, holding);
}

}  // namespace nftest
