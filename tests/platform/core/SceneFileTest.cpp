// Scene and template files: every kind of malformed file fails with one error naming the
// file, the JSON path (or line and column) and the reason, and leaves nothing behind.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/TestComponents.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

// Scene text, from a fixture or written inline, goes through SceneFile::LoadInto, and the tests
// then examine the scene, the exception and the log. Malformed fixtures share one parameterized
// test that expects a SceneLoadError and an unchanged object count. The later tests follow a good
// file through references and template overrides, and separate a problem that aborts the load from
// one that is only logged. Probe and Holder must be registered with the engine before any text
// names them.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(Fixture("scenes/bad/" + name));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The error holds only what follows the file name, because the test puts the two together before
// comparing.
struct BadFile {
    const char* file;
    const char* error;
};

class BadSceneFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadSceneFileTest, FailsWithOneErrorNamingFilePathAndReason) {
    TestEngine t;
    RegisterTestComponents(*t);
    // The target scene already holds an object, so the count taken below shows that a failed load
    // removes its own objects without touching those that were there.
    t.LoadScene("Live", [](engine::Scene& s) { s.CreateObject("Existing"); });
    const BadFile& bad = GetParam();
    engine::Scene& scene = t.scene();
    const std::size_t before = scene.objects().size();
    try {
        engine::SceneFile::LoadInto(scene, bad.file, ReadFixture(bad.file),
                                    {t->resources(), t->components(), t->settings()});
        FAIL() << bad.file << " loaded";
    } catch (const engine::SceneLoadError& e) {
        // The whole message is compared, so rewording an error in the loader means changing the
        // table below as well.
        EXPECT_EQ(std::string(e.what()), std::string(bad.file) + bad.error);
    }
    EXPECT_EQ(scene.objects().size(), before) << "nothing of a bad file stays in the scene";
}

// Indices in the paths count from zero: /objects/1/components/0/speed is the speed of the first
// component on the second object. An error about a component as a whole, such as a failed
// validation, stops at the component's index. Text that is not valid JSON has no path yet, so it
// is reported by line and column.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BadSceneFileTest,
    ::testing::Values(
        BadFile{"bad_json.json",
                ":2:12: syntax error while parsing object key - unexpected ','; "
                "expected string literal"},
        BadFile{"objects_not_array.json", ": /objects: expected an array"},
        BadFile{"unknown_component.json",
                ": /objects/0/components/0/type: unknown component type \"Nope\""},
        BadFile{"unknown_field.json", ": /objects/0/components/0/sped: unknown field of Probe"},
        BadFile{"wrong_type.json", ": /objects/1/components/0/speed: expected a number"},
        BadFile{"nested_wrong_type.json",
                ": /objects/0/components/0/route/0/wait: expected a number"},
        BadFile{"enum_not_integer.json", ": /objects/0/components/0/mood: expected an integer"},
        BadFile{"dangling_ref.json", ": /objects/0/components/0/other: no object with id 99"},
        BadFile{"wrong_component_ref.json",
                ": /objects/0/components/0/probe: the object has no Probe component"},
        BadFile{"missing_template.json",
                ": /objects/0/template: template \"prefabs/missing/Nothing\" not found"},
        BadFile{"out_of_range.json", ": /objects/0/components/0/speed: out of range [0, 100]"},
        BadFile{"unknown_tag.json", ": /objects/0/tag: unknown tag \"Boss\""},
        BadFile{"unknown_layer.json", ": /objects/0/layer: unknown layer \"Lava\""},
        BadFile{"duplicate_id.json", ": /objects/1/id: duplicate id 1"},
        BadFile{"parent_cycle.json", ": /objects/1/parent: parenting under 1 makes a cycle"},
        BadFile{"failed_validation.json",
                ": /objects/0/components/0: prefab: a template is required"},
        BadFile{"number_too_large.json",
                ": /objects/0/components/0/speed: the number 1e999 is too large (line 2, "
                "column 55)"},
        BadFile{"layer_too_large.json", ": /objects/0/layer: out of range for a 32-bit integer"},
        BadFile{"enum_too_large.json",
                ": /objects/0/components/0/mood: out of range for a 32-bit integer"},
        BadFile{"id_too_large.json", ": /objects/0/id: out of range for a 64-bit integer"},
        BadFile{"template_outside_assets.json",
                ": /objects/0/template: template path \"../../etc/passwd\" leaves the assets "
                "folder"}),
    [](const ::testing::TestParamInfo<BadFile>& param) {
        // Test names may hold only letters, digits and underscores, so the name is cut at the
        // first dot: "bad_json.json" becomes "bad_json". File names in the table must therefore
        // stay unique up to that dot.
        std::string name = param.param.file;
        return name.substr(0, name.find('.'));
    });

TEST(SceneFileTest, LoadsObjectsHierarchyFieldsReferencesAndTemplateOverrides) {
    TestEngine t;
    RegisterTestComponents(*t);
    // Object 1 refers to object 2 before the text has defined it, and its route refers back to
    // itself, so references can be resolved only once the objects exist.
    const std::string text = R"({"objects": [
        {"id": 1, "name": "Boss", "tag": "Enemy", "layer": "Obstacle",
         "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "Holder", "other": 2, "probe": 2,
                         "route": [{"target": 1, "wait": 1.5}], "names": ["x"], "mood": 1,
                         "tint": [1, 0, 0], "offset": [0, 1, 0]}]},
        {"id": 2, "name": "Minion", "parent": 1, "active": false,
         "components": [{"type": "Probe", "label": "m", "speed": 3, "enabled": false}]},
        {"id": 3, "template": "prefabs/sandbox/Crate", "name": "Box", "position": [5, 0, 0],
         "components": [{"type": "Spinner", "degreesPerSecond": 7}]}
    ]})";
    // The text is loaded inside a registered scene builder, so it becomes the engine's current
    // scene by the normal loading route. The builder captures locals by reference and is run by
    // LoadSceneNow while they are still alive.
    t->scenes().Register("FromText", [&](engine::Scene& s) {
        engine::SceneFile::LoadInto(s, "FromText.json", text,
                                    {t->resources(), t->components(), t->settings()});
    });
    t->LoadSceneNow("FromText");
    engine::Scene& scene = t.scene();
    engine::GameObject* boss = scene.Find("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->tag(), "Enemy");
    EXPECT_EQ(boss->layer(), t->settings().NameToLayer("Obstacle"));
    // A turn of 90 degrees about Y carries forward from +Z to +X.
    EXPECT_NEAR(boss->transform().forward().x, 1.0f, 1e-5f);
    engine::Transform* minion = boss->transform().Find("Minion");
    ASSERT_NE(minion, nullptr);
    EXPECT_FALSE(minion->gameObject().activeSelf());
    // The file gives Minion no position, so its local position is zero and the parent's rotation
    // and scale have nothing to act on.
    EXPECT_EQ(minion->position(), engine::Vec3(1, 2, 3)) << "a child sits at its parent's origin";
    const Holder* holder = boss->GetComponent<Holder>();
    EXPECT_EQ(holder->other.Get(), &minion->gameObject());
    // The file gives an object id for this field too; the loader finds the Probe on that object.
    EXPECT_EQ(holder->probe->label, "m");
    EXPECT_FALSE(holder->probe->IsEnabled());
    EXPECT_EQ(holder->route[0].target.Get(), boss);
    EXPECT_EQ(holder->route[0].wait, 1.5f);
    EXPECT_EQ(holder->mood, Mood::Angry);
    // Three numbers are enough for a colour, and alpha then becomes 1.
    EXPECT_EQ(holder->tint, (engine::Color{1, 0, 0, 1}));

    engine::GameObject* box = scene.Find("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform().position(), engine::Vec3(5, 0, 0));
    // Lid is not mentioned in the scene text, so it can only have come from the template.
    EXPECT_NE(box->transform().Find("Lid"), nullptr);
    // A second Spinner added beside the template's own would raise this count.
    EXPECT_EQ(box->components().size(), 2u) << "an override edits, it does not add";
}

TEST(SceneFileTest, ABadTemplateIsReportedThroughTheSceneThatUsesItInOneLine) {
    TestEngine t;
    // The first object uses a good template, so the error has to carry index 1 and not simply the
    // first entry.
    const std::string text = R"({"objects": [{"id": 1, "template": "prefabs/sandbox/Crate"},
        {"id": 2, "template": "../outside"}]})";
    engine::LogCapture log;
    try {
        engine::Scene scene("Temp", nullptr);
        engine::SceneFile::LoadInto(scene, "Temp.json", text,
                                    {t->resources(), t->components(), t->settings()});
        FAIL();
    } catch (const engine::SceneLoadError& e) {
        EXPECT_STREQ(e.what(),
                     "Temp.json: /objects/1/template: template path \"../outside\" leaves the "
                     "assets folder");
    }
    // The reason travels in the exception alone, so nothing may be logged as well. The message
    // after << is evaluated only on failure, when the list has a first element.
    EXPECT_TRUE(log.errors.empty()) << log.errors[0];
}

TEST(SceneFileTest, AnAssetPathOutsideTheAssetsIsSkippedWithOneLine) {
    TestEngine t;
    const std::string text = R"({"objects": [{"id": 1, "components": [
        {"type": "AudioSource", "clip": "../../etc/passwd"}]}]})";
    engine::LogCapture log;
    engine::Scene scene("Temp", nullptr);
    // There is no try block here because a bad asset path must not abort the load. An exception
    // would fail the test, whereas a bad template path, as in the test above, does throw.
    engine::SceneFile::LoadInto(scene, "Temp.json", text,
                                {t->resources(), t->components(), t->settings()});
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0],
              "Temp.json: /objects/0/components/0/clip: asset path \"../../etc/passwd\" leaves "
              "the assets folder");
}

}  // namespace
}  // namespace nftest
