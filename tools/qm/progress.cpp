/*
 * Draws one progress line on standard error and ties it to the libraries' yield hooks and to
 * Ctrl-C. InstallHooks points both yield callbacks at YieldToTool, which turns a pending stop into
 * panic_stop and ticks the one shared bar. Every public method takes the recursive mutex and
 * leaves drawing to Draw, which redraws at most every 100 ms unless forced.
 */
#include "tools/qm/progress.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "QM7Lemmatiser.h"
#include "runtime1/core/myKpSmall.h"
#include "tools/qm/qm.h"

namespace qm7::tool {

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 30;

// Written by the signal handler, hence volatile sig_atomic_t; it counts interrupts and is never
// reset.
volatile std::sig_atomic_t stop_signals = 0;

void OnInterrupt(int) {
    // The first Ctrl-C asks the work to stop; the second ends the program.
    stop_signals = stop_signals + 1;
    // 130 matches kExitInterrupted; _Exit runs no destructors or atexit handlers.
    if (stop_signals >= 2)
        std::_Exit(130);
}

void YieldToTool() {
    // Every yield after the first Ctrl-C sets panic_mode to panic_stop again.
    if (stop_signals > 0)
        panic_mode = panic_stop;
    Progress().Tick();
}

void LemmatiserYield(void*) {
    YieldToTool();
}

} // namespace

bool StopRequested() {
    return stop_signals > 0;
}

TProgressBar& Progress() {
    static TProgressBar bar;
    return bar;
}

void TProgressBar::Begin(std::string label, int64_t total) {
    std::lock_guard lock(mutex_);
    // Checked at each Begin, so a bar on a redirected stderr stays silent.
    enabled_ = isatty(STDERR_FILENO) == 1;
    active_ = true;
    label_ = std::move(label);
    total_ = total;
    done_ = 0;
    percent_ = -1;
    Draw(true);
}

void TProgressBar::Set(int64_t done) {
    std::lock_guard lock(mutex_);
    done_ = done;
    Draw(false);
}

void TProgressBar::SetPercent(int percent) {
    std::lock_guard lock(mutex_);
    percent_ = std::clamp(percent, 0, 100);
    Draw(false);
}

void TProgressBar::Tick() {
    // Yields come at every step of a loop: count them without the lock, and
    // take it to look at the clock only now and then.
    if ((spin_.fetch_add(1, std::memory_order_relaxed) + 1) % 64 != 0)
        return;
    std::lock_guard lock(mutex_);
    Draw(false);
}

void TProgressBar::Clear() {
    std::lock_guard lock(mutex_);
    if (drawn_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
    drawn_ = false;
}

void TProgressBar::End() {
    std::lock_guard lock(mutex_);
    // Clear locks the same mutex again, which the recursive mutex allows.
    Clear();
    active_ = false;
}

void TProgressBar::Draw(bool force) {
    if (!active_ || !enabled_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - last_draw_ < kRedrawInterval)
        return;
    last_draw_ = now;
    int percent = percent_;
    if (percent < 0 && total_ > 0)
        percent = int(std::clamp<int64_t>(done_ * 100 / total_, 0, 100));
    std::string bar;
    if (percent >= 0) {
        // 25 percent fills 25 * 30 / 100 = 7 of the 30 cells.
        const int filled = percent * kBarWidth / 100;
        bar = "[" + std::string(size_t(filled), '#') +
              std::string(size_t(kBarWidth - filled), '.') + "] " + std::to_string(percent) + "%";
    } else {
        static constexpr char kSpinner[] = {'|', '/', '-', '\\'};
        // The spinner turns one step per 64 yields, the same step at which Tick takes the lock.
        bar = std::string(1, kSpinner[(spin_.load(std::memory_order_relaxed) / 64) % 4]);
    }
    std::fprintf(stderr, "\r\033[K%s %s", label_.c_str(), bar.c_str());
    std::fflush(stderr);
    drawn_ = true;
}

void InstallHooks() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    AYieldProcessProc = YieldToTool;
    QM7Lemmatiser_SetYieldHook({&LemmatiserYield, nullptr});
}

} // namespace qm7::tool
