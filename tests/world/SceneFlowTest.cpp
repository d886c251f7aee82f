// The init scene: shows nothing, starts the crash-report client and hands over to the start
// screen after its first frame.

#include <gtest/gtest.h>

#include "platform/core/BuildInfo.h"
#include "platform/core/Log.h"
#include "platform/crash/CrashReportClient.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

// The init scene requests the next scene while it loads, so the request is already pending before
// any frame runs, and the single step below carries it out.
TEST(SceneFlowTest, TheInitSceneStartsTheCrashClientAndLandsOnTheStartScreen) {
    engine::LogCapture log;
    TestEngine t;
    t->LoadSceneNow("InitScene");
    EXPECT_EQ(t.scene().FindObjectOfType<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(t.scene().FindObjectOfType<engine::Canvas>(), nullptr);
    EXPECT_TRUE(t->HasPendingSceneLoad());

    t.Step();
    EXPECT_EQ(t.scene().name(), "StartScene2");
    EXPECT_EQ(t->settings().crashReportAppId().size(), 10u);
    std::vector<std::string> client;
    for (const std::string& line : log.lines) {
        if (line.starts_with("CrashReport: ")) {
            // Whatever follows the first semicolon is dropped before comparing; a line without one
            // is kept whole. The comparison then fixes both the wording and the order of the
            // client's messages.
            client.push_back(line.substr(0, line.find(';')));
        }
    }
    EXPECT_EQ(client,
              (std::vector<std::string>{
                  "CrashReport: debug mode on",
                  "CrashReport: initialised for application " + t->settings().crashReportAppId() +
                      ", build " + std::string(engine::BuildInfo::Summary()),
                  "CrashReport: uncaught-error handler enabled",
              }));
    EXPECT_TRUE(log.errors.empty());
    // The client is shut down through a static call, not through the engine, so it is stopped here
    // explicitly to keep it from carrying over into later tests.
    engine::CrashReportClient::Shutdown();
}

}  // namespace
}  // namespace nftest
