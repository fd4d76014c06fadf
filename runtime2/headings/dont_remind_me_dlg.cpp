/*
 * Shows one message through the platform dialog service and remembers a ticked never-show box as a
 * marker file on disk. A call without an owner goes straight to PlainBox. A call with an owner
 * first looks for the marker named by DontTellMeAgainFileName; if it is there, nothing is shown
 * and AnswerOfDefault gives the answer. Otherwise a TDialogRequest is filled and shown, a time-out
 * turns into mrCancel, and a ticked box leads to WriteMarker. A TWrapper records why the dialog
 * ended, and the three shorter forms forward to the full form with an empty caption or the default
 * that DefaultButtonAmong picks.
 */
#include "runtime2/headings/dont_remind_me_dlg.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/folder.h"
#include "platform/text.h"
#include "runtime1/definitions/Wdef.h"
#include "runtime1/files/file_utils.h"
#include "runtime1/files/logging_utilities.h"

namespace qm7 {

namespace {

using namespace platform;

// The marker name is built from at most this many UTF-16 units of the message, so two long
// messages that begin alike share one marker.
constexpr size_t kMarkerChars = 50;

// This is the answer given when a marker suppresses the dialog. All and YesToAll become plain
// mrYes and NoToAll becomes plain mrNo, so a caller that compares with mrYes or mrNo gets the same
// result as a single click would give. Every other button goes through ModalResultOf.
TModalResult AnswerOfDefault(TMsgDlgBtn button) {
    switch (button) {
    case mbAll:
    case mbYesToAll:
        return mrYes;
    case mbNoToAll:
        return mrNo;
    default:
        return ModalResultOf(button);
    }
}

// Writes the marker: one line, the date the box was ticked. A failure is
// logged; the answer stands all the same.
void WriteMarker(const std::u16string& marker) {
    const std::u16string today = LogDateTimeText();
    // Keeps the part of LogDateTimeText before its first space. If there is no space, find returns
    // npos and substr keeps the whole text.
    const std::string line = Utf16ToUtf8(today.substr(0, today.find(u' '))) + "\n";
    const std::string path = FileNameToBytes(marker);
    // O_TRUNC makes a later tick overwrite the file instead of appending to it. O_CLOEXEC keeps
    // the descriptor from being inherited by any child process.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    // errno is copied right after the call so that later calls cannot change the value that is
    // logged.
    int error = errno;
    if (ok) {
        ok = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
        error = errno;
        // close runs even after a short write, and a failing close also counts as a failure.
        ok = ::close(fd) == 0 && ok;
    }
    // The failure is logged only while keeping_log is set. The caller's answer is unaffected in
    // either case.
    if (!ok && keeping_log)
        AddToLogFile(u"could not write " + marker + u": " + Utf8ToUtf16(std::strerror(error)));
}

// The ordinary message box of a call without an owner.
TModalResult PlainBox(bool& timed_out, std::u16string_view message, TMsgDlgType type,
                      TMsgDlgButtons buttons, int32_t help_context, TMsgDlgBtn default_button) {
    // This path has no time-out, so the flag is always cleared here.
    timed_out = false;
    TDialogRequest request;
    request.Text = std::u16string(message);
    request.Type = type;
    request.Buttons = buttons;
    request.HelpContext = help_context;
    request.DefaultButton = default_button;
    return ShowDialog(request).Result;
}

} // namespace

TWrapper::TWrapper(bool with_dont_show, int32_t timeout_seconds, std::u16string instruction)
    : current_instruction(std::move(instruction)), TimeoutSeconds(timeout_seconds),
      WithDontShow(with_dont_show) {}

bool TWrapper::Tick() {
    // Each call counts one second. Once TimeoutSeconds is positive and reached, the reason becomes
    // q_timed_out and stays that way, so every later call also returns true. For example, with
    // TimeoutSeconds at 10, calls from the tenth one onward return true.
    ++seconds;
    if (TimeoutSeconds > 0 && seconds >= TimeoutSeconds)
        QuitReason = q_timed_out;
    return QuitReason == q_timed_out;
}

std::u16string DontTellMeAgainFileName(std::u16string_view message) {
    // An empty result means no marker can be named, and the caller then skips both the marker
    // check and the marker write.
    if (message.empty() || Global_user_ReadWrite_folder.empty())
        return {};
    size_t n = std::min(message.size(), kMarkerChars);
    // If the cut falls right after a high surrogate (D800 to DBFF), that unit is dropped as well.
    // A 50-unit cut through a surrogate pair therefore keeps 49 units.
    if (n < message.size() && n > 0 && message[n - 1] >= 0xD800 && message[n - 1] <= 0xDBFF)
        --n; // never half a character
    std::u16string folder = Global_user_ReadWrite_folder;
    // A slash is added only when the folder lacks one at its end, so "/a" and "/a/" give the same
    // marker name.
    if (folder.back() != u'/')
        folder += u'/';
    return folder + CleanedUpFilename(message.substr(0, n)) + u".QMDontTellMeAgain";
}

TModalResult FormCentredMessageDlg(TObject* owner, bool& timed_out, std::u16string_view message,
                                   std::u16string_view caption, TMsgDlgType type,
                                   TMsgDlgButtons buttons, int32_t help_context,
                                   const TNotifyEvent& on_click, TMsgDlgBtn default_button,
                                   int32_t timeout_seconds, bool with_dont_show) {
    // Without an owner, the caption, time-out, click handler and never-show box are all left out.
    if (owner == nullptr)
        return PlainBox(timed_out, message, type, buttons, help_context, default_button);

    // This is set before the marker check, so it is updated even when no dialog is shown.
    Global_MessageHelpCtx = help_context;
    TWrapper minder(with_dont_show, timeout_seconds, std::u16string(message));
    const std::u16string marker = with_dont_show ? DontTellMeAgainFileName(message) : u"";
    // The marker is looked up only when the box is offered and a name could be built.
    if (!marker.empty() && DriveAndFileExist(marker))
        minder.QuitReason = q_already_saved;
    if (minder.QuitReason == q_already_saved) {
        timed_out = false;
        return AnswerOfDefault(default_button);
    }

    TDialogRequest request;
    request.Text = std::u16string(message);
    request.Caption = std::u16string(caption);
    request.Type = type;
    request.Buttons = buttons;
    request.DefaultButton = default_button;
    request.HelpContext = help_context;
    // A negative time-out is passed on as 0.
    request.TimeoutSeconds = timeout_seconds > 0 ? timeout_seconds : 0;
    request.WithDontShow = with_dont_show;
    request.Owner = owner;
    request.OnButtonClick = on_click;
    const TDialogAnswer answer = ShowDialog(request);
    if (answer.TimedOut)
        minder.QuitReason = q_timed_out;
    // timed_out reflects only the dialog's own time-out. Within this routine minder.QuitReason can
    // only be q_ordinary_close or q_timed_out at this point.
    timed_out = minder.QuitReason == q_timed_out;
    if (timed_out)
        return mrCancel;
    // A marker is written only when the box was offered and ticked, the dialog did not time out, a
    // name exists, and the folder still exists. Without the folder the marker is skipped silently.
    if (with_dont_show && answer.DontShowAgain && !marker.empty() &&
        DriveAndFolderExist(Global_user_ReadWrite_folder))
        WriteMarker(marker);
    return answer.Result;
}

TModalResult FormCentredMessageDlg(TObject* owner, bool& timed_out, std::u16string_view message,
                                   TMsgDlgType type, TMsgDlgButtons buttons, int32_t help_context,
                                   const TNotifyEvent& on_click, TMsgDlgBtn default_button,
                                   int32_t timeout_seconds, bool with_dont_show) {
    // Forwards with an empty caption and leaves everything else unchanged.
    return FormCentredMessageDlg(owner, timed_out, message, u"", type, buttons, help_context,
                                 on_click, default_button, timeout_seconds, with_dont_show);
}

TModalResult FormCentredMessageDlg(TObject* owner, bool& timed_out, std::u16string_view message,
                                   std::u16string_view caption, TMsgDlgType type,
                                   TMsgDlgButtons buttons, int32_t help_context,
                                   const TNotifyEvent& on_click, int32_t timeout_seconds,
                                   bool with_dont_show) {
    // The default button is filled in from the buttons given, for example mbYes for {Yes, No,
    // Help}.
    return FormCentredMessageDlg(owner, timed_out, message, caption, type, buttons, help_context,
                                 on_click, DefaultButtonAmong(buttons), timeout_seconds,
                                 with_dont_show);
}

TModalResult FormCentredMessageDlg(TObject* owner, bool& timed_out, std::u16string_view message,
                                   TMsgDlgType type, TMsgDlgButtons buttons, int32_t help_context,
                                   const TNotifyEvent& on_click, int32_t timeout_seconds,
                                   bool with_dont_show) {
    return FormCentredMessageDlg(owner, timed_out, message, u"", type, buttons, help_context,
                                 on_click, DefaultButtonAmong(buttons), timeout_seconds,
                                 with_dont_show);
}

TMsgDlgBtn DefaultButtonAmong(TMsgDlgButtons buttons) {
    // OK wins over Yes. For example, {OK, Yes} gives mbOK, and a set holding neither gives
    // mbRetry.
    return buttons.Contains(mbOK) ? mbOK : buttons.Contains(mbYes) ? mbYes : mbRetry;
}

} // namespace qm7
