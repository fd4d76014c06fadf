/*
 * Appends labelled entries to a log file of UTF-16 characters, guided by the switch keeping_log
 * and a file name kept in one process-wide state. WriteEntry takes the lock only long enough to
 * read that state and mark it busy. It then builds the entry and appends it outside the lock. A
 * text that arrives while another write is busy is queued in line_buffer and goes out ahead of the
 * next entry. A failed append turns logging off, and an object destroyed at unload writes out
 * whatever is still queued.
 */
#include "runtime1/files/logging_utilities.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/localeinfo.h"
#include "platform/settings.h"
#include "platform/stream.h"
#include "platform/text.h"
#include "runtime1/files/FileOfChar.h"

namespace qm7 {

// Checked before any entry is built; a failed append sets it back to false, so logging stays off
// until something sets it again.
bool keeping_log = false;

namespace {

constexpr std::u16string_view kLineBreak = u"\r\n";

// The log's state. It is never destroyed, so modules that write their
// closing lines while the library unloads still find it.
struct TLogState {
    std::mutex lock;
    std::u16string file_name;
    std::vector<std::u16string> line_buffer; // texts that came during a write
    // True while one writer appends outside the lock; other writers then queue their text instead
    // of interleaving with it.
    bool busy = false;
};

TLogState& State() {
    // Allocated once and never deleted, so it outlives static destruction, including the
    // destructor of log_unloader.
    static TLogState* const state = new TLogState;
    return *state;
}

std::filesystem::path PathOf(const std::u16string& name) {
    return std::filesystem::path(platform::Utf16ToUtf8(name));
}

// Appends the text to the log, a file of UTF-16 characters.
void AppendToFile(const std::u16string& file_name, std::u16string_view text) {
    if (file_name.empty())
        throw platform::EFOpenError("the log has no file name");
    AddToFileOfChar(PathOf(file_name), text);
}

// Each queued text gets CR LF after it, e.g. {"a", "b"} gives "a\r\nb\r\n".
std::u16string BufferText(const std::vector<std::u16string>& entries) {
    std::u16string text;
    for (const auto& entry : entries) {
        text += entry;
        text += kLineBreak;
    }
    return text;
}

// Writes one entry: the waiting buffer (if any), the label and the text.
void WriteEntry(std::u16string_view text) {
    TLogState& state = State();
    std::u16string composed;
    std::u16string file_name;
    {
        std::lock_guard guard(state.lock);
        if (!keeping_log || state.file_name.empty())
            return;
        // A queued text is stored without a label; it is later written in a block ahead of another
        // writer's entry and under that entry's label.
        if (state.busy) {
            state.line_buffer.emplace_back(text);
            return;
        }
        // Set before the lock is released, so writers arriving during the append queue their
        // texts.
        state.busy = true;
        if (!state.line_buffer.empty()) {
            composed = BufferText(state.line_buffer);
            // One more CR LF separates the queued block from the new labelled entry.
            composed += kLineBreak;
            state.line_buffer.clear();
        }
        file_name = state.file_name;
    }
    // The label comes from the current tool at the time of writing, not from whoever queued the
    // texts.
    composed += LogLabelOf(current_tool_var);
    composed += text;
    try {
        AppendToFile(file_name, composed);
    } catch (...) {
        // Any failure in the append drops this entry and switches logging off.
        keeping_log = false;
    }
    // Texts queued during this append stay in the buffer until the next entry or the unloader
    // writes them.
    std::lock_guard guard(state.lock);
    state.busy = false;
}

// Puts out what is still waiting in the line buffer when the library unloads.
struct TLogUnloader {
    // Gives up if a write is still busy, leaving the queue unwritten; otherwise the queued texts
    // go through AddToLogFile, so they still need keeping_log and a file name.
    ~TLogUnloader() {
        TLogState& state = State();
        std::u16string text;
        {
            std::lock_guard guard(state.lock);
            if (state.line_buffer.empty() || state.busy)
                return;
            text = BufferText(state.line_buffer);
            state.line_buffer.clear();
        }
        AddToLogFile(text, true);
    }
} log_unloader;

} // namespace

std::u16string GetLogFilename() {
    std::lock_guard guard(State().lock);
    return State().file_name;
}

void SetLogFilename(const std::u16string& name) {
    std::lock_guard guard(State().lock);
    State().file_name = name;
}

void AddToLogFile(const std::u16string& s, bool with_line_break) {
    if (!keeping_log)
        return;
    // With a line break, CR LF is added after s before the entry is written.
    if (!with_line_break) {
        WriteEntry(s);
        return;
    }
    std::u16string text = s;
    text += kLineBreak;
    WriteEntry(text);
}

void AddToLogFile(const std::u16string& s) {
    AddToLogFile(s, true);
}

void StartNewLogSection() {
    // Ten asterisks, then a time-stamped line, each ending CR LF.
    AddToLogFile(std::u16string(10, u'*'));
    AddToLogFile(u"LOG STARTED at " + LogDateTimeText());
}

// Deletes the log file and starts a new section only when the deletion succeeded; a missing file
// or a failed removal leaves things as they are, and any exception is swallowed.
void ClearLogFile() {
    try {
        const std::u16string name = GetLogFilename();
        if (name.empty())
            return;
        const std::filesystem::path path = PathOf(name);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            return;
        if (!std::filesystem::remove(path, ec))
            return;
        StartNewLogSection();
    } catch (...) {
    }
}

std::u16string LogLabelOf(tool_type tool) {
    switch (tool) {
    case tt_word_lister:
        return u"(WL): ";
    case tt_line_finder:
        return u"(LF): ";
    case tt_key_finder:
        return u"(KF): ";
    case tt_chargram_finder:
        return u"(CHF): ";
    case tt_controller:
        return u"(QM7): ";
    case tt_converter:
        return u"(CNV): ";
    case tt_concgram_finder:
        return u"(CGF): ";
    case tt_language_picker:
        return u"(LP): ";
    case tt_text_aligner:
        return u"(TA): ";
    case tt_char_profiler:
        return u"(CP): ";
    case tt_pair_finder:
        return u"(PF): ";
    case tt_file_toolkit:
        return u"(FT): ";
    case tt_api:
        return u"(API): ";
    case tt_text_viewer:
        return u"(TV): ";
    case tt_corpus_verifier:
        return u"(CV): ";
    case tt_word_buffer:
        return u"(WBF): ";
    default:
        return u"(?"
               u"?)"; // two question marks, no colon
    }
}

std::u16string LogDateTimeText() {
    return platform::LocalDateTimeText(platform::UserLCID());
}

} // namespace qm7
