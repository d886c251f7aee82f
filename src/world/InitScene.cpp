/*
 * Sets up crash reporting before it requests the next scene, so the handler is in place by the
 * time StartScene2 is asked for.
 */
#include "world/InitScene.h"

#include "platform/core/Engine.h"
#include "platform/crash/CrashReportClient.h"

void InitScene::OnCreate() {
    engine::CrashReportClient::SetDebugMode(true);
    engine::CrashReportClient::Initialise(engine().settings().crashReportAppId());
    engine::CrashReportClient::EnableUncaughtErrorHandler();
    engine().LoadScene("StartScene2");
}
