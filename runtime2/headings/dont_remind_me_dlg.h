// The one dialog routine every message of the suite rests on: it shows a
// message through the platform's dialog service, optionally offers a "Never
// show this again" box whose answer is remembered on disk, closes by itself
// after a number of seconds, and gives every button but Help the caller's
// click handler.
//
// A message M is not shown again while its marker exists: the file named
// Global_user_ReadWrite_folder + "/" + CleanedUpFilename of the first 50
// characters of M (cut back so as not to split a character) +
// ".QMDontTellMeAgain", holding the date the box was ticked.
//
// The owner is borrowed for the call (a form, null for an ordinary message
// box). Main thread only: the routines read and write the message globals of
// Wdef.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/object.h"

namespace qm7 {

enum TQuitType : uint8_t { q_ordinary_close, q_already_saved, q_timed_out };

// What one dialog is minding: why it closed, its text, its time-out and the
// seconds passed, and whether it offers the never-show box.
class QM7_EXPORT TWrapper : public platform::TObject {
public:
    TWrapper(bool with_dont_show, int32_t timeout_seconds, std::u16string instruction);

    // One second passed: at TimeoutSeconds (when above 0) the reason
    // becomes q_timed_out; true then.
    bool Tick();

    TQuitType QuitReason = q_ordinary_close;
    std::u16string current_instruction;
    int32_t TimeoutSeconds = 0;
    int32_t seconds = 0;
    bool WithDontShow = false;
};

// The marker file of a message; empty when the message or the folder is.
QM7_EXPORT std::u16string DontTellMeAgainFileName(std::u16string_view message);

// The four forms; timed_out is set on every path (false unless the dialog
// closed by itself), and a dialog that closed by itself answers mrCancel.
// Without an owner: an ordinary message box (no caption, never-show box or
// time-out). With the never-show box and the marker present: nothing shown,
// the default button's answer (All and YesToAll give Yes, NoToAll No).
QM7_EXPORT platform::TModalResult
FormCentredMessageDlg(platform::TObject* owner, bool& timed_out, std::u16string_view message,
                      std::u16string_view caption, platform::TMsgDlgType type,
                      platform::TMsgDlgButtons buttons, int32_t help_context,
                      const platform::TNotifyEvent& on_click, platform::TMsgDlgBtn default_button,
                      int32_t timeout_seconds, bool with_dont_show);
QM7_EXPORT platform::TModalResult
FormCentredMessageDlg(platform::TObject* owner, bool& timed_out, std::u16string_view message,
                      platform::TMsgDlgType type, platform::TMsgDlgButtons buttons,
                      int32_t help_context, const platform::TNotifyEvent& on_click,
                      platform::TMsgDlgBtn default_button, int32_t timeout_seconds,
                      bool with_dont_show);
// Without a default button: OK when among the buttons, else Yes when among
// them, else Retry.
QM7_EXPORT platform::TModalResult
FormCentredMessageDlg(platform::TObject* owner, bool& timed_out, std::u16string_view message,
                      std::u16string_view caption, platform::TMsgDlgType type,
                      platform::TMsgDlgButtons buttons, int32_t help_context,
                      const platform::TNotifyEvent& on_click, int32_t timeout_seconds,
                      bool with_dont_show);
QM7_EXPORT platform::TModalResult
FormCentredMessageDlg(platform::TObject* owner, bool& timed_out, std::u16string_view message,
                      platform::TMsgDlgType type, platform::TMsgDlgButtons buttons,
                      int32_t help_context, const platform::TNotifyEvent& on_click,
                      int32_t timeout_seconds, bool with_dont_show);

// The default button of the forms that are given none.
QM7_EXPORT platform::TMsgDlgBtn DefaultButtonAmong(platform::TMsgDlgButtons buttons);

} // namespace qm7
