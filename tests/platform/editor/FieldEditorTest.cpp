// The inspector's field model: every field kind listed in declaration order (records and
// arrays one level deeper), live edits written through the reflected field, numbers kept
// inside the field's limits, and edits of the wrong kind refused.

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/editor/FieldEditor.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::FieldEditor;
using engine::FieldKind;

// Points a field editor at a live component and checks both the rows it lists and the edits made
// through them. The fixture builds a scene with two objects, puts the component on one, lets it
// refer to the other and then inspects it. The tests look rows up by name and depth, hand them to
// the editor's static getters and setters, and read the component's own members afterwards. An
// edit takes effect at once, with no separate step to apply it.
enum class Mood : std::int32_t { Calm = 0, Angry = 2 };

// Not a component: it is visited as a field of one, which gives a Record row for the struct and a
// row at depth 1 for its length.
struct Limb {
    float length = 1.0f;
    void Reflect(engine::FieldVisitor& v) { v("length", length); }
};

class Inspected : public engine::Behaviour {
    NF_COMPONENT(Inspected)
  public:
    bool awake = false;
    int count = 3;
    float speed = 1.0f;
    std::string label = "zombie";
    engine::Vec3 offset{0.0f};
    engine::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Mood mood = Mood::Calm;
    engine::Ref<engine::GameObject> target;
    Limb arm;
    std::vector<int> steps{10, 20};

    // The order of these calls is the order of the rows, and the strings are the names the tests
    // search for. A new field here also needs its row in the expected table.
    void Reflect(engine::FieldVisitor& v) override {
        v("awake", awake);
        v("count", count, {.min = 0, .max = 5});
        // Only a lower limit is given, so large speeds are not held back.
        v("speed", speed, {.min = 0});
        v("label", label);
        v("offset", offset);
        v("tint", tint);
        v("turn", turn);
        v("mood", mood);
        v("target", target);
        v("arm", arm);
        v("steps", steps);
    }
};

class FieldEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene owns the objects. The pointers kept here are plain observers and hold only
        // while the scene is loaded.
        t.LoadScene("Inspect", [&](engine::Scene& s) {
            auto& o = s.CreateObject("Subject");
            other = &s.CreateObject("Other");
            component = &o.AddComponent<Inspected>();
        });
        // The reference is set before Inspect, so the target row has an object to report from the
        // start.
        component->target = other;
        editor.Inspect(*component);
    }
    // Depth is part of the lookup: length lies inside arm, so the tests ask for it with depth 1.
    const FieldEditor::Row& Row(const char* name, int depth = 0) {
        const FieldEditor::Row* row = editor.Find(name, depth);
        EXPECT_NE(row, nullptr) << name;
        return *row;
    }

    // The engine is declared before the editor and so destroyed after it, which keeps the
    // component alive for as long as the editor may point at it.
    TestEngine t;
    engine::GameObject* other = nullptr;
    Inspected* component = nullptr;
    FieldEditor editor;
};

TEST_F(FieldEditorTest, ListsEveryKindInOrderWithRecordsAndArraysNested) {
    struct Expected {
        const char* name;
        int index;
        int depth;
        FieldKind kind;
    };
    // Index is -1 except for array elements, which have an empty name and are told apart by index
    // alone. Eleven fields, the length inside arm and two elements of steps make fourteen rows.
    const Expected expected[] = {
        {"awake", -1, 0, FieldKind::Bool},
        {"count", -1, 0, FieldKind::Int},
        {"speed", -1, 0, FieldKind::Float},
        {"label", -1, 0, FieldKind::String},
        {"offset", -1, 0, FieldKind::Vec3},
        {"tint", -1, 0, FieldKind::Color},
        {"turn", -1, 0, FieldKind::Quat},
        {"mood", -1, 0, FieldKind::Enum},
        {"target", -1, 0, FieldKind::ObjectRef},
        {"arm", -1, 0, FieldKind::Record},
        {"length", -1, 1, FieldKind::Float},
        {"steps", -1, 0, FieldKind::Array},
        {"", 0, 1, FieldKind::Int},
        {"", 1, 1, FieldKind::Int},
    };
    // Stops the test on a wrong count, because the loop below indexes the rows by the size of the
    // expected table.
    ASSERT_EQ(editor.rows().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const FieldEditor::Row& row = editor.rows()[i];
        EXPECT_STREQ(row.name, expected[i].name);
        EXPECT_EQ(row.index, expected[i].index);
        EXPECT_EQ(row.depth, expected[i].depth);
        EXPECT_EQ(row.type->kind, expected[i].kind);
    }
    EXPECT_EQ(FieldEditor::GetTarget(Row("target")), other);
    EXPECT_EQ(FieldEditor::ArraySize(Row("steps")), 2u);
}

TEST_F(FieldEditorTest, EditsReachTheComponentWithinLimits) {
    EXPECT_TRUE(FieldEditor::SetBool(Row("awake"), true));
    // A value outside the limits is clamped and still counts as a successful edit: 9 is stored as
    // 5, and the -2 below as 0.
    EXPECT_TRUE(FieldEditor::SetInt(Row("count"), 9));        // max 5
    EXPECT_TRUE(FieldEditor::SetFloat(Row("speed"), -2.0f));  // min 0
    EXPECT_TRUE(FieldEditor::SetString(Row("label"), "tank"));
    const float offset[3] = {1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(FieldEditor::SetVector(Row("offset"), offset));
    const float tint[4] = {0.5f, 0.25f, 0.0f, 1.0f};
    // The same setter serves both kinds, with three floats for a Vec3 and four for a Color.
    EXPECT_TRUE(FieldEditor::SetVector(Row("tint"), tint));
    EXPECT_TRUE(FieldEditor::SetEuler(Row("turn"), {0.0f, 90.0f, 0.0f}));
    // Enums are set by their underlying value. Angry is 2 although it is the second entry, so
    // passing a list position of 1 would miss it.
    EXPECT_TRUE(FieldEditor::SetInt(Row("mood"), 2));
    EXPECT_TRUE(FieldEditor::SetFloat(Row("length", 1), 2.5f));
    // The last row is element 1 of steps, so 10 stays and 20 becomes 42.
    EXPECT_TRUE(FieldEditor::SetInt(editor.rows().back(), 42));

    EXPECT_TRUE(component->awake);
    EXPECT_EQ(component->count, 5);
    EXPECT_EQ(component->speed, 0.0f);
    EXPECT_EQ(component->label, "tank");
    EXPECT_EQ(component->offset, engine::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(component->tint, (engine::Color{0.5f, 0.25f, 0.0f, 1.0f}));
    // The angle is turned into a quaternion and back, which costs some precision, hence the
    // tolerance.
    EXPECT_NEAR(FieldEditor::GetEuler(Row("turn")).y, 90.0f, 1e-3f);
    EXPECT_EQ(component->mood, Mood::Angry);
    EXPECT_EQ(component->arm.length, 2.5f);
    EXPECT_EQ(component->steps, (std::vector<int>{10, 42}));

    // The wrong kind writes nothing.
    EXPECT_FALSE(FieldEditor::SetFloat(Row("count"), 1.0f));
    EXPECT_FALSE(FieldEditor::SetString(Row("awake"), "yes"));
    EXPECT_FALSE(FieldEditor::SetVector(Row("label"), offset));
    // These are still the values from the first half. Even 1.0f, which an int could hold exactly,
    // was refused because the kind of the field is Int.
    EXPECT_EQ(component->count, 5);
    EXPECT_TRUE(component->awake);
    EXPECT_EQ(component->label, "tank");
}

}  // namespace
}  // namespace nftest
