#pragma once
// The crash-report client, one for the whole process. Once initialised with the game's
// application identifier and enabled, an uncaught error (std::terminate, an exception that
// leaves the frame loop) or a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) writes
// a report into the report folder: kind, time (UTC), build, identifier, the error, a stack
// trace and the last log lines. Exceptions the engine caught from a component hook become
// non-fatal reports, one per distinct message and at most kMaxCaughtReportsPerRun a run.
// The folder keeps the newest kMaxReports reports within kMaxFolderBytes.
// Nothing leaves the machine: no service endpoint is configured; SetSender is the seam for one.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class CrashReportClient {
  public:
    // Debug mode logs one line for each thing the client does (start, handlers, each report).
    static void SetDebugMode(bool on);
    // Starts the client with the application identifier (ten hexadecimal digits; the project
    // settings check it). Offers the reports left in the folder to the sender, if any.
    static void Initialise(std::string_view appId);
    // Installs the handlers for uncaught errors and fatal signals; before Initialise it logs
    // one error line and does nothing.
    static void EnableUncaughtErrorHandler();

    // Platform side.
    // Where reports go (the application gives <persistent data folder>/crashes, created
    // here) and keeps that folder within its bounds. Without a folder reports are only logged.
    static void SetReportFolder(const std::filesystem::path& folder);
    // Called on the fatal paths once the report is written, so buffered log lines reach
    // their file before the process ends; must be async-signal-safe (the application passes
    // LogFile::FlushOpenFiles). nullptr for none.
    static void SetFatalFlush(void (*flush)());
    // A non-fatal report for an error caught and survived (the engine's exception reporter).
    // Ignored until the handlers are enabled.
    static void ReportCaughtError(const std::string& text);
    // Hands a written report to a delivery service; returning true means delivered, and the
    // report is removed. Called for each non-fatal report once written and, at Initialise,
    // for every report in the folder (fatal ones are written where nothing can be sent).
    using Sender = std::function<bool(const std::filesystem::path& report)>;
    static void SetSender(Sender sender);
    // Removes the handlers and forgets the identifier, folder, log lines and reported
    // messages (tests; a client is otherwise never stopped).
    static void Shutdown();

    static constexpr int kMaxReports = 5;
    static constexpr std::uintmax_t kMaxFolderBytes = 20u * 1024u * 1024u;
    static constexpr int kMaxCaughtReportsPerRun = 5;
    // A report never grows beyond this: the error text, the stack and the log lines are capped.
    static constexpr std::uintmax_t kMaxReportBytes = 64u * 1024u;
};

}  // namespace engine
