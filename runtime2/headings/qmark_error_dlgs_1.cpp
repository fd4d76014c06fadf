#include "runtime2/headings/qmark_error_dlgs_1.h"

#include <optional>

#include "platform/format.h"
#include "platform/text.h"
#include "runtime1/core/myKpSmall.h"
#include "runtime1/core/my_types.h"
#include "runtime1/definitions/Wdef.h"
#include "runtime1/files/file_utils.h"
#include "runtime2/headings/dont_remind_me_dlg.h"

namespace qm7 {

using namespace platform;

namespace {

// One message as the routines ask it.
struct TMessageRow {
    // Only the text, type and buttons must be given. The defaults are help 0, no default button,
    // an empty caption, no time-out and no never-show box, so short brace-initialised rows get a
    // plain dialog.
    TMessageRow(std::u16string text_, TMsgDlgType type_, TMsgDlgButtons buttons_, int32_t help_ = 0,
                std::optional<TMsgDlgBtn> default_button_ = std::nullopt,
                std::u16string caption_ = u"", int32_t timeout_ = 0, bool dont_show_ = false)
        : text(std::move(text_)), type(type_), buttons(buttons_), help(help_),
          default_button(default_button_), caption(std::move(caption_)), timeout(timeout_),
          dont_show(dont_show_) {}

    std::u16string text;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    int32_t help;
    std::optional<TMsgDlgBtn> default_button; // none: DefaultButtonAmong
    std::u16string caption;
    int32_t timeout;
    bool dont_show;
};

TModalResult Ask(TObject* form, const TMessageRow& row) {
    // A row's own default button wins. Otherwise DefaultButtonAmong picks OK, then Yes, then
    // Retry.
    const TMsgDlgBtn default_button = row.default_button.value_or(DefaultButtonAmong(row.buttons));
    // Global_TimedOut is passed by reference, so after each call it records whether that dialog
    // closed by itself.
    return FormCentredMessageDlg(form, Global_TimedOut, row.text, row.caption, row.type,
                                 row.buttons, row.help, Global_HelpProc, default_button,
                                 row.timeout, row.dont_show);
}

// Clears the busy flag however the message ends.
class TBusyScope {
public:
    explicit TBusyScope(int32_t wait_seconds) {
        // The flag and the seconds are given to WaitedFor, and the flag is then claimed whatever
        // WaitedFor returned.
        WaitedFor(Global_ErrorMessageBusy, wait_seconds);
        Global_ErrorMessageBusy = true;
    }
    // Clearing the flag in the destructor also releases it when Ask exits by an exception.
    ~TBusyScope() { Global_ErrorMessageBusy = false; }
    // Copying is disabled, so each claim is released exactly once.
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;
};

// A message that waits for the busy flag.
TModalResult AskWhenFree(TObject* form, const TMessageRow& row, int32_t wait_seconds) {
    TBusyScope busy(wait_seconds);
    return Ask(form, row);
}

std::u16string F(std::u16string_view format, std::initializer_list<TFormatArg> args) {
    return Format(format, args);
}

TFormatArg S(std::u16string_view s) {
    return std::u16string(s);
}
TFormatArg I(int64_t i) {
    return i;
}
TFormatArg N(double n) {
    return n;
}

// The name of a tool; nothing for a value outside the table.
std::u16string ToolName(tool_type tool) {
    // A value at or past kToolTypeCount is never passed to Tool_Name, and gives an empty name.
    return tool < kToolTypeCount ? Tool_Name(tool) : std::u16string();
}

std::u16string FolderOf(std::u16string_view name) {
    // Splits at the last '/', and FolderOf keeps the slash. For "/a/b.txt", FolderOf gives "/a/"
    // and FileOf gives "b.txt". A name without a slash is all file and has no folder.
    const size_t at = name.rfind(u'/');
    return at == std::u16string_view::npos ? std::u16string()
                                           : std::u16string(name.substr(0, at + 1));
}

std::u16string FileOf(std::u16string_view name) {
    const size_t at = name.rfind(u'/');
    return std::u16string(at == std::u16string_view::npos ? name : name.substr(at + 1));
}

// These are the button sets shared by the routines below. kEveryAnswerHelp offers Yes, No, Cancel,
// both to-All answers and Help.
const TMsgDlgButtons kOK{mbOK};
const TMsgDlgButtons kOKHelp{mbOK, mbHelp};
const TMsgDlgButtons kOKCancel{mbOK, mbCancel};
const TMsgDlgButtons kOKCancelHelp{mbOK, mbCancel, mbHelp};
const TMsgDlgButtons kYesNo{mbYes, mbNo};
const TMsgDlgButtons kYesNoHelp{mbYes, mbNo, mbHelp};
const TMsgDlgButtons kYesNoCancelHelp{mbYes, mbNo, mbCancel, mbHelp};
const TMsgDlgButtons kYesNoToAll{mbYes, mbNo, mbNoToAll, mbYesToAll};
const TMsgDlgButtons kEveryAnswerHelp{mbYes, mbNo, mbCancel, mbNoToAll, mbYesToAll, mbHelp};
const TMsgDlgButtons kCancelYesToAllHelp{mbCancel, mbYesToAll, mbHelp};

// The line break used inside message texts.
constexpr char16_t kBreak[] = u"\r";
constexpr char16_t kLayoutMenu[] = u"the Layout menu option";

TMessageRow Information(std::u16string text, int32_t help) {
    // A help number of 0 drops the Help button, so the row offers OK alone.
    return {std::move(text), mtInformation, help ? kOKHelp : kOK, help};
}

// The four clipboard-like notices: they wait for the busy flag, offer the
// never-show box and close after 10 seconds.
TModalResult Notice(TObject* form, std::u16string text, std::u16string caption, int32_t help) {
    // Help is always offered and OK is set as the default, even when help is 0.
    return AskWhenFree(
        form, {std::move(text), mtInformation, kOKHelp, help, mbOK, std::move(caption), 10, true},
        10);
}

} // namespace

bool NoTextsChosenSoUseThese(TObject* form, std::u16string_view text, double number) {
    // The two lines are joined with kBreak. Any answer other than Yes gives false.
    const std::u16string message = F(u"You have %.0n text file(s) chosen", {N(0)}) + kBreak +
                                   F(u"so use the %.0n that %s is based on?", {N(number), S(text)});
    return Ask(form, {message, mtConfirmation, kYesNoHelp, 1310}) == mrYes;
}

void SourceTextFileNotFound(TObject* form) {
    Ask(form, {u"source text not found", mtWarning, kOKHelp, 4580});
}

bool UseCustomSortForLanguage(TObject* form, std::u16string_view text) {
    return Ask(form, {F(u"use custom sort for %s?", {S(text)}), mtConfirmation, kYesNoHelp,
                      5520}) == mrYes;
}

bool OKtoMoveFilesToSubFolders(TObject* form, std::u16string_view files,
                               std::u16string_view templ) {
    // The buttons are OK and Help, and only mrOk gives true.
    return Ask(form, {F(u"OK to move %s files to sub-folders using %s as a template?",
                        {S(files), S(templ)}),
                      mtConfirmation, kOKHelp, 5500}) == mrOk;
}

void NoPreferredLanguageButSetTo(TObject* form, std::u16string_view text) {
    Ask(form, {F(u"preferred main language being set to %s", {S(text)}), mtWarning, kOKHelp, 4290});
}

void NoFontsAvailableForLanguage(TObject* form, std::u16string_view text) {
    Ask(form, {F(u"your system has no fonts for %s", {S(text)}), mtWarning, kOKHelp, 5490});
}

TModalResult AskInstallerToSetUserReadWriteFolder(TObject* form, std::u16string_view text) {
    return Ask(form, {F(u"%s not found or its folder must allow writing", {S(text)}), mtError,
                      kOKHelp, 4540});
}

TModalResult TextFileStatisticsNeededForX(TObject* form, std::u16string_view text) {
    return Ask(form, {F(u"text file statistics needed for %s", {S(text)}), mtError, kOK});
}

TModalResult ChoosingTextFilesForOK(TObject* form, tool_type tool, bool& asked) {
    const std::u16string message =
        std::u16string(u"Different texts can be chosen for the various Tools") + kBreak +
        F(u"You're choosing for %s", {S(ToolName(tool))});
    // asked is set once the dialog returns, whatever the answer was.
    const TModalResult result = Ask(form, {message, mtConfirmation, kOKCancelHelp, 1240, mbOK});
    asked = true;
    return result;
}

TModalResult FirstChooseTexts(TObject* form) {
    return Ask(form, {u"For this operation, you first need to choose text files.", mtError, kOK});
}

void WordlistTXTFilenameNeeded(TObject* form) {
    Ask(form, {u"wordlist (.txt) filename needed", mtError, kOK});
}

void OutputFilenameNeeded(TObject* form) {
    Ask(form, {u"Output filename needed", mtError, kOK});
}

void ProblemWithXOrStopPressed(TObject* form, std::u16string_view text) {
    Ask(form, {F(u"problem handling %s", {S(text)}) + kBreak + u"or stop pressed", mtError, kOK});
}

TModalResult LimitedRoomOnDProceed(TObject* form, uint32_t megabytes, std::u16string_view drive) {
    // Cancel is set as the default instead of the Yes that DefaultButtonAmong would pick. With
    // help 0 and explicit buttons, no Help button is shown.
    return Ask(form, {F(u"Only %dMb space left on %s -- Proceed?", {I(megabytes), S(drive)}),
                      mtWarning, TMsgDlgButtons{mbYes, mbCancel}, 0, mbCancel});
}

void ResultsAddedToNotes(TObject* form, std::u16string_view text) {
    Ask(form, Information(F(u"Results of %s have been added to Notes", {S(text)}), 1120));
}

void ResultsAreInTab(TObject* form, std::u16string_view text) {
    Ask(form, Information(F(u"Results are in the tab labelled %s", {S(text)}), 0));
}

bool OKToHighlightCollocateInConcordance(TObject* form, std::u16string_view collocate,
                                         std::u16string_view side, std::u16string_view node,
                                         bool& timed_out) {
    const std::u16string message =
        F(u"Re %s in %s context of %s", {S(collocate), S(side), S(node)}) +
        F(u"Do you want to %s or %s?",
          {S(u"show in this concordance"), S(u"compute a new concordance")});
    // Waits up to 5 seconds for the busy flag, closes itself after 5 seconds and offers the
    // never-show box. A present marker answers with the default button mbYes. timed_out is copied
    // from Global_TimedOut right after the call.
    const TModalResult result = AskWhenFree(
        form, {message, mtConfirmation, kYesNoHelp, 4930, mbYes, u"collocates", 5, true}, 5);
    timed_out = Global_TimedOut;
    return result == mrYes;
}

void SuggestYouUpdateYourVersion(TObject* form, int32_t days) {
    Ask(form,
        Information(F(u"Your version is %d days old: suggest you run Version Update", {I(days)}),
                    4360));
}

TModalResult CouldntSaveFileInFolder(TObject* form, std::u16string_view name) {
    // The path is split at its last slash, so "/a/b.txt" reads "couldn't save b.txt in /a/".
    return Ask(form, {F(u"couldn't save %s in %s", {S(FileOf(name)), S(FolderOf(name))}), mtWarning,
                      kOKHelp, 6100});
}

TModalResult FolderIsReadOnly(TObject* form, std::u16string_view folder) {
    return Ask(form, {F(u"%s is a read-only folder", {S(folder)}), mtWarning, kOKHelp, 4890});
}

void CantCompareWithSameFile(TObject* form) {
    Ask(form, Information(u"Can't compare with the same file", 4160));
}

void N_DuplicatesFound(TObject* form, double number) {
    Ask(form, Information(F(u"%.0n duplicates found", {N(number)}), 4170));
}

bool ModifySourceTexts(TObject* form) {
    // Defaults to Cancel, and only OK gives true.
    return Ask(form, {u"Modify the source texts?", mtConfirmation, kOKCancelHelp, 4920,
                      mbCancel}) == mrOk;
}

bool ModifySourceTextsForSet(TObject* form) {
    // Defaults to No, and only Yes gives true. The Search-word form below behaves the same way.
    return Ask(form, {u"Modify the source texts to suit your Set choices?", mtConfirmation,
                      kYesNoHelp, 4920, mbNo}) == mrYes;
}

bool ModifySourceTextsForSearchWord(TObject* form) {
    return Ask(form, {u"Modify the source texts to suit your Search words?", mtConfirmation,
                      kYesNoHelp, 4920, mbNo}) == mrYes;
}

TModalResult LimitOfKeywordLinksReached(TObject* form, int32_t limit) {
    return Ask(
        form, Information(F(u"KeyWords links reached your pre-set limits (%d)", {I(limit)}), 2430));
}

TModalResult DoYouWantToOpenBatchFileToMergeLists(TObject* form) {
    // This form defaults to No, while the "see individual results" form below defaults to Yes.
    // Both offer Cancel and return the raw answer.
    return Ask(form, {u"Open the .zip file to merge the individual results in it into one?",
                      mtConfirmation, kYesNoCancelHelp, 4660, mbNo});
}

TModalResult DoYouWantToOpenBatchFileToSeeIndividualLists(TObject* form) {
    return Ask(form, {u"Open the .zip file to see the individual results in it?", mtConfirmation,
                      kYesNoCancelHelp, 2730, mbYes});
}

TModalResult ReduceDataOK(TObject* form, double from, double to) {
    const std::u16string message =
        F(u"This will zap your data down from %.0n to %.0n entries", {N(from), N(to)}) + kBreak +
        u"(though it won't delete any saved data on disk)";
    // OK is the default, and the caller gets the raw answer, so Cancel can be told apart.
    return Ask(form, {message, mtConfirmation, kOKCancelHelp, 4720, mbOK});
}

TModalResult CollocateAssociationNotComputed(TObject* form) {
    return Ask(form, {std::u16string(u"You haven't yet computed collocate association strength") +
                          kBreak + u"Click help for advice",
                      mtWarning, kOKHelp, 4700});
}

bool ClosingAndRestarting(TObject* form) {
    // Information rows with a help number show OK and Help, so true means the answer was mrOk.
    return Ask(form, Information(u"Closing down and re-starting", 1380)) == mrOk;
}

bool OKToCloseNowForDownloadCheck(TObject* form) {
    return Ask(form, {u"OK to close now and run the version checker?", mtConfirmation, kOKHelp,
                      4710}) == mrOk;
}

TModalResult RefCorpusAndKWMismatch(TObject* form, std::u16string_view text, double found,
                                    double out_of) {
    // Yes, meaning quit, is the default button.
    return Ask(form,
               {F(u"Reference Corpus and %s word-lists look incompatible as in it, %.0n words were "
                  u"found out of %.0n ... Quit?",
                  {S(text), N(found), N(out_of)}),
                mtWarning, kYesNoHelp, 3470, mbYes});
}

TModalResult ChangeTagOpenMarks(TObject* form, std::u16string_view text) {
    return Ask(form, {F(u"You have tag-symbols in %s", {S(text)}) + kBreak +
                          u"Are you concordancing on tags?",
                      mtConfirmation, kYesNoHelp, 2080, mbYes});
}

void DataPartlyObscured(TObject* form) {
    // Goes through Notice with the caption "Column layout" and help 1320, so it waits for the busy
    // flag, can be suppressed by a marker and closes after 10 seconds.
    Notice(
        form,
        std::u16string(u"Where columns have purple lines the data is too wide for the column. ") +
            F(u"To view it all, pull the header wider, or use %s.", {S(kLayoutMenu)}),
        u"Column layout", 1320);
}

void ClipboardHasPictureAndText(TObject* form) {
    // All three clipboard notices share the caption "Clipboard" and help 1570. Each has its own
    // text, so each gets its own marker.
    Notice(
        form,
        u"Data copied to the clipboard. It can be pasted as text, or (paste special) as \"Enhanced "
        u"Metafile\" which will look like an image.",
        u"Clipboard", 1570);
}

void ClipboardHasPicture(TObject* form) {
    Notice(
        form,
        u"data can now be pasted (paste special) as a picture; choose \"Enhanced Metafile\" format",
        u"Clipboard", 1570);
}

void ClipboardHasText(TObject* form) {
    Notice(form, u"data can now be pasted as text.", u"Clipboard", 1570);
}

TModalResult OpenFileInBrowserOrNotepad(TObject* form, std::u16string_view name) {
    // help is 0 and the buttons are given explicitly, so only Yes and No are offered, with Yes as
    // the default.
    return Ask(form, {F(u"Open %s with your browser? (If not, we'll use Notepad)", {S(name)}),
                      mtConfirmation, kYesNo, 0, mbYes});
}

TModalResult ChangeLanguageFromXToY(TObject* form, std::u16string_view from,
                                    std::u16string_view to) {
    return Ask(form, {F(u"Change Language from %s  to %s?", {S(from), S(to)}), mtConfirmation,
                      kYesNoHelp, 4900, mbYes});
}

TModalResult ChangeLanguageFrom(TObject* form, std::u16string_view language,
                                std::u16string_view detail) {
    return Ask(form, {F(u"Change Language away from %s (%s)?", {S(language), S(detail)}),
                      mtConfirmation, kYesNoHelp, 1230, mbYes});
}

TModalResult ClearLogFile(TObject* form, std::u16string_view name) {
    // The name sits on its own line between "Clear" and "?".
    return Ask(form, {u"Clear" + std::u16string(kBreak) + std::u16string(name) + u"?",
                      mtConfirmation, kYesNoHelp, 4445, mbYes});
}

bool CopyIniAndOtherFilesToo(TObject* form, std::u16string_view from, std::u16string_view to) {
    const std::u16string message = u"Copy settings files from" + std::u16string(kBreak) +
                                   std::u16string(from) + kBreak + u" to " + std::u16string(to) +
                                   kBreak + u"too?";
    return Ask(form, {message, mtConfirmation, kYesNoHelp, 1600, mbYes}) == mrYes;
}

TModalResult FileHasHolesSoSkipIt(TObject* form, std::u16string_view name, int32_t percent,
                                  std::u16string_view context) {
    // The percent appears with a literal "%" from "%%". For example, 40 gives " at about 40 %".
    // The context is quoted and followed by "...".
    const std::u16string message = std::u16string(name) + kBreak + u"has \"holes\"" +
                                   F(u" at about %d %%", {I(percent)}) + kBreak + u"context : \"" +
                                   std::u16string(context) + u"\"..." + kBreak + u"Skip it?";
    // Every answer button is offered. Yes is the default and the raw result goes back, so the
    // to-All answers reach the caller.
    return Ask(form, {message, mtConfirmation, kEveryAnswerHelp, 3380, mbYes});
}

TModalResult FileIsEmpty(TObject* form, std::u16string_view name) {
    return Ask(form, {F(u"%s is empty", {S(name)}), mtWarning, kOK});
}

TModalResult FNameChooseNewOrBatch(TObject* form, std::u16string_view name) {
    const std::u16string message =
        u"Press Yes to save in " + std::u16string(kBreak) + std::u16string(name) + kBreak +
        u"or No to choose to save as a new file" + kBreak + u"... or Cancel";
    return Ask(form, {message, mtConfirmation, kYesNoCancelHelp, 2730, mbYes});
}

bool MediaLookupTableNotFound(TObject* form) {
    return Ask(form, {u"lookup table not found", mtWarning, kOKHelp, 5120}) == mrOk;
}

bool MediaStartOfFilenameUndefined(TObject* form) {
    return Ask(form, {u"start of media filename undefined", mtWarning, kOKHelp, 5120}) == mrOk;
}

TModalResult MenuShortcutAlreadyInUse(TObject* form, std::u16string_view shortcut,
                                      std::u16string_view item, std::u16string_view taken_by) {
    return Ask(form, {F(u"Menu shortcut (%s) for %s is already taken (by %s)",
                        {S(shortcut), S(item), S(taken_by)}),
                      mtWarning, kOKHelp, 4440});
}

TModalResult NoPrinterInstalled(TObject* form) {
    return Ask(form, {u"no printer has been installed", mtWarning, kOKHelp, 4650});
}

TModalResult JoinClusters(TObject* form) {
    // Only Cancel, YesToAll and Help are offered, and YesToAll is the default. UnJoinAll below
    // uses the same set.
    return Ask(form, {F(u"Join %s?", {S(u"clusters")}), mtConfirmation, kCancelYesToAllHelp, 5270,
                      mbYesToAll});
}

TModalResult JoinXtoY(TObject* form, std::u16string_view x, std::u16string_view y) {
    return Ask(form,
               {F(u"Join %s to %s?", {S(x), S(y)}), mtConfirmation, kEveryAnswerHelp, 2720, mbYes});
}

TModalResult UnJoinAll(TObject* form) {
    return Ask(form,
               {u"Unjoin all entries?", mtConfirmation, kCancelYesToAllHelp, 2790, mbYesToAll});
}

TModalResult LimitOfConcordanceEntriesReached(TObject* form, int32_t limit) {
    return Ask(form, Information(F(u"Concordance entries reached your pre-set limits (%d each)",
                                   {I(limit)}),
                                 2180));
}

TModalResult LimitOfKeywordEntriesReached(TObject* form, int32_t found, int32_t limit) {
    return Ask(form,
               Information(F(u"%0.n KeyWords entries found, now reduced to your pre-set limit (%d)",
                             {N(found), I(limit)}),
                           2430));
}

TModalResult NoConcordanceEntriesFound(TObject* form) {
    return Ask(form, Information(u"No concordance entries found", 3640));
}

TModalResult NoCorruptFilesFound(TObject* form) {
    return Ask(form, Information(u"No corrupt files detected", 5140));
}

TModalResult InformationMessage(TObject* form, std::u16string_view text, int32_t help) {
    // Help is always offered here, even when help is 0, unlike Information, which drops it at 0.
    return Ask(form, {std::u16string(text), mtInformation, kOKHelp, help});
}

TModalResult NoMatchListAction(TObject* form) {
    return InformationMessage(form, u"Choose a match list action, please", 1330);
}

TModalResult NoLemmaList(TObject* form) {
    return InformationMessage(form, u"Load a lemma list file first, please", 1330);
}

TModalResult NoMatchList(TObject* form) {
    return InformationMessage(form, u"Load a match list file first, please", 1330);
}

TModalResult NoMatchTemplate(TObject* form) {
    return InformationMessage(form, u"the match template is needed", 1330);
}

TModalResult NoStopList(TObject* form) {
    return InformationMessage(form, u"Load a stop list file first, please", 1330);
}

TModalResult NoWordsIn(TObject* form, std::u16string_view text) {
    // The inner F builds the count text first. For example, "a.txt" gives "0 valid words found in
    // a.txt".
    return Ask(form,
               {F(u"%s found in %s", {S(F(u"%d valid words", {I(0)})), S(text)}), mtWarning, kOK});
}

TModalResult XLSXReadNotImplemented(TObject* form) {
    // Uses the same settings as Notice, that is a 10-second busy wait, a 10-second time-out and
    // the never-show box, but with the caption "Sorry" and help 4850.
    return AskWhenFree(form,
                       {u"XLSX file reading not implemented yet.", mtInformation, kOKHelp, 4850,
                        mbOK, u"Sorry", 10, true},
                       10);
}

TModalResult NotImplemented(TObject* form) {
    return InformationMessage(form, u"Sorry, function not implemented yet.", 3910);
}

TModalResult UnderMaintenance(TObject* form, std::u16string_view text) {
    // The "\r" inside the format string breaks lines just as kBreak does.
    return InformationMessage(
        form,
        F(u"This function is under maintenance,\r%s\rWe hope to have improvements in the "
          u"next upload.\r(see Updates in the main Controller).",
          {S(text)}),
        3910);
}

bool CouldntDoDetailedConsistencyOn(TObject* form, const TStringList& files) {
    std::u16string message = u"Couldn't process " + std::u16string(kBreak);
    // Each file contributes only the part after its last slash, one per line.
    for (int i = 0; i < files.Count(); ++i)
        message += FileOf(files.Strings(i)) + kBreak;
    message += F(u". (%s)", {S(u"different languages")});
    Ask(form, {message, mtInformation, kOK, 2760});
    // The answer is discarded, and true is returned on every path.
    return true;
}

bool FailedToCreateFileOrFolder(TObject* form, std::u16string_view name) {
    Ask(form, Information(F(u"Failed to create %s (read-only folder, perhaps?)", {S(name)}), 3330));
    return true;
}

bool FailedToPrepareTextConversion(TObject* form) {
    Ask(form, Information(u"Failed to prepare text conversion", 2500));
    return true;
}

bool CantComputeKWSIfDifferentLanguages(TObject* form) {
    Ask(form, Information(F(u"Can't compute %s if languages differ", {S(u"key words")}), 4480));
    return true;
}

bool NoReferenceCorpus(TObject* form) {
    Ask(form, {u"Choose a reference corpus please", mtError, kOKHelp, 2430});
    return true;
}

bool NoChargramsFound(TObject* form) {
    Ask(form, Information(F(u"No %s found at current settings", {S(u"chargrams")}), 5800));
    return true;
}

bool NoProblem(TObject* form) {
    Ask(form, Information(u"no problem", 0));
    return true;
}

bool NoKeyWordLinksFound(TObject* form) {
    Ask(form, Information(F(u"No %s found at current settings", {S(u"key word links")}), 2340));
    return true;
}

bool NoKeyWordsFound(TObject* form) {
    Ask(form, Information(F(u"No %s found at current settings", {S(u"key words")}), 3680));
    return true;
}

bool AreYouSureYouWantTo(TObject* form, std::u16string_view text, int32_t help) {
    // Yes is the default and the help number is the caller's. Only Yes gives true.
    return Ask(form, {F(u"Are you sure you want to %s?", {S(text)}), mtConfirmation, kYesNoHelp,
                      help, mbYes}) == mrYes;
}

bool CantFindOneOfTheFiles(TObject* form, std::u16string_view name, int32_t message,
                           int32_t maximum) {
    // Two lines, the file name and then "Message m of a maximum of n", both with help 3810.
    Ask(form, Information(F(u"Couldn't find one of the text files, %s", {S(name)}) + kBreak +
                              F(u"Message %d of a maximum of %d", {I(message), I(maximum)}),
                          3810));
    return true;
}

bool CantDeleteThisColumnOfData(TObject* form, int32_t column, std::u16string_view name) {
    Ask(form, Information(F(u"Can't delete column %d (%s)", {I(column), S(name)}), 1320));
    return true;
}

bool CantEditThisColumnOfData(TObject* form, int32_t column, std::u16string_view only) {
    Ask(form, Information(F(u"Can't edit column %d", {I(column)}) + kBreak + u"(only " +
                              std::u16string(only) + u")",
                          1300));
    return true;
}

bool CantFindAnyOfTheFiles(TObject* form) {
    Ask(form, Information(u"Couldn't find any of the text files.", 3810));
    return true;
}

bool CantMakeClustersWithoutIndex(TObject* form) {
    Ask(form, Information(std::u16string(u"Clusters can only be computed from an index.") + kBreak +
                              u"Make or open an index first.",
                          2910));
    return true;
}

bool CantComputeMIWithoutIndex(TObject* form) {
    Ask(form, Information(std::u16string(u"MI can only be computed from an index.") + kBreak +
                              u"Make or open an index first.",
                          2820));
    return true;
}

bool MustSelectUnjoinEntry(TObject* form) {
    Ask(form, Information(std::u16string(u"You must select one of the words to") + kBreak +
                              u"define where the top half ends.",
                          2640));
    return true;
}

void ConvertedTextsSavedWithConvertedExt(TObject* form, std::u16string_view ext) {
    Ask(form,
        Information(F(u"converted texts have the same names plus %s at the end", {S(ext)}), 5430));
}

void TextHasCharactersNeedingDifferentFont(TObject* form, std::u16string_view symbols,
                                           std::u16string_view font) {
    Ask(form, Information(
                  F(u"the text has symbols (e.g. %s) which %s cannot show", {S(symbols), S(font)}),
                  5430));
}

bool TwoNumbersAndComma(TObject* form, std::u16string_view text, std::u16string_view separator) {
    return Ask(form, {F(u"%s isn't two valid numbers separated by a %s", {S(text), S(separator)}),
                      mtWarning, kOKHelp, 3790}) == mrOk;
}

bool OKtoDelete(TObject* form, std::u16string_view name) {
    return Ask(form, {F(u"OK to delete %s?", {S(name)}), mtConfirmation, kOKCancel, 0, mbCancel}) ==
           mrOk;
}

bool OKtoDeleteDir(TObject* form, std::u16string_view folder) {
    // Reuses OKtoDelete, so the folder question also defaults to Cancel and gives true only for
    // OK.
    return OKtoDelete(form, std::u16string(folder) + u" and all sub-folders of it");
}

bool OKtoCreateDir(TObject* form, std::u16string_view folder) {
    // No default is given, so DefaultButtonAmong picks OK from the OK and Cancel pair.
    return Ask(form, {F(u"OK to create %s?", {S(folder)}), mtConfirmation, kOKCancel}) == mrOk;
}

bool OKtoSaveAgainAs(TObject* form, std::u16string_view name) {
    return Ask(form, {F(u"OK to save again as %s?", {S(name)}), mtConfirmation, kYesNoHelp, 1420,
                      mbYes}) == mrYes;
}

TModalResult OKtoSaveXInUnicode(TObject* form, std::u16string_view name) {
    // NoToAll and YesToAll come back as they are, so the caller can apply the answer to the
    // remaining files.
    return Ask(form, {F(u"OK to save %s in Unicode?", {S(name)}), mtConfirmation,
                      TMsgDlgButtons{mbYes, mbNo, mbNoToAll, mbYesToAll, mbHelp}, 4990, mbYes});
}

TModalResult OKtoOverwriteWithBackupQ(TObject* form, std::u16string_view name, int32_t number) {
    // The number comes first in parentheses with no space after it. For example, 3 and "a.txt"
    // give "(3)Overwrite a.txt (with backup)?".
    return Ask(
        form,
        {u"(" + Format(u"%d", {I(number)}) + u")" + F(u"Overwrite %s (with backup)?", {S(name)}),
         mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel, mbNoToAll, mbYesToAll}, 0, mbYes});
}

// This overload has no count and offers only Yes and No, returning true for Yes.
bool OKtoOverwriteWithBackupQ(TObject* form, std::u16string_view name) {
    return Ask(form, {F(u"Overwrite %s (with backup)?", {S(name)}), mtConfirmation, kYesNo, 0,
                      mbYes}) == mrYes;
}

TModalResult OKtoReplaceWithNewVersion(TObject* form, std::u16string_view name) {
    // Offers Yes, No and both to-All answers without Help. The backup form below uses the same set
    // and default.
    return Ask(form, {F(u"OK to replace %s with the new version?", {S(name)}), mtConfirmation,
                      kYesNoToAll, 0, mbYes});
}

TModalResult OKtoReplaceWithNewVersionWithBackup(TObject* form, std::u16string_view name) {
    return Ask(form, {F(u"OK to replace %s with the new version (keeping a backup)", {S(name)}),
                      mtConfirmation, kYesNoToAll, 0, mbYes});
}

bool OmitUntaggedWordsQ(TObject* form) {
    // Delegates with help 6090, so the text reads "Are you sure you want to omit any untagged
    // words?".
    return AreYouSureYouWantTo(form, u"omit any untagged words", 6090);
}

void CantMergeWithSameFile(TObject* form) {
    Ask(form, Information(u"Can't merge with same file", 0));
}

bool CantSortOnContextWord(TObject* form) {
    // Returns true for any answer other than mrOk.
    return Ask(form, Information(std::u16string(u"Can't sort on context word") + kBreak +
                                     u"(no context word specified)",
                                 2140)) != mrOk;
}

bool ChooseLanguage(TObject* form) {
    return Ask(form, {u"Choose the language to use as a basis", mtWarning, kOK}) == mrOk;
}

bool ConvertMixedFormatsToUNicode(TObject* form) {
    const std::u16string message = std::u16string(u"varied text formats in the text files") +
                                   kBreak + F(u"Do you want to %s?", {S(u"convert into Unicode")});
    return Ask(form, {message, mtConfirmation, kYesNoHelp, 1240}) == mrYes;
}

bool CantPlayMedia(TObject* form, std::u16string_view name) {
    // Returns true for any answer other than mrOk.
    return Ask(form, Information(u"Failed to play" + std::u16string(kBreak) + std::u16string(name),
                                 5040)) != mrOk;
}

bool IncludeZipsToo(TObject* form) {
    return Ask(form, {u"Include zip files?", mtConfirmation, kYesNoHelp, 1780}) == mrYes;
}

bool NFilesLoaded(TObject* form, double number) {
    return Ask(form, Information(F(u"%.0n files loaded", {N(number)}), 0)) == mrOk;
}

bool NFilesSaved(TObject* form, double number) {
    return Ask(form, Information(F(u"%.0n files saved", {N(number)}), 0)) == mrOk;
}

void ProvideAFilenameOrCancel(TObject* form) {
    Ask(form, Information(u"Provide a filename or Cancel", 0));
}

TModalResult StartNewToolInstance(TObject* form) {
    // The name comes from current_tool_var, and a value outside the tool table leaves an empty
    // name in the text.
    return Ask(form, {u"Start another " + ToolName(current_tool_var) + u" window?", mtConfirmation,
                      kYesNoCancelHelp, 1480, mbYes});
}

bool DoYouWantToSave(TObject* form, std::u16string_view name, const TListTypeSet& lists) {
    std::u16string subject;
    // An empty set uses the name as given. Otherwise the non-empty names of the chosen list types
    // are joined with ", ". For example, two types named A and B give "Save A, B (modified)?".
    // When none of them has a name, the given name is used instead.
    if (lists == TListTypeSet{}) {
        subject = std::u16string(name);
    } else {
        std::u16string joined;
        for (int t = 0; t < kListTypeCount; ++t)
            if (lists.Contains(list_type(t)) && !list_type_as_string[size_t(t)].empty())
                joined += (joined.empty() ? u"" : u", ") + list_type_as_string[size_t(t)];
        if (!joined.empty())
            subject = F(u"%s (modified)", {S(joined)});
        else if (!name.empty())
            subject = F(u"%s (modified)", {S(name)});
    }
    // With nothing to name, no question is asked and false is returned without a dialog.
    if (subject.empty())
        return false;
    const TModalResult result = Ask(
        form, {F(u"Save %s?", {S(subject)}), mtConfirmation, kYesNoHelp, 1410, mbYes, u"saving"});
    // A dialog that closed by itself also counts as Yes.
    return result == mrYes || Global_TimedOut;
}

bool CreateFolderYesNo(TObject* form, std::u16string_view folder) {
    return Ask(form, {u"Create " + std::u16string(folder) + u"?", mtConfirmation, kYesNo, 0,
                      mbYes}) == mrYes;
}

bool NModificationsMade(TObject* form, double number) {
    Ask(form, Information(F(u"%.0n modifications made", {N(number)}), 4920));
    return true;
}

char16_t NFilesPresentOnDisk(TObject* form, double present, double out_of) {
    std::u16string message;
    // Some-but-not-all and all-present each get their own text. For example, 3 of 5 gives "Only 3
    // files (out of 5) present on disk". Every other pair, 0 present included, shows "No files
    // present on disk".
    if (present > 0 && present < out_of)
        message = F(u"Only %.0n files (out of %.0n) present on disk", {N(present), N(out_of)});
    else if (present > 0 && present == out_of)
        message = F(u"All %.0n files present on disk", {N(present)});
    else
        message = u"No files present on disk";
    Ask(form, Information(message, 0));
    // Returns the zero character on every path. The stop, read and rename notices below do the
    // same.
    return 0;
}

void NoFilesSelected(TObject* form) {
    Ask(form, Information(u"No files selected", 0));
}

void NoColumnSelected(TObject* form) {
    Ask(form, Information(u"No column selected", 0));
}

void NoConcordanceClustersOfSize(TObject* form, int32_t highest, int32_t size_min, int32_t size_max,
                                 int32_t min_frequency) {
    Ask(form, Information(F(u"Too few clusters of size %d - %d with minimum frequency %d found",
                            {I(size_min), I(size_max), I(min_frequency)}) +
                              kBreak + F(u"(Highest frequency was %d.)", {I(highest)}),
                          2000));
}

void NoClustersOfSizeIn(TObject* form, int32_t highest, int32_t frequency,
                        const TWordClusterSettingsRec& settings, std::u16string_view name) {
    // The sizes come from the settings record, and the percent is shown with three decimals, so
    // 0.5 reads "0.500 %".
    Ask(form, Information(
                  F(u"No clusters at settings %d - %d;  frequency %d using <= %1.3f %% found in %s",
                    {I(settings.cluster_size_min), I(settings.cluster_size_max), I(frequency),
                     N(settings.max_working_percent), S(name)}) +
                      kBreak + F(u"(Highest frequency was %d.)", {I(highest)}),
                  2910));
}

void NoMutualInfoData(TObject* form, int32_t frequency, double percent, std::u16string_view name) {
    Ask(form, Information(
                  F(u"Nothing more frequent than %d, less than %1.3f %%, and with relationships as "
                    u"specified found in %s",
                    {I(frequency), N(percent), S(name)}),
                  2820));
}

void IndexFilenameNeeded(TObject* form) {
    Ask(form, Information(u"First I need an index filename", 2800));
}

bool ChangeFontsColoursEtc(TObject* form) {
    return Ask(form, {u"Update Fonts, Colours etc. for this screen?", mtConfirmation, kYesNo, 0,
                      mbYes}) == mrYes;
}

bool CantCommunicateWith(TObject* form, tool_type tool) {
    Ask(form, Information(u"Cannot communicate with " + ToolName(tool), 0));
    return true;
}

bool IsntQmarkFile(TObject* form, std::u16string_view name) {
    Ask(form, Information(std::u16string(name) + kBreak + u"isn't a Quillmark Tools file", 4500));
    return true;
}

bool IsntACurrentQmarkFile(TObject* form, std::u16string_view name) {
    Ask(form, Information(std::u16string(name) + kBreak + u"is a no longer current Quillmark file",
                          4590));
    return true;
}

bool WrongToolForFile(TObject* form, std::u16string_view name, tool_type tool) {
    Ask(form,
        Information(
            std::u16string(name) + kBreak + u"has to be opened with" + kBreak + ToolName(tool), 0));
    return true;
}

void FailedToSave(TObject* form, std::u16string_view name) {
    Ask(form, Information(u"Failed to save" + std::u16string(kBreak) + u"\"" +
                              std::u16string(name) + u"\"",
                          3350));
}

void FailedToInstall(TObject* form, int32_t code, bool place_ok) {
    // The reason text depends only on place_ok, and the code is shown as a plain integer.
    Ask(form, {F(u"Failed to install (code=%d; reason: %s)",
                 {I(code), S(place_ok ? u"install place OK" : u"install place not OK")}),
               mtError, kOKHelp, 1110});
}

void SavedOK(TObject* form, std::u16string_view name) {
    // No Help button and no caption. The dialog closes after 8 seconds and has no never-show box.
    Ask(form,
        {std::u16string(name) + kBreak + u"saved OK", mtInformation, kOK, 0, std::nullopt, u"", 8});
}

TModalResult FileIsOpenPleaseCloseIt(TObject* form, std::u16string_view name) {
    return Ask(form, {F(u"%s is still open; please close it before proceeding.", {S(name)}),
                      mtError, kOK});
}

TModalResult FailedToFindX(TObject* form, std::u16string_view text, int32_t help) {
    return Ask(form, {F(u"Couldn't find %s", {S(text)}), mtInformation, kOKHelp, help, mbOK});
}

TModalResult FailedToFind(TObject* form, std::u16string_view name) {
    // A blank or whitespace-only name gets a prompt to choose a file instead of a not-found text.
    // Cancel is the default in both cases.
    const std::u16string message = Trim(name).empty()
                                       ? std::u16string(u"No file specified, please choose one")
                                       : F(u"Couldn't find file called %s", {S(name)});
    return Ask(form, {message, mtInformation, kOKCancelHelp, 3390, mbCancel});
}

TModalResult FailedToFindIni(TObject* form, std::u16string_view name) {
    // The nested F builds "defaults file X" first, which gives "Couldn't find defaults file X".
    return Ask(form, {F(u"Couldn't find %s", {S(F(u"defaults file %s", {S(name)}))}), mtInformation,
                      kOKCancelHelp, 3390, mbCancel});
}

bool InsertBrackets(TObject* form, std::u16string_view example) {
    // No default is given, so DefaultButtonAmong picks Yes from Yes and No.
    return Ask(form, {F(u"Insert brackets like this: \r%s", {S(example)}), mtConfirmation, kYesNo,
                      1270}) == mrYes;
}

bool InvalidWordAndFrequency(TObject* form, std::u16string_view word, int32_t frequency) {
    Ask(form,
        {F(u"%s has an unacceptable frequency (%d) for this procedure", {S(word), I(frequency)}),
         mtError, kOKHelp, 3790});
    return true;
}

bool InvalidNumber(TObject* form, std::u16string_view text) {
    Ask(form, {F(u"%s isn't a valid number", {S(text)}), mtWarning, kOKHelp, 3790});
    return true;
}

char16_t StoppedWhenProcessingX(TObject* form, std::u16string_view name) {
    Ask(form, Information(F(u"stopped when trying to process %s", {S(name)}), 3340));
    return 0;
}

char16_t FailedToRead(TObject* form, std::u16string_view name) {
    Ask(form, Information(F(u"Failed to read %s", {S(name)}), 3340));
    return 0;
}

char16_t FailedToRename(TObject* form, std::u16string_view from, std::u16string_view to) {
    Ask(form, Information(F(u"Failed to rename %s as %s", {S(from), S(to)}), 3340));
    return 0;
}

TModalResult SourceIndexDifferentFromMutualIndex(TObject* form, std::u16string_view source,
                                                 std::u16string_view default_index) {
    // The source name appears twice, once in parentheses and once on its own line before "?".
    const std::u16string message =
        u"Source Index file (" + std::u16string(source) + u")" + kBreak +
        u"is not the default index file (" + std::u16string(default_index) + u")" + kBreak +
        u"Reset default to" + kBreak + std::u16string(source) + kBreak + u"?";
    return Ask(form, {message, mtConfirmation, kYesNoHelp, 4690, mbYes});
}

bool UndefinedTimeLineBasis(TObject* form) {
    Ask(form, Information(u"time line basis is undefined", 1245));
    return true;
}

bool UnMatchedBracketInX(TObject* form, std::u16string_view text) {
    Ask(form, {F(u"unmatched bracket in: %s", {S(text)}), mtError, kOKHelp, 1270});
    return true;
}

bool UseLayoutToMoveAnyColumns(TObject* form) {
    // Offers the never-show box and closes after 10 seconds but, unlike Notice, does not wait for
    // the busy flag.
    Ask(form, {F(u"Use %s to %s", {S(kLayoutMenu), S(u"move columns")}), mtInformation, kOKHelp,
               5850, std::nullopt, u"", 10, true});
    return true;
}

bool UsingTempFile(TObject* form, std::u16string_view name) {
    // The name is passed through GetLongPathNameW before it is shown in quotes.
    Ask(form, Information(u"Temp file created:" + std::u16string(kBreak) + u"\"" +
                              GetLongPathNameW(name) + u"\"",
                          1780));
    return true;
}

} // namespace qm7
