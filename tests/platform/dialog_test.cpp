/*
 * Tests the dialog layer, where a request with text, caption, type, buttons and default goes to
 * the current dialog service. The service returns an answer holding a modal result plus timed-out
 * and never-show flags. UnattendedAnswer picks a result when nobody is there to answer. The
 * scripted service replays a queue of answers and records each request, while the console service
 * prints the text and, when interactive, reads replies from a stream or a file descriptor, with an
 * optional timeout. A scope object swaps in a service and restores the previous one when it ends.
 */
#include "platform/dialog.h"

#include <unistd.h>

#include <chrono>
#include <sstream>

#include <gtest/gtest.h>

namespace qm7::platform {
namespace {

// Builds a confirmation request with fixed text and caption; each test picks the buttons and the
// default.
TDialogRequest Question(TMsgDlgButtons buttons, std::optional<TMsgDlgBtn> default_button) {
    TDialogRequest request;
    request.Text = u"Overwrite list.txt?";
    request.Caption = u"saving";
    request.Type = mtConfirmation;
    request.Buttons = buttons;
    request.DefaultButton = default_button;
    return request;
}

TEST(Dialog, UnattendedAnswerTakesTheDefaultElseOkElseYesElseTheFirstButton) {
    struct Case {
        TMsgDlgButtons buttons;
        std::optional<TMsgDlgBtn> default_button;
        TModalResult expected;
    };
    // In the sixth row Help comes first yet Cancel is chosen, so Help is passed over; with no
    // buttons at all the answer is Cancel.
    const Case cases[] = {
        {{mbYes, mbNo, mbCancel}, mbNo, mrNo},
        {{mbOK, mbCancel}, mbCancel, mrCancel},
        {{mbOK, mbCancel}, std::nullopt, mrOk},
        {{mbOK, mbCancel}, mbYes, mrOk}, // a default that is not offered is ignored
        {{mbYes, mbNo, mbHelp}, std::nullopt, mrYes},
        {{mbHelp, mbCancel, mbYesToAll}, std::nullopt, mrCancel},
        {{}, std::nullopt, mrCancel},
    };
    for (const Case& c : cases) {
        // The bits of the button set name any row that fails.
        SCOPED_TRACE(c.buttons.ToBits());
        EXPECT_EQ(UnattendedAnswer(Question(c.buttons, c.default_button)).Result, c.expected);
    }
}

TEST(Dialog, ScriptedServiceRecordsRequestsAndAnswersFromItsQueue) {
    TScriptedDialogService script;
    // Queued answers are used in order, one for each dialog shown.
    script.Enqueue(mrNo);
    // The second field is TimedOut, as the checks below confirm.
    script.Enqueue(TDialogAnswer{mrCancel, true, false});
    {
        // While the scope lives, MessageDlg and ShowDialog go to script.
        TDialogServiceScope scope(script);
        EXPECT_EQ(&CurrentDialogService(), &script);
        // MessageDlg puts its help context and default button into the request, as the first
        // recorded request shows.
        EXPECT_EQ(MessageDlg(u"Save?", mtConfirmation, {mbYes, mbNo}, 1410, mbYes), mrNo);
        const TDialogAnswer timed_out = ShowDialog(Question({mbYes, mbNo}, mbYes));
        EXPECT_EQ(timed_out.Result, mrCancel);
        EXPECT_TRUE(timed_out.TimedOut);
        // With the queue empty, the answer comes from the request's default button, No.
        EXPECT_EQ(ShowDialog(Question({mbYes, mbNo}, mbNo)).Result, mrNo) << "queue empty";
        // SetDefaultAnswer replaces that fallback for the dialogs that follow.
        script.SetDefaultAnswer(TDialogAnswer{mrYesToAll});
        EXPECT_EQ(ShowDialog(Question({mbYes, mbNo}, mbNo)).Result, mrYesToAll);
    }
    EXPECT_NE(&CurrentDialogService(), &script) << "the scope put the previous service back";

    // Every dialog shown is recorded, whether its answer came from the queue or not: four in all.
    ASSERT_EQ(script.Requests().size(), 4u);
    const TDialogRequest& first = script.Requests()[0];
    EXPECT_EQ(first.Text, u"Save?");
    EXPECT_EQ(first.Type, mtConfirmation);
    EXPECT_EQ(first.Buttons, (TMsgDlgButtons{mbYes, mbNo}));
    EXPECT_EQ(first.HelpContext, 1410);
    EXPECT_EQ(first.DefaultButton, mbYes);
    // Both queued answers were used up.
    EXPECT_EQ(script.Pending(), 0u);
}

TEST(Dialog, ConsoleServiceShowsTheTextAndAsksWhenInteractive) {
    struct Case {
        std::string input;
        bool interactive;
        TModalResult expected;
    };
    const Case cases[] = {
        {"", false, mrYes},               // not interactive: the default button
        {"ya\n", true, mrYesToAll},       // short answer
        {"No To All\n", true, mrNoToAll}, // the label, any case
        {"maybe\nn\n", true, mrNo},       // asks again after a wrong answer
        {"\n", true, mrYes},              // empty line: the default
        {"", true, mrYes},                // end of input: the unattended answer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Fresh streams for each case, so every prompt and answer is seen alone.
        std::istringstream in(c.input);
        std::ostringstream out;
        TConsoleDialogService console(in, out, c.interactive);
        TDialogRequest request =
            Question({mbYes, mbNo, mbCancel, mbNoToAll, mbYesToAll, mbHelp}, mbYes);
        // The carriage return is written as a newline, as the output check shows.
        request.Text = u"list.txt\rhas holes";
        EXPECT_EQ(console.Show(request).Result, c.expected);
        // Output begins with the caption, a colon, and the text.
        EXPECT_TRUE(out.str().starts_with("saving: list.txt\nhas holes\n")) << out.str();
        if (c.interactive) {
            // Interactive prompts list each label with its short answer in brackets.
            EXPECT_NE(out.str().find("yes to all [ya]"), std::string::npos) << out.str();
        }
        // Help is left out of the offered answers even when the request includes it.
        EXPECT_EQ(out.str().find("help"), std::string::npos) << "no help on a console";
    }

    std::istringstream in;
    std::ostringstream out;
    TConsoleDialogService console(in, out, true);
    // With neither caption nor buttons set, the line is headed Information and Show returns OK
    // without reading input.
    TDialogRequest notice;
    notice.Text = u"3 files saved";
    EXPECT_EQ(console.Show(notice).Result, mrOk) << "a single button needs no question";
    EXPECT_EQ(out.str(), "Information: 3 files saved\n");
}

// A pipe the console service reads its answers from.
struct TAnswerPipe {
    // fds[0] is the read end handed to the service, and fds[1] is the write end the tests fill.
    int fds[2] = {-1, -1};
    TAnswerPipe() { EXPECT_EQ(::pipe(fds), 0); }
    // Closes the read end always, and the write end only if it is still open.
    ~TAnswerPipe() {
        ::close(fds[0]);
        if (fds[1] >= 0)
            ::close(fds[1]);
    }
    void Write(std::string_view text) {
        // A short write fails the test instead of leaving the reader waiting.
        ASSERT_EQ(::write(fds[1], text.data(), text.size()), ssize_t(text.size()));
    }
};

TEST(ConsoleDialog, AQuestionWithATimeoutAnswersCancelTimedOutWhenNobodyAnswers) {
    TAnswerPipe pipe;
    std::ostringstream out;
    TConsoleDialogService console(pipe.fds[0], out, true);
    TDialogRequest request = Question({mbYes, mbNo}, mbYes);
    // Nothing is written, so Show waits this long and then answers Cancel with TimedOut set.
    request.TimeoutSeconds = 1;
    const auto start = std::chrono::steady_clock::now();
    const TDialogAnswer answer = console.Show(request);
    EXPECT_EQ(answer.Result, mrCancel);
    EXPECT_TRUE(answer.TimedOut);
    // 900 ms leaves slack for timer granularity below the 1 s timeout.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));

    // The next Show reads what is written now, so an earlier timeout does not spoil later reads
    // from the same descriptor.
    pipe.Write("n\n");
    const TDialogAnswer answered = console.Show(request);
    EXPECT_EQ(answered.Result, mrNo);
    EXPECT_FALSE(answered.TimedOut);
}

TEST(ConsoleDialog, TheNeverShowBoxIsTickedByAnAnswerEndingInABang) {
    TAnswerPipe pipe;
    std::ostringstream out;
    TConsoleDialogService console(pipe.fds[0], out, true);
    TDialogRequest request = Question({mbYes, mbNo}, mbYes);
    request.WithDontShow = true;
    // Three answers on separate lines, one for each Show call in turn.
    pipe.Write("y!\n!\nno\n");
    const TDialogAnswer first = console.Show(request);
    EXPECT_EQ(first.Result, mrYes);
    EXPECT_TRUE(first.DontShowAgain);
    const TDialogAnswer second = console.Show(request);
    EXPECT_EQ(second.Result, mrYes) << "a bare ! takes the default";
    EXPECT_TRUE(second.DontShowAgain);
    const TDialogAnswer third = console.Show(request);
    EXPECT_EQ(third.Result, mrNo);
    EXPECT_FALSE(third.DontShowAgain);
    // This hint appears in the prompt when WithDontShow is set.
    EXPECT_NE(out.str().find("add ! to never show this again"), std::string::npos);
}

TEST(ConsoleDialog, ANoticeIsWrittenWithoutWaiting) {
    TAnswerPipe pipe; // nothing is ever written to it
    std::ostringstream out;
    TConsoleDialogService console(pipe.fds[0], out, true);
    TDialogRequest notice;
    notice.Text = u"saved OK";
    notice.Buttons = {mbOK};
    notice.TimeoutSeconds = 8;
    const auto start = std::chrono::steady_clock::now();
    // A lone OK needs no reply, so the 8-second timeout is never waited out, and 2 s bounds the
    // call.
    EXPECT_EQ(console.Show(notice).Result, mrOk);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(out.str(), "Information: saved OK\n");
}

} // namespace
} // namespace qm7::platform
