/*
 * Holds the process-wide stop request and confirmation flags, along with each thread's yield hook,
 * and provides waits that keep the host alive. Each wait polls its condition after yielding three
 * times and gives up once the given seconds have passed. CheckExec turns a failing result code
 * into a message dialog.
 */
#include "runtime1/core/myKpSmall.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/dialog.h"
#include "runtime1/files/logging_utilities.h"

namespace qm7 {

Tpanic_mode panic_mode = panic_no_panic;
// Each thread has its own hook, so a worker thread that sets none never calls into the host.
thread_local TYieldProcessProc AYieldProcessProc;
bool yes_to_all = false;
bool no_to_all = false;
bool Global_ErrorMessageBusy = false;

namespace {

// Clears the hook when the library unloads, so nothing calls into a host
// that has gone, and says so in the log.
struct TUnloadHook {
    ~TUnloadHook() {
        AYieldProcessProc = nullptr;
        if (keeping_log)
            AddToLogFile(u"quit myKpSmall");
    }
} unload_hook;

// Yields while keep_waiting() holds, for at most seconds. True on time-out.
bool WaitWhile(const std::function<bool()>& keep_waiting, int32_t seconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // A negative limit counts as zero, so the wait ends after the first round in which the
    // condition still holds.
    const auto limit = std::chrono::seconds(seconds < 0 ? 0 : seconds);
    for (;;) {
        for (int i = 0; i < 3; ++i)
            MyYieldProcess();
        // The condition is checked before the clock, so a condition that turns false on the last
        // round reports false, not a time-out.
        if (!keep_waiting())
            return false;
        if (Clock::now() - start > limit)
            return true;
        // Without a host to yield to, sleep rather than spin.
        if (!AYieldProcessProc)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Codes from 0 to 31 with no case of their own get the generic message. For codes 27 and 31 the
// text quotes the file's extension, for example ".xyz" for "report.xyz".
std::u16string CheckExecMessage(uint32_t code, const std::u16string& file_name) {
    switch (code) {
    case 0:
    case 8:
        return u"Not enough memory to run " + file_name;
    case 2:
    case 3:
    case 5:
        return u"Can't access " + file_name;
    case 16:
        return file_name + u" already running";
    case 26:
        return u"Sharing problem: " + file_name;
    case 27:
    case 31:
        return u"Can't handle files ending \"" +
               std::filesystem::path(file_name).extension().u16string() + u"\"";
    default:
        return u"Can't communicate with " + file_name;
    }
}

} // namespace

void MyYieldProcess() {
    if (AYieldProcessProc)
        AYieldProcessProc();
}

bool EspereFuncao(const std::function<bool()>& Condition, int32_t Seconds) {
    // Returns false at once, without yielding, when the condition is already false.
    if (!Condition())
        return false;
    return WaitWhile(Condition, Seconds);
}

bool WaitTillDone(const bool& Flag, int32_t Seconds) {
    if (Flag)
        return false;
    // The flag is captured by reference, so a change made by the host during a yield is seen on
    // the next poll.
    return WaitWhile([&Flag] { return !Flag; }, Seconds);
}

bool WaitedFor(const bool& Flag, int32_t Seconds) {
    if (!Flag)
        return false;
    return WaitWhile([&Flag] { return Flag; }, Seconds);
}

uint32_t CheckExec(uint32_t Code, const std::u16string& FileName) {
    // Codes above 31 come back without any dialog; in every case the code is returned unchanged.
    if (Code > 31)
        return Code;
    platform::TDialogRequest request;
    request.Text = CheckExecMessage(Code, FileName);
    request.Type = platform::mtCustom;
    request.Buttons = {platform::mbOK};
    platform::ShowDialog(request);
    return Code;
}

} // namespace qm7
