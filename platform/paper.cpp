/*
 * Reads paper sizes through libpaper under one process-wide mutex. Each public call opens a
 * TPaperSession, which takes the lock and runs paperinit; the session's end runs paperdone and
 * then releases the lock. Lookup converts a libpaper entry into a TPaper and must run inside a
 * session.
 */
#include "platform/paper.h"

#include <paper.h>

#include <cstdlib>
#include <mutex>

#include "platform/format.h"

namespace qm7::platform {

namespace {

std::mutex paper_lock;

// libpaper opened for one call and closed again, under the lock.
class TPaperSession {
public:
    // hold_ is the only member, so the lock is taken before paperinit runs.
    TPaperSession() : hold_(paper_lock) { ::paperinit(); }
    // The destructor body runs before hold_ is destroyed, so paperdone also runs under the lock.
    ~TPaperSession() { ::paperdone(); }
    TPaperSession(const TPaperSession&) = delete;
    TPaperSession& operator=(const TPaperSession&) = delete;

private:
    std::lock_guard<std::mutex> hold_;
};

std::optional<TPaper> Lookup(const std::string& name) {
    const struct paper* found = ::paperinfo(name.c_str());
    if (!found)
        return std::nullopt;
    // The name is copied into std::string before the session closes, and widths and heights are
    // converted from points.
    return TPaper{::papername(found), PointsToMillimetres(::paperpswidth(found)),
                  PointsToMillimetres(::paperpsheight(found))};
}

} // namespace

int32_t PointsToMillimetres(double points) {
    // A width of 595 points is 595 x 25.4 / 72 = 209.90, which rounds to 210; 842 points gives
    // 297.04, which rounds to 297.
    return int32_t(RoundHalfEven(points * 25.4 / 72.0));
}

std::optional<TPaper> PaperNamed(std::string_view name) {
    const TPaperSession session;
    return Lookup(std::string(name));
}

std::optional<TPaper> DefaultPaper() {
    const TPaperSession session;
    std::string name;
    // systempapername returns a heap string that must be freed here; the default name is not
    // freed.
    if (char* chosen = ::systempapername()) {
        name = chosen;
        std::free(chosen);
    } else if (const char* fallback = ::defaultpapername()) {
        name = fallback;
    }
    // When libpaper names no paper, an empty name is looked up.
    return Lookup(name);
}

} // namespace qm7::platform
