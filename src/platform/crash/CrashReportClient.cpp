#include "platform/crash/CrashReportClient.h"

// Sections, in order: the fatal signals and the state the handlers may touch (no allocation
// there); debug lines and writes that survive a signal; writing a report (time, build, error,
// stack, last log lines) and a fatal one; keeping the report folder within its limits and
// offering reports to the sender; the terminate and signal handlers; the client's calls
// (Initialise, the uncaught-error handler, caught errors, the sender, Shutdown).

#ifndef __EMSCRIPTEN__
#include <execinfo.h>
#endif
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <ctime>
#include <exception>
#include <set>
#include <system_error>

#include "platform/core/BuildInfo.h"
#include "platform/core/Log.h"
#include "platform/crash/CrashReportFolder.h"
#include "platform/crash/FixedText.h"
#include "platform/crash/LogRing.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kPathBytes = 1024;
constexpr std::size_t kErrorBytes = 4096;
[[maybe_unused]] constexpr int kStackFrames = 64;  // unused in the browser
[[maybe_unused]] constexpr std::size_t kAltStackBytes = 64 * 1024;

struct FatalSignal {
    int number;
    const char* name;
};
// A signal's position here is also its index in ClientState::previous, so installing, handing on
// and restoring have to walk the same table.
constexpr FatalSignal kFatalSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}, {SIGFPE, "SIGFPE"},
    {SIGILL, "SIGILL"},   {SIGBUS, "SIGBUS"},
};
constexpr int kSignalCount = sizeof(kFatalSignals) / sizeof(kFatalSignals[0]);

using Path = FixedText<kPathBytes>;
using ErrorText = FixedText<kErrorBytes>;

// What the crash handlers read: fixed storage only, filled in ahead by ordinary code, so a
// handler formats nothing it could not format without the heap.
struct HandlerState {
    Path folder;                                 // empty: no report folder
    FixedText<256> identity;                     // "build: ...\nidentifier: ...\n"
    Path evict[CrashReportClient::kMaxReports];  // to remove before a fatal report
    // Slots of `evict` from this index on may hold stale or cut paths and must not be used.
    int evictCount = 0;
    unsigned sequence = 0;  // grows for the whole process, so names never repeat
    bool debug = false;
    volatile std::sig_atomic_t fatalWritten = 0;
};
HandlerState handler;
LogRing logRing;
#ifndef __EMSCRIPTEN__
char altStack[kAltStackBytes];
#endif

// The side of the state that may use the heap. The fatal paths take nothing from it but the
// previous handlers.
struct ClientState {
    bool initialised = false;
    bool enabled = false;
    // 0 means no sink is registered, which is how Started knows whether it has to add one.
    int logSink = 0;
    std::string appId;
    // A text is entered before its report is written, so one whose write failed is not tried
    // again.
    std::set<std::string> reported;
    int caughtReports = 0;
    CrashReportClient::Sender sender;
    struct sigaction previous[kSignalCount] = {};
    std::terminate_handler previousTerminate = nullptr;
    // The same folder as handler.folder, in heap form for ordinary code; the two are set and
    // cleared together.
    fs::path folder;
};
// Built on first use, so it does not depend on the order of static initialisation.
// EnableUncaughtErrorHandler has already built it before a handler can call this.
ClientState& Client() {
    static ClientState state;
    return state;
}

// Keeps the last log lines from the client's first use on.
ClientState& Started() {
    ClientState& client = Client();
    if (client.logSink == 0) {
        client.logSink = Log::AddSink(
            [](LogLevel level, std::string_view text) { logRing.Add(LogLevelMark(level), text); });
    }
    return client;
}

// Concatenates strings on the heap, so it is for ordinary code; WriteFatalReport builds its debug
// line in fixed storage instead.
void DebugLine(const std::string& text) {
    if (handler.debug) {
        Log::Info("CrashReport: " + text);
    }
}

// write may take fewer bytes than offered, so what it took is dropped and the rest offered again.
// An error or a count of 0 ends the loop, so a full disk cannot hold up a dying process.
void WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// "YYYY-MM-DD HH:MM:SS UTC" from seconds since 1970, without the C library's time zones.
template <std::size_t N>
void AppendUtc(FixedText<N>& out, std::time_t seconds) {
    const long long s = seconds;
    long long days = s / 86400;
    long long rest = s % 86400;
    // Division rounds towards zero, so times before 1970 need a borrow: -1 gives day 0 and rest
    // -1, corrected to day -1 and 86399, which is 23:59:59 on 1969-12-31.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from a day count (proleptic Gregorian calendar).
    days += 719468;
    // Days now count from 1 March of year 0, which puts the leap day at the end of a year. An era
    // is 400 years. 1970-01-01 has day 719468: era 4, day 135080 of it.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // Takes out the leap days passed so far so that dividing by 365 gives the year: 135080 - 92 +
    // 3 - 0 = 134991, year 369, and day 306 of that year.
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March = 0. Day 306 gives (1530 + 2) / 153 = 10, which is January, day 1;
    // January and February belong to the next civil year, so 369 + 1600 + 1 = 1970.
    const long long mp = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    out.Number(static_cast<unsigned long long>(year), 4) << "-";
    out.Number(static_cast<unsigned long long>(month), 2) << "-";
    out.Number(static_cast<unsigned long long>(day), 2) << " ";
    out.Number(static_cast<unsigned long long>(rest / 3600), 2) << ":";
    out.Number(static_cast<unsigned long long>(rest / 60 % 60), 2) << ":";
    out.Number(static_cast<unsigned long long>(rest % 60), 2) << " UTC";
}

// Writes one report; `path` receives its name. Async-signal-safe (open, write, close,
// backtrace_symbols_fd; backtrace is warmed up when the handlers are installed).
bool WriteReport(const char* kind, std::string_view error, Path& path) {
    if (handler.folder.empty()) {
        return false;
    }
    const std::time_t now = std::time(nullptr);
    path.Clear();
    path << handler.folder.view() << "/"
         << CrashReportFolder::ReportName(now, handler.sequence++, static_cast<long>(::getpid()))
                .view();
    if (path.truncated()) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    FixedText<512> head;
    head << "Nightfall crash report\nkind: " << kind << "\ntime: ";
    AppendUtc(head, now);
    head << "\n" << handler.identity.view() << "error: ";
    WriteAll(fd, head.view());
    WriteAll(fd, error.substr(0, kErrorBytes));
    WriteAll(fd, "\n\nstack:\n");
#ifdef __EMSCRIPTEN__
    // WebAssembly has no stack walk of its own; the browser's console shows the JS one.
    WriteAll(fd, "(not available in the browser)\n");
#else
    void* frames[kStackFrames];
    const int depth = ::backtrace(frames, kStackFrames);
    ::backtrace_symbols_fd(frames, depth, fd);
#endif
    WriteAll(fd, "\nlast log lines:\n");
    logRing.WriteTo(fd);
    ::close(fd);
    return true;
}

// Set once at start-up, read by the fatal paths.
std::atomic<void (*)()> fatalFlush{nullptr};

void WriteFatalReport(std::string_view error) {
    if (handler.fatalWritten != 0) {
        return;
    }
    // Set before any work, so a crash while reporting does not start a second report. It also
    // covers std::terminate followed by abort: the SIGABRT finds the flag set and is just handed
    // on.
    handler.fatalWritten = 1;
    const auto flushLog = [] {
        if (void (*flush)() = fatalFlush.load()) {
            flush();
        }
    };
    // Runs before the new file is created, so the folder stays within its bounds; the list was
    // worked out by RefreshFolder, as a handler cannot scan a directory.
    for (int i = 0; i < handler.evictCount; ++i) {
        ::unlink(handler.evict[i].c_str());
    }
    Path path;
    const bool written = WriteReport("fatal", error, path);
    // Comes after the report, so trouble in the flush cannot cost the report.
    flushLog();
    if (handler.debug) {
        FixedText<kPathBytes + 64> line;
        if (written) {
            line << "CrashReport: wrote fatal report " << path.view() << "\n";
        } else {
            line << "CrashReport: no fatal report written (no report folder)\n";
        }
        WriteAll(STDERR_FILENO, line.view());
    }
}

// Prunes the folder to its bounds and notes what must go to make room for a fatal report.
void RefreshFolder() {
    const fs::path& folder = Client().folder;
    handler.evictCount = 0;
    if (folder.empty()) {
        return;
    }
    CrashReportFolder::Prune(folder, CrashReportClient::kMaxReports,
                             CrashReportClient::kMaxFolderBytes);
    // Bounds reduced by one report of the largest size. With five small reports Prune removes
    // nothing, while this picks the oldest one, which is unlinked only if a fatal report is
    // written.
    const auto room = CrashReportFolder::Overflow(
        CrashReportFolder::List(folder), CrashReportClient::kMaxReports - 1,
        CrashReportClient::kMaxFolderBytes - CrashReportClient::kMaxReportBytes);
    for (const CrashReportFolder::Report& report : room) {
        // Prune skips files it cannot delete, so more may be listed than the array has slots.
        if (handler.evictCount == CrashReportClient::kMaxReports) {
            break;
        }
        Path& slot = handler.evict[handler.evictCount];
        slot.Clear();
        slot << report.path.string();
        if (!slot.truncated()) {
            ++handler.evictCount;
        }
    }
}

// Without a sender, or when it returns false, the report stays in the folder and is offered again
// at the next Initialise that has a sender.
void Offer(const fs::path& report) {
    ClientState& client = Client();
    if (client.sender && client.sender(report)) {
        std::error_code ec;
        fs::remove(report, ec);
        DebugLine("delivered " + report.string());
    }
}

void OnTerminate() {
    ErrorText text;
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            // Rethrowing is the way to reach the object behind an exception_ptr and read its
            // message.
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            text << "uncaught exception: " << e.what();
        } catch (...) {
            text << "uncaught exception of a type not derived from std::exception";
        }
    } else {
        text << "std::terminate called without an active exception";
    }
    WriteFatalReport(text.view());
    const std::terminate_handler previous = Client().previousTerminate;
    if (previous != nullptr) {
        previous();
    }
    // A terminate handler must not return, so this ends the process if the previous one did or
    // there was none.
    std::abort();
}

// The signal is blocked while its handler runs, so the one raised at the end is delivered to the
// restored handler when this function returns.
void OnFatalSignal(int number) {
    int index = 0;
    while (index < kSignalCount && kFatalSignals[index].number != number) {
        ++index;
    }
    if (handler.fatalWritten == 0) {
        FixedText<64> text;
        text << "fatal signal " << (index < kSignalCount ? kFatalSignals[index].name : "?") << " (";
        text.Number(static_cast<unsigned long long>(number)) << ")";
        WriteFatalReport(text.view());
    }
    // Hand the signal on to whoever had it before (the default ends the process).
    if (index < kSignalCount) {
        ::sigaction(number, &Client().previous[index], nullptr);
    } else {
        ::signal(number, SIG_DFL);
    }
    ::raise(number);
}

}  // namespace

void CrashReportClient::SetDebugMode(bool on) {
    Started();
    handler.debug = on;
    DebugLine("debug mode on");
}

void CrashReportClient::Initialise(std::string_view appId) {
    ClientState& client = Started();
    client.appId = appId;
    client.initialised = true;
    handler.identity.Clear();
    handler.identity << "build: " << BuildInfo::Summary() << "\nidentifier: " << appId << "\n";
    DebugLine("initialised for application " + client.appId + ", build " +
              std::string(BuildInfo::Summary()));
    // Sender and folder have to be set before this call for left-over reports to be offered, as
    // setting them later offers nothing. List returns a finished vector, so Offer can delete files
    // during the loop.
    if (!client.folder.empty() && client.sender) {
        for (const CrashReportFolder::Report& report : CrashReportFolder::List(client.folder)) {
            Offer(report.path);
        }
        RefreshFolder();
    }
}

void CrashReportClient::EnableUncaughtErrorHandler() {
    ClientState& client = Started();
    if (!client.initialised) {
        Log::Error("CrashReport: the uncaught-error handler needs Initialise first");
        return;
    }
    if (client.enabled) {
        return;
    }
    // The first backtrace loads the unwinder, which allocates: do it now, not in a handler.
#ifndef __EMSCRIPTEN__
    void* warm[1];
    ::backtrace(warm, 1);
#endif
#ifndef __EMSCRIPTEN__
    stack_t stack = {};
    stack.ss_sp = altStack;
    stack.ss_size = sizeof(altStack);
    ::sigaltstack(&stack, nullptr);  // a stack overflow still gets its report
#endif
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction action = {};
        action.sa_handler = OnFatalSignal;
        action.sa_flags = SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(kFatalSignals[i].number, &action, &client.previous[i]);
    }
    client.previousTerminate = std::set_terminate(OnTerminate);
    client.enabled = true;
    DebugLine(handler.folder.empty()
                  ? "uncaught-error handler enabled; no report folder, reports are not written"
                  : "uncaught-error handler enabled; reports go to " +
                        std::string(handler.folder.view()));
}

void CrashReportClient::SetFatalFlush(void (*flush)()) {
    fatalFlush.store(flush);
}

void CrashReportClient::SetReportFolder(const fs::path& folder) {
    ClientState& client = Started();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Logged but not fatal: the folder is still taken, and if it is missing WriteReport fails at
    // open.
    if (ec) {
        Log::Error("CrashReport: cannot create " + folder.string() + ": " + ec.message());
    }
    handler.folder.Clear();
    handler.folder << folder.string();
    if (handler.folder.truncated()) {
        Log::Error("CrashReport: report folder path too long: " + folder.string());
        handler.folder.Clear();
        client.folder.clear();
        return;
    }
    client.folder = folder;
    RefreshFolder();
}

void CrashReportClient::ReportCaughtError(const std::string& text) {
    ClientState& client = Client();
    // The insert comes last, so texts that arrive while disabled or past the limit are not
    // remembered.
    if (!client.enabled || client.caughtReports >= kMaxCaughtReportsPerRun ||
        !client.reported.insert(text).second) {
        return;
    }
    if (++client.caughtReports == kMaxCaughtReportsPerRun) {
        DebugLine("this is the last non-fatal report of this run");
    }
    Path path;
    if (!WriteReport("non-fatal", text, path)) {
        DebugLine("no report written for: " + text);
        return;
    }
    DebugLine("wrote non-fatal report " + std::string(path.view()));
    // Offered before the refresh, so a delivered report is gone when the eviction list is worked
    // out.
    Offer(fs::path(std::string(path.view())));
    RefreshFolder();
}

void CrashReportClient::SetSender(Sender sender) {
    Started().sender = std::move(sender);
}

void CrashReportClient::Shutdown() {
    ClientState& client = Client();
    // `previous` is filled in only by enabling; restoring it otherwise would install zeroed
    // actions.
    if (client.enabled) {
        for (int i = 0; i < kSignalCount; ++i) {
            ::sigaction(kFatalSignals[i].number, &client.previous[i], nullptr);
        }
        std::set_terminate(client.previousTerminate);
        stack_t stack = {};
        stack.ss_flags = SS_DISABLE;
        ::sigaltstack(&stack, nullptr);
    }
    if (client.logSink != 0) {
        Log::RemoveSink(client.logSink);
    }
    // `handler` is cleared field by field below because its sequence has to go on counting.
    client = ClientState{};
    handler.folder.Clear();
    handler.identity.Clear();
    handler.evictCount = 0;
    handler.debug = false;
    handler.fatalWritten = 0;
    logRing.Clear();
}

}  // namespace engine
