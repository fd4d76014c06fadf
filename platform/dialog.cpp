/*
 * Routes message dialogs and folder choices to one replaceable service: ShowDialog, MessageDlg and
 * ChooseFolderDialog all go through CurrentDialogService, which is the service last set by
 * SetDialogService or, while none is set, a console service built on first use. The console
 * service writes a heading and the text, then prompts and reads lines until an answer matches a
 * button's key or label, the wait times out or input ends. Whenever no one can be asked,
 * UnattendedAnswer picks the answer from the request's buttons alone. The scripted service records
 * each request and replays queued answers and folders.
 */
#include "platform/dialog.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <iostream>

#include <poll.h>
#include <unistd.h>

#include "platform/text.h"

namespace qm7::platform {

namespace {

// This order sets the order of the console prompt's choices and of the fallback scan once the
// default, OK and Yes are passed over.
constexpr std::array kAllButtons{mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                                 mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,  mbClose};

// Both words are matched against the squeezed answer, so they must stay lower case with no blanks
// after squeezing; keys must differ from each other and from every label.
struct TButtonWords {
    const char* label; // as shown, lower case
    const char* key;   // the short answer
};

TButtonWords WordsOf(TMsgDlgBtn button) {
    switch (button) {
    case mbYes:
        return {"yes", "y"};
    case mbNo:
        return {"no", "n"};
    case mbOK:
        return {"ok", "o"};
    case mbCancel:
        return {"cancel", "c"};
    case mbAbort:
        return {"abort", "a"};
    case mbRetry:
        return {"retry", "r"};
    case mbIgnore:
        return {"ignore", "i"};
    case mbAll:
        return {"all", "l"};
    case mbNoToAll:
        return {"no to all", "na"};
    case mbYesToAll:
        return {"yes to all", "ya"};
    case mbHelp:
        return {"help", "h"};
    case mbClose:
        return {"close", "x"};
    }
    return {"", ""};
}

// mtCustom gives no name, so a request of that kind with an empty caption gets no heading at all.
const char* KindName(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return "Warning";
    case mtError:
        return "Error";
    case mtInformation:
        return "Information";
    case mtConfirmation:
        return "Confirmation";
    case mtCustom:
        return "";
    }
    return "";
}

// Lower case, spaces dropped: "Yes To All" and "yestoall" both read yestoall.
std::string Squeezed(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\r')
            out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The text with every kind of line break as LF.
std::string ConsoleText(std::u16string_view text) {
    std::string out = Utf16ToUtf8(text);
    std::string result;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '\r') {
            result += '\n';
            // The LF of a CRLF pair is skipped so the pair gives one break, not two.
            if (i + 1 < out.size() && out[i + 1] == '\n')
                ++i;
        } else {
            result += out[i];
        }
    }
    return result;
}

// A null slot means the console service answers.
TDialogService*& CurrentSlot() {
    static TDialogService* current = nullptr;
    return current;
}

// Built on first use; it reads standard input by descriptor and writes to standard error.
TDialogService& ConsoleService() {
    static TConsoleDialogService console;
    return console;
}

} // namespace

TModalResult ModalResultOf(TMsgDlgBtn button) {
    switch (button) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    case mbHelp:
        return mrHelp;
    case mbClose:
        return mrClose;
    }
    return mrNone;
}

// Example: buttons {No, Cancel} with no default skip OK and Yes, then the scan of kAllButtons
// meets mbNo first. A default not among the buttons is ignored; Help is chosen only when it is the
// sole button.
std::optional<TMsgDlgBtn> FallbackButton(const TDialogRequest& request) {
    const TMsgDlgButtons& buttons = request.Buttons;
    if (request.DefaultButton && buttons.Contains(*request.DefaultButton))
        return request.DefaultButton;
    for (TMsgDlgBtn preferred : {mbOK, mbYes})
        if (buttons.Contains(preferred))
            return preferred;
    for (TMsgDlgBtn b : kAllButtons)
        if (buttons.Contains(b) && b != mbHelp)
            return b;
    if (buttons.Contains(mbHelp))
        return mbHelp;
    return std::nullopt;
}

// With no buttons at all the answer is mrCancel.
TDialogAnswer UnattendedAnswer(const TDialogRequest& request) {
    const std::optional<TMsgDlgBtn> button = FallbackButton(request);
    return TDialogAnswer{button ? ModalResultOf(*button) : mrCancel};
}

// ---------------------------------------------------------------- current service

TDialogService::~TDialogService() = default;

// Services that do not override this cannot choose a folder.
std::optional<std::u16string> TDialogService::ChooseFolder(const TFolderRequest&) {
    return std::nullopt;
}

std::optional<std::u16string> ChooseFolderDialog(const TFolderRequest& request) {
    return CurrentDialogService().ChooseFolder(request);
}

TDialogService& CurrentDialogService() {
    TDialogService* current = CurrentSlot();
    return current != nullptr ? *current : ConsoleService();
}

// Returns the previous service; passing nullptr hands dialogs back to the console.
TDialogService* SetDialogService(TDialogService* service) {
    TDialogService* previous = CurrentSlot();
    CurrentSlot() = service;
    return previous;
}

TDialogAnswer ShowDialog(const TDialogRequest& request) {
    return CurrentDialogService().Show(request);
}

TModalResult MessageDlg(std::u16string text, TMsgDlgType type, TMsgDlgButtons buttons,
                        int32_t help_context, std::optional<TMsgDlgBtn> default_button) {
    TDialogRequest request;
    request.Text = std::move(text);
    request.Type = type;
    request.Buttons = buttons;
    request.HelpContext = help_context;
    request.DefaultButton = default_button;
    return ShowDialog(request).Result;
}

// ---------------------------------------------------------------- scripted

TDialogAnswer TScriptedDialogService::Show(const TDialogRequest& request) {
    // Every request is recorded before answering, even once the queue is spent.
    requests_.push_back(request);
    if (!answers_.empty()) {
        TDialogAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // After the queued answers run out, the set default answer wins over the fallback button.
    return default_answer_ ? *default_answer_ : UnattendedAnswer(request);
}

std::optional<std::u16string> TScriptedDialogService::ChooseFolder(const TFolderRequest& request) {
    folder_requests_.push_back(request);
    if (folders_.empty())
        return std::nullopt;
    std::optional<std::u16string> folder = std::move(folders_.front());
    folders_.pop_front();
    return folder;
}

// Clears the recorded requests as well as the queued answers, folders and default.
void TScriptedDialogService::Reset() {
    folder_requests_.clear();
    folders_.clear();
    requests_.clear();
    answers_.clear();
    default_answer_.reset();
}

// ---------------------------------------------------------------- console

TConsoleDialogService::TConsoleDialogService()
    : TConsoleDialogService(STDIN_FILENO, std::cerr, ::isatty(STDIN_FILENO) == 1) {}

// Lines come from the stream with getline, so the request's timeout has no effect.
TConsoleDialogService::TConsoleDialogService(std::istream& in, std::ostream& out, bool interactive)
    : in_(&in), out_(&out), interactive_(interactive) {}

TConsoleDialogService::TConsoleDialogService(int in_fd, std::ostream& out, bool interactive)
    : in_fd_(in_fd), out_(&out), interactive_(interactive) {}

// From a descriptor it reads one byte at a time, so nothing past the newline is taken from the
// input. The deadline is fixed once, so retries after EINTR share the same total wait; a timeout
// of zero or less waits without limit.
TConsoleDialogService::TRead TConsoleDialogService::ReadLine(std::string& line,
                                                             int32_t timeout_seconds) {
    line.clear();
    if (in_ != nullptr)
        return std::getline(*in_, line) ? TRead::line : TRead::end;
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::seconds(timeout_seconds);
    for (;;) {
        if (timeout_seconds > 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
            if (left.count() <= 0)
                return TRead::timed_out;
            pollfd p{in_fd_, POLLIN, 0};
            const int ready = ::poll(&p, 1, int(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready == 0)
                return TRead::timed_out;
        }
        char c = 0;
        const ssize_t n = ::read(in_fd_, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        // At end of input or on a read error, text already read still counts as a line; only an
        // empty read reports the end.
        if (n <= 0)
            return line.empty() ? TRead::end : TRead::line;
        if (c == '\n')
            return TRead::line;
        line += c;
    }
}

TDialogAnswer TConsoleDialogService::Show(const TDialogRequest& request) {
    std::ostream& out = *out_;
    const std::string heading =
        request.Caption.empty() ? KindName(request.Type) : ConsoleText(request.Caption);
    if (!heading.empty())
        out << heading << ": ";
    out << ConsoleText(request.Text) << '\n';

    std::vector<TMsgDlgBtn> choices;
    for (TMsgDlgBtn b : kAllButtons)
        if (request.Buttons.Contains(b) && b != mbHelp)
            choices.push_back(b);
    const std::optional<TMsgDlgBtn> fallback = FallbackButton(request);
    // With only one non-Help choice there is nothing to ask: a lone OK gives mrOk without waiting
    // for input. The flush makes the text appear before returning.
    if (!interactive_ || choices.size() < 2) {
        out.flush();
        return UnattendedAnswer(request);
    }

    std::string prompt;
    for (TMsgDlgBtn b : choices) {
        const TButtonWords words = WordsOf(b);
        prompt += prompt.empty() ? "" : " / ";
        // Example: Yes and No with Yes the default give "yes [y] / no [n] (default: yes)? ".
        prompt += std::string(words.label) + " [" + words.key + "]";
    }
    if (fallback)
        prompt += std::string(" (default: ") + WordsOf(*fallback).label + ")";
    if (request.WithDontShow)
        prompt += ", add ! to never show this again";
    prompt += "? ";

    std::string line;
    for (;;) {
        out << prompt << std::flush;
        const TRead read = ReadLine(line, request.TimeoutSeconds);
        if (read == TRead::timed_out) {
            out << '\n' << std::flush;
            // A timeout cancels and sets the answer's second field, unlike every other return
            // here.
            return TDialogAnswer{mrCancel, true};
        }
        if (read == TRead::end)
            return UnattendedAnswer(request);
        std::string answer = Squeezed(line);
        bool dont_show = false;
        // The "!" is only stripped when the request offers it; otherwise "y!" matches nothing and
        // the prompt repeats.
        if (request.WithDontShow && answer.ends_with('!')) {
            dont_show = true;
            answer.pop_back();
        }
        // An empty line, or one of blanks, takes the default shown in the prompt.
        if (answer.empty() && fallback)
            return TDialogAnswer{ModalResultOf(*fallback), false, dont_show};
        for (TMsgDlgBtn b : choices) {
            const TButtonWords words = WordsOf(b);
            // Example: "Yes To All", "yestoall" and "ya" all give mrYesToAll; "a" is Abort's key,
            // while All needs "l" or "all".
            if (answer == words.key || answer == Squeezed(words.label))
                return TDialogAnswer{ModalResultOf(b), false, dont_show};
        }
        out << "please answer one of the choices\n";
    }
}

} // namespace qm7::platform
