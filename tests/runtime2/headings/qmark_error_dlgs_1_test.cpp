// Each message routine asks exactly its message: text, caption, type,
// buttons, default button, help topic, time-out and never-show box; and the
// dialog's never-show markers, time-outs and busy flag.
#include "runtime2/headings/qmark_error_dlgs_1.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/folder.h"
#include "runtime1/core/myKpSmall.h"
#include "runtime2/headings/dont_remind_me_dlg.h"
#include "runtime2/headings/help_file_includes.h"

namespace qm7 {
namespace {

namespace fs = std::filesystem;
using namespace platform;

// One expected dialog request per message routine. call runs the routine with a form as owner, and
// the other fields are what the scripted dialog service must record for that single call. caption,
// timeout and dont_show default to an empty caption, no time-out and no never-show box, so only
// the rows that name them expect them.
struct TRow {
    const char* name;
    // Receives the owner. A few lambdas capture state the routine needs: the bool b, the file list
    // or the cluster settings.
    std::function<void(TObject*)> call;
    std::u16string text;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    TMsgDlgBtn default_button;
    // Expected both as the request's HelpContext and in Global_MessageHelpCtx after the call; 0
    // where the message has no help topic.
    int32_t help;
    std::u16string caption = u"";
    // Seconds before the dialog closes by itself. Among the rows, 5 is used for the collocate
    // question, 8 for SavedOK and 10 for the clipboard and layout messages.
    int32_t timeout = 0;
    bool dont_show = false;
};

// Button sets shared by many rows. Every holds all six buttons used here, and JoinAll holds
// Cancel, Yes to all and Help for the join questions.
const TMsgDlgButtons OK{mbOK}, OKHelp{mbOK, mbHelp}, YesNoHelp{mbYes, mbNo, mbHelp},
    OKCancel{mbOK, mbCancel}, OKCancelHelp{mbOK, mbCancel, mbHelp}, YesNo{mbYes, mbNo},
    YesNoCancelHelp{mbYes, mbNo, mbCancel, mbHelp}, ToAll{mbYes, mbNo, mbNoToAll, mbYesToAll},
    Every{mbYes, mbNo, mbCancel, mbNoToAll, mbYesToAll, mbHelp},
    JoinAll{mbCancel, mbYesToAll, mbHelp};

// Short aliases for the dialog types so each row's expectations fit on few lines.
constexpr auto I = mtInformation, W = mtWarning, E = mtError, C = mtConfirmation;

// The arguments every call uses: texts T1 T2 T3, numbers 1234 and 5678
// ("%.0n" writes 1,234), integers 7 8 9 10.
std::vector<TRow> Rows() {
    // Captured by value into mutable lambdas, so the routine writes a bool argument that belongs
    // to each lambda's own copy and the expected texts do not depend on it.
    bool b = false;
    // Value-initialised so every field not set here is zero. Only min, max and percent show in the
    // expected NoClustersOfSizeIn text: "2 - 5" and 0.25f written as "0.250 %".
    TWordClusterSettingsRec clusters{};
    clusters.cluster_size_min = 2;
    clusters.cluster_size_max = 5;
    clusters.max_working_percent = 0.25f;
    // Held by shared_ptr so the lambda's copy keeps the list alive after Rows returns. The
    // expected text shows only "one.txt" and "two.txt", so the "/a/" folder part is dropped.
    auto files = std::make_shared<TStringList>();
    files->Add(u"/a/one.txt");
    files->Add(u"two.txt");
    // In the expected texts "\r" separates lines of the message. 1234 and 5678 appear with
    // thousands separators as 1,234 and 5,678, while small integers are written as they are.
    return {
        {"NoTextsChosenSoUseThese", [](TObject* f) { NoTextsChosenSoUseThese(f, u"T1", 1234); },
         u"You have 0 text file(s) chosen\rso use the 1,234 that T1 is based on?", C, YesNoHelp,
         mbYes, 1310},
        {"SourceTextFileNotFound", [](TObject* f) { SourceTextFileNotFound(f); },
         u"source text not found", W, OKHelp, mbOK, 4580},
        {"UseCustomSortForLanguage", [](TObject* f) { UseCustomSortForLanguage(f, u"T1"); },
         u"use custom sort for T1?", C, YesNoHelp, mbYes, 5520},
        {"OKtoMoveFilesToSubFolders",
         [](TObject* f) { OKtoMoveFilesToSubFolders(f, u"T1", u"T2"); },
         u"OK to move T1 files to sub-folders using T2 as a template?", C, OKHelp, mbOK, 5500},
        {"NoPreferredLanguageButSetTo", [](TObject* f) { NoPreferredLanguageButSetTo(f, u"T1"); },
         u"preferred main language being set to T1", W, OKHelp, mbOK, 4290},
        {"NoFontsAvailableForLanguage", [](TObject* f) { NoFontsAvailableForLanguage(f, u"T1"); },
         u"your system has no fonts for T1", W, OKHelp, mbOK, 5490},
        {"AskInstallerToSetUserReadWriteFolder",
         [](TObject* f) { AskInstallerToSetUserReadWriteFolder(f, u"T1"); },
         u"T1 not found or its folder must allow writing", E, OKHelp, mbOK, 4540},
        {"TextFileStatisticsNeededForX", [](TObject* f) { TextFileStatisticsNeededForX(f, u"T1"); },
         u"text file statistics needed for T1", E, OK, mbOK, 0},
        {"ChoosingTextFilesForOK",
         [b](TObject* f) mutable { ChoosingTextFilesForOK(f, tt_word_lister, b); },
         u"Different texts can be chosen for the various Tools\rYou're choosing for Word Lister", C,
         OKCancelHelp, mbOK, 1240},
        {"FirstChooseTexts", [](TObject* f) { FirstChooseTexts(f); },
         u"For this operation, you first need to choose text files.", E, OK, mbOK, 0},
        {"WordlistTXTFilenameNeeded", [](TObject* f) { WordlistTXTFilenameNeeded(f); },
         u"wordlist (.txt) filename needed", E, OK, mbOK, 0},
        {"OutputFilenameNeeded", [](TObject* f) { OutputFilenameNeeded(f); },
         u"Output filename needed", E, OK, mbOK, 0},
        {"ProblemWithXOrStopPressed", [](TObject* f) { ProblemWithXOrStopPressed(f, u"T1"); },
         u"problem handling T1\ror stop pressed", E, OK, mbOK, 0},
        {"LimitedRoomOnDProceed", [](TObject* f) { LimitedRoomOnDProceed(f, 7, u"T1"); },
         u"Only 7Mb space left on T1 -- Proceed?", W, TMsgDlgButtons{mbYes, mbCancel}, mbCancel, 0},
        {"ResultsAddedToNotes", [](TObject* f) { ResultsAddedToNotes(f, u"T1"); },
         u"Results of T1 have been added to Notes", I, OKHelp, mbOK, 1120},
        {"ResultsAreInTab", [](TObject* f) { ResultsAreInTab(f, u"T1"); },
         u"Results are in the tab labelled T1", I, OK, mbOK, 0},
        {"OKToHighlightCollocateInConcordance",
         [b](TObject* f) mutable {
             // This row is the one question here with a caption, a 5-second time-out and a
             // never-show box; the bool argument is where the routine reports a time-out.
             OKToHighlightCollocateInConcordance(f, u"T1", u"T2", u"T3", b);
         },
         u"Re T1 in T2 context of T3Do you want to show in this concordance or compute a new "
         u"concordance?",
         C, YesNoHelp, mbYes, 4930, u"collocates", 5, true},
        {"SuggestYouUpdateYourVersion", [](TObject* f) { SuggestYouUpdateYourVersion(f, 7); },
         u"Your version is 7 days old: suggest you run Version Update", I, OKHelp, mbOK, 4360},
        {"CouldntSaveFileInFolder",
         [](TObject* f) { CouldntSaveFileInFolder(f, u"/data/lists/a.lst"); },
         u"couldn't save a.lst in /data/lists/", W, OKHelp, mbOK, 6100},
        {"FolderIsReadOnly", [](TObject* f) { FolderIsReadOnly(f, u"T1"); },
         u"T1 is a read-only folder", W, OKHelp, mbOK, 4890},
        {"CantCompareWithSameFile", [](TObject* f) { CantCompareWithSameFile(f); },
         u"Can't compare with the same file", I, OKHelp, mbOK, 4160},
        {"N_DuplicatesFound", [](TObject* f) { N_DuplicatesFound(f, 1234); },
         u"1,234 duplicates found", I, OKHelp, mbOK, 4170},
        {"ModifySourceTexts", [](TObject* f) { ModifySourceTexts(f); }, u"Modify the source texts?",
         C, OKCancelHelp, mbCancel, 4920},
        {"ModifySourceTextsForSet", [](TObject* f) { ModifySourceTextsForSet(f); },
         u"Modify the source texts to suit your Set choices?", C, YesNoHelp, mbNo, 4920},
        {"ModifySourceTextsForSearchWord", [](TObject* f) { ModifySourceTextsForSearchWord(f); },
         u"Modify the source texts to suit your Search words?", C, YesNoHelp, mbNo, 4920},
        {"LimitOfKeywordLinksReached", [](TObject* f) { LimitOfKeywordLinksReached(f, 7); },
         u"KeyWords links reached your pre-set limits (7)", I, OKHelp, mbOK, 2430},
        {"DoYouWantToOpenBatchFileToMergeLists",
         [](TObject* f) { DoYouWantToOpenBatchFileToMergeLists(f); },
         u"Open the .zip file to merge the individual results in it into one?", C, YesNoCancelHelp,
         mbNo, 4660},
        {"DoYouWantToOpenBatchFileToSeeIndividualLists",
         [](TObject* f) { DoYouWantToOpenBatchFileToSeeIndividualLists(f); },
         u"Open the .zip file to see the individual results in it?", C, YesNoCancelHelp, mbYes,
         2730},
        {"ReduceDataOK", [](TObject* f) { ReduceDataOK(f, 5678, 1234); },
         u"This will zap your data down from 5,678 to 1,234 entries\r(though it won't delete any "
         u"saved data on "
         u"disk)",
         C, OKCancelHelp, mbOK, 4720},
        {"CollocateAssociationNotComputed", [](TObject* f) { CollocateAssociationNotComputed(f); },
         u"You haven't yet computed collocate association strength\rClick help for advice", W,
         OKHelp, mbOK, 4700},
        {"ClosingAndRestarting", [](TObject* f) { ClosingAndRestarting(f); },
         u"Closing down and re-starting", I, OKHelp, mbOK, 1380},
        {"OKToCloseNowForDownloadCheck", [](TObject* f) { OKToCloseNowForDownloadCheck(f); },
         u"OK to close now and run the version checker?", C, OKHelp, mbOK, 4710},
        {"RefCorpusAndKWMismatch", [](TObject* f) { RefCorpusAndKWMismatch(f, u"T1", 1234, 5678); },
         u"Reference Corpus and T1 word-lists look incompatible as in it, 1,234 words were found "
         u"out of 5,678 ... "
         u"Quit?",
         W, YesNoHelp, mbYes, 3470},
        {"ChangeTagOpenMarks", [](TObject* f) { ChangeTagOpenMarks(f, u"T1"); },
         u"You have tag-symbols in T1\rAre you concordancing on tags?", C, YesNoHelp, mbYes, 2080},
        {"DataPartlyObscured", [](TObject* f) { DataPartlyObscured(f); },
         u"Where columns have purple lines the data is too wide for the column. To view it all, "
         u"pull the header "
         u"wider, or use the Layout menu option.",
         I, OKHelp, mbOK, 1320, u"Column layout", 10, true},
        {"ClipboardHasPictureAndText", [](TObject* f) { ClipboardHasPictureAndText(f); },
         u"Data copied to the clipboard. It can be pasted as text, or (paste special) as "
         u"\"Enhanced Metafile\" "
         u"which will look like an image.",
         I, OKHelp, mbOK, 1570, u"Clipboard", 10, true},
        {"ClipboardHasPicture", [](TObject* f) { ClipboardHasPicture(f); },
         u"data can now be pasted (paste special) as a picture; choose \"Enhanced Metafile\" "
         u"format",
         I, OKHelp, mbOK, 1570, u"Clipboard", 10, true},
        {"ClipboardHasText", [](TObject* f) { ClipboardHasText(f); },
         u"data can now be pasted as text.", I, OKHelp, mbOK, 1570, u"Clipboard", 10, true},
        {"OpenFileInBrowserOrNotepad", [](TObject* f) { OpenFileInBrowserOrNotepad(f, u"T1"); },
         u"Open T1 with your browser? (If not, we'll use Notepad)", C, YesNo, mbYes, 0},
        {"ChangeLanguageFromXToY", [](TObject* f) { ChangeLanguageFromXToY(f, u"T1", u"T2"); },
         u"Change Language from T1  to T2?", C, YesNoHelp, mbYes, 4900},
        {"ChangeLanguageFrom", [](TObject* f) { ChangeLanguageFrom(f, u"T1", u"T2"); },
         u"Change Language away from T1 (T2)?", C, YesNoHelp, mbYes, 1230},
        {"ClearLogFile", [](TObject* f) { ClearLogFile(f, u"T1"); }, u"Clear\rT1?", C, YesNoHelp,
         mbYes, 4445},
        {"CopyIniAndOtherFilesToo", [](TObject* f) { CopyIniAndOtherFilesToo(f, u"T1", u"T2"); },
         u"Copy settings files from\rT1\r to T2\rtoo?", C, YesNoHelp, mbYes, 1600},
        {"FileHasHolesSoSkipIt", [](TObject* f) { FileHasHolesSoSkipIt(f, u"T1", 7, u"T2"); },
         u"T1\rhas \"holes\" at about 7 %\rcontext : \"T2\"...\rSkip it?", C, Every, mbYes, 3380},
        {"FileIsEmpty", [](TObject* f) { FileIsEmpty(f, u"T1"); }, u"T1 is empty", W, OK, mbOK, 0},
        {"FNameChooseNewOrBatch", [](TObject* f) { FNameChooseNewOrBatch(f, u"T1"); },
         u"Press Yes to save in \rT1\ror No to choose to save as a new file\r... or Cancel", C,
         YesNoCancelHelp, mbYes, 2730},
        {"MediaLookupTableNotFound", [](TObject* f) { MediaLookupTableNotFound(f); },
         u"lookup table not found", W, OKHelp, mbOK, 5120},
        {"MediaStartOfFilenameUndefined", [](TObject* f) { MediaStartOfFilenameUndefined(f); },
         u"start of media filename undefined", W, OKHelp, mbOK, 5120},
        {"MenuShortcutAlreadyInUse",
         [](TObject* f) { MenuShortcutAlreadyInUse(f, u"T1", u"T2", u"T3"); },
         u"Menu shortcut (T1) for T2 is already taken (by T3)", W, OKHelp, mbOK, 4440},
        {"NoPrinterInstalled", [](TObject* f) { NoPrinterInstalled(f); },
         u"no printer has been installed", W, OKHelp, mbOK, 4650},
        {"JoinClusters", [](TObject* f) { JoinClusters(f); }, u"Join clusters?", C, JoinAll,
         mbYesToAll, 5270},
        {"JoinXtoY", [](TObject* f) { JoinXtoY(f, u"T1", u"T2"); }, u"Join T1 to T2?", C, Every,
         mbYes, 2720},
        {"UnJoinAll", [](TObject* f) { UnJoinAll(f); }, u"Unjoin all entries?", C, JoinAll,
         mbYesToAll, 2790},
        {"LimitOfConcordanceEntriesReached",
         [](TObject* f) { LimitOfConcordanceEntriesReached(f, 7); },
         u"Concordance entries reached your pre-set limits (7 each)", I, OKHelp, mbOK, 2180},
        {"LimitOfKeywordEntriesReached",
         [](TObject* f) { LimitOfKeywordEntriesReached(f, 1234, 8); },
         u"1,234 KeyWords entries found, now reduced to your pre-set limit (8)", I, OKHelp, mbOK,
         2430},
        {"NoConcordanceEntriesFound", [](TObject* f) { NoConcordanceEntriesFound(f); },
         u"No concordance entries found", I, OKHelp, mbOK, 3640},
        {"NoCorruptFilesFound", [](TObject* f) { NoCorruptFilesFound(f); },
         u"No corrupt files detected", I, OKHelp, mbOK, 5140},
        {"NoMatchListAction", [](TObject* f) { NoMatchListAction(f); },
         u"Choose a match list action, please", I, OKHelp, mbOK, 1330},
        {"NoLemmaList", [](TObject* f) { NoLemmaList(f); }, u"Load a lemma list file first, please",
         I, OKHelp, mbOK, 1330},
        {"NoMatchList", [](TObject* f) { NoMatchList(f); }, u"Load a match list file first, please",
         I, OKHelp, mbOK, 1330},
        {"NoMatchTemplate", [](TObject* f) { NoMatchTemplate(f); }, u"the match template is needed",
         I, OKHelp, mbOK, 1330},
        {"InformationMessage", [](TObject* f) { InformationMessage(f, u"T1", 9); }, u"T1", I,
         OKHelp, mbOK, 9},
        {"NoStopList", [](TObject* f) { NoStopList(f); }, u"Load a stop list file first, please", I,
         OKHelp, mbOK, 1330},
        {"NoWordsIn", [](TObject* f) { NoWordsIn(f, u"T1"); }, u"0 valid words found in T1", W, OK,
         mbOK, 0},
        {"XLSXReadNotImplemented", [](TObject* f) { XLSXReadNotImplemented(f); },
         u"XLSX file reading not implemented yet.", I, OKHelp, mbOK, 4850, u"Sorry", 10, true},
        {"NotImplemented", [](TObject* f) { NotImplemented(f); },
         u"Sorry, function not implemented yet.", I, OKHelp, mbOK, 3910},
        {"UnderMaintenance", [](TObject* f) { UnderMaintenance(f, u"T1"); },
         u"This function is under maintenance,\rT1\rWe hope to have improvements in the next "
         u"upload.\r(see "
         u"Updates in the main Controller).",
         I, OKHelp, mbOK, 3910},
        {"CouldntDoDetailedConsistencyOn",
         [files](TObject* f) { CouldntDoDetailedConsistencyOn(f, *files); },
         u"Couldn't process \rone.txt\rtwo.txt\r. (different languages)", I, OK, mbOK, 2760},
        {"FailedToCreateFileOrFolder", [](TObject* f) { FailedToCreateFileOrFolder(f, u"T1"); },
         u"Failed to create T1 (read-only folder, perhaps?)", I, OKHelp, mbOK, 3330},
        {"FailedToPrepareTextConversion", [](TObject* f) { FailedToPrepareTextConversion(f); },
         u"Failed to prepare text conversion", I, OKHelp, mbOK, 2500},
        {"CantComputeKWSIfDifferentLanguages",
         [](TObject* f) { CantComputeKWSIfDifferentLanguages(f); },
         u"Can't compute key words if languages differ", I, OKHelp, mbOK, 4480},
        {"NoReferenceCorpus", [](TObject* f) { NoReferenceCorpus(f); },
         u"Choose a reference corpus please", E, OKHelp, mbOK, 2430},
        {"NoChargramsFound", [](TObject* f) { NoChargramsFound(f); },
         u"No chargrams found at current settings", I, OKHelp, mbOK, 5800},
        {"NoProblem", [](TObject* f) { NoProblem(f); }, u"no problem", I, OK, mbOK, 0},
        {"NoKeyWordLinksFound", [](TObject* f) { NoKeyWordLinksFound(f); },
         u"No key word links found at current settings", I, OKHelp, mbOK, 2340},
        {"NoKeyWordsFound", [](TObject* f) { NoKeyWordsFound(f); },
         u"No key words found at current settings", I, OKHelp, mbOK, 3680},
        {"AreYouSureYouWantTo", [](TObject* f) { AreYouSureYouWantTo(f, u"T1", 9); },
         u"Are you sure you want to T1?", C, YesNoHelp, mbYes, 9},
        {"CantFindOneOfTheFiles", [](TObject* f) { CantFindOneOfTheFiles(f, u"T1", 7, 8); },
         u"Couldn't find one of the text files, T1\rMessage 7 of a maximum of 8", I, OKHelp, mbOK,
         3810},
        {"CantDeleteThisColumnOfData", [](TObject* f) { CantDeleteThisColumnOfData(f, 7, u"T1"); },
         u"Can't delete column 7 (T1)", I, OKHelp, mbOK, 1320},
        {"CantEditThisColumnOfData", [](TObject* f) { CantEditThisColumnOfData(f, 7, u"T1"); },
         u"Can't edit column 7\r(only T1)", I, OKHelp, mbOK, 1300},
        {"CantFindAnyOfTheFiles", [](TObject* f) { CantFindAnyOfTheFiles(f); },
         u"Couldn't find any of the text files.", I, OKHelp, mbOK, 3810},
        {"CantMakeClustersWithoutIndex", [](TObject* f) { CantMakeClustersWithoutIndex(f); },
         u"Clusters can only be computed from an index.\rMake or open an index first.", I, OKHelp,
         mbOK, 2910},
        {"CantComputeMIWithoutIndex", [](TObject* f) { CantComputeMIWithoutIndex(f); },
         u"MI can only be computed from an index.\rMake or open an index first.", I, OKHelp, mbOK,
         2820},
        {"MustSelectUnjoinEntry", [](TObject* f) { MustSelectUnjoinEntry(f); },
         u"You must select one of the words to\rdefine where the top half ends.", I, OKHelp, mbOK,
         2640},
        {"ConvertedTextsSavedWithConvertedExt",
         [](TObject* f) { ConvertedTextsSavedWithConvertedExt(f, u"T1"); },
         u"converted texts have the same names plus T1 at the end", I, OKHelp, mbOK, 5430},
        {"TextHasCharactersNeedingDifferentFont",
         [](TObject* f) { TextHasCharactersNeedingDifferentFont(f, u"T1", u"T2"); },
         u"the text has symbols (e.g. T1) which T2 cannot show", I, OKHelp, mbOK, 5430},
        {"TwoNumbersAndComma", [](TObject* f) { TwoNumbersAndComma(f, u"T1", u"T2"); },
         u"T1 isn't two valid numbers separated by a T2", W, OKHelp, mbOK, 3790},
        {"OKtoDelete", [](TObject* f) { OKtoDelete(f, u"T1"); }, u"OK to delete T1?", C, OKCancel,
         mbCancel, 0},
        {"OKtoDeleteDir", [](TObject* f) { OKtoDeleteDir(f, u"T1"); },
         u"OK to delete T1 and all sub-folders of it?", C, OKCancel, mbCancel, 0},
        {"OKtoCreateDir", [](TObject* f) { OKtoCreateDir(f, u"T1"); }, u"OK to create T1?", C,
         OKCancel, mbOK, 0},
        {"OKtoSaveAgainAs", [](TObject* f) { OKtoSaveAgainAs(f, u"T1"); },
         u"OK to save again as T1?", C, YesNoHelp, mbYes, 1420},
        {"OKtoSaveXInUnicode", [](TObject* f) { OKtoSaveXInUnicode(f, u"T1"); },
         u"OK to save T1 in Unicode?", C,
         TMsgDlgButtons{mbYes, mbNo, mbNoToAll, mbYesToAll, mbHelp}, mbYes, 4990},
        {"OKtoOverwriteWithBackupQ(n)", [](TObject* f) { OKtoOverwriteWithBackupQ(f, u"T1", 7); },
         u"(7)Overwrite T1 (with backup)?", C,
         TMsgDlgButtons{mbYes, mbNo, mbCancel, mbNoToAll, mbYesToAll}, mbYes, 0},
        {"OKtoOverwriteWithBackupQ", [](TObject* f) { OKtoOverwriteWithBackupQ(f, u"T1"); },
         u"Overwrite T1 (with backup)?", C, YesNo, mbYes, 0},
        {"OKtoReplaceWithNewVersion", [](TObject* f) { OKtoReplaceWithNewVersion(f, u"T1"); },
         u"OK to replace T1 with the new version?", C, ToAll, mbYes, 0},
        {"OKtoReplaceWithNewVersionWithBackup",
         [](TObject* f) { OKtoReplaceWithNewVersionWithBackup(f, u"T1"); },
         u"OK to replace T1 with the new version (keeping a backup)", C, ToAll, mbYes, 0},
        {"OmitUntaggedWordsQ", [](TObject* f) { OmitUntaggedWordsQ(f); },
         u"Are you sure you want to omit any untagged words?", C, YesNoHelp, mbYes, 6090},
        {"CantMergeWithSameFile", [](TObject* f) { CantMergeWithSameFile(f); },
         u"Can't merge with same file", I, OK, mbOK, 0},
        {"CantSortOnContextWord", [](TObject* f) { CantSortOnContextWord(f); },
         u"Can't sort on context word\r(no context word specified)", I, OKHelp, mbOK, 2140},
        {"ChooseLanguage", [](TObject* f) { ChooseLanguage(f); },
         u"Choose the language to use as a basis", W, OK, mbOK, 0},
        {"ConvertMixedFormatsToUNicode", [](TObject* f) { ConvertMixedFormatsToUNicode(f); },
         u"varied text formats in the text files\rDo you want to convert into Unicode?", C,
         YesNoHelp, mbYes, 1240},
        {"CantPlayMedia", [](TObject* f) { CantPlayMedia(f, u"T1"); }, u"Failed to play\rT1", I,
         OKHelp, mbOK, 5040},
        {"IncludeZipsToo", [](TObject* f) { IncludeZipsToo(f); }, u"Include zip files?", C,
         YesNoHelp, mbYes, 1780},
        {"NFilesLoaded", [](TObject* f) { NFilesLoaded(f, 1234); }, u"1,234 files loaded", I, OK,
         mbOK, 0},
        {"NFilesSaved", [](TObject* f) { NFilesSaved(f, 1234); }, u"1,234 files saved", I, OK, mbOK,
         0},
        {"ProvideAFilenameOrCancel", [](TObject* f) { ProvideAFilenameOrCancel(f); },
         u"Provide a filename or Cancel", I, OK, mbOK, 0},
        {"StartNewToolInstance", [](TObject* f) { StartNewToolInstance(f); },
         u"Start another Word Lister window?", C, YesNoCancelHelp, mbYes, 1480},
        {"DoYouWantToSave", [](TObject* f) { DoYouWantToSave(f, u"T1", {}); }, u"Save T1?", C,
         YesNoHelp, mbYes, 1410, u"saving"},
        {"CreateFolderYesNo", [](TObject* f) { CreateFolderYesNo(f, u"T1"); }, u"Create T1?", C,
         YesNo, mbYes, 0},
        {"NModificationsMade", [](TObject* f) { NModificationsMade(f, 1234); },
         u"1,234 modifications made", I, OKHelp, mbOK, 4920},
        {"NFilesPresentOnDisk", [](TObject* f) { NFilesPresentOnDisk(f, 1234, 5678); },
         u"Only 1,234 files (out of 5,678) present on disk", I, OK, mbOK, 0},
        {"NoFilesSelected", [](TObject* f) { NoFilesSelected(f); }, u"No files selected", I, OK,
         mbOK, 0},
        {"NoColumnSelected", [](TObject* f) { NoColumnSelected(f); }, u"No column selected", I, OK,
         mbOK, 0},
        {"NoConcordanceClustersOfSize",
         [](TObject* f) { NoConcordanceClustersOfSize(f, 7, 8, 9, 10); },
         u"Too few clusters of size 8 - 9 with minimum frequency 10 found\r(Highest frequency was "
         u"7.)",
         I, OKHelp, mbOK, 2000},
        {"NoClustersOfSizeIn",
         [clusters](TObject* f) { NoClustersOfSizeIn(f, 7, 8, clusters, u"T1"); },
         u"No clusters at settings 2 - 5;  frequency 8 using <= 0.250 % found in T1\r(Highest "
         u"frequency was 7.)",
         I, OKHelp, mbOK, 2910},
        {"NoMutualInfoData", [](TObject* f) { NoMutualInfoData(f, 7, 1.5, u"T1"); },
         u"Nothing more frequent than 7, less than 1.500 %, and with relationships as specified "
         u"found in T1",
         I, OKHelp, mbOK, 2820},
        {"IndexFilenameNeeded", [](TObject* f) { IndexFilenameNeeded(f); },
         u"First I need an index filename", I, OKHelp, mbOK, 2800},
        {"ChangeFontsColoursEtc", [](TObject* f) { ChangeFontsColoursEtc(f); },
         u"Update Fonts, Colours etc. for this screen?", C, YesNo, mbYes, 0},
        {"CantCommunicateWith", [](TObject* f) { CantCommunicateWith(f, tt_word_lister); },
         u"Cannot communicate with Word Lister", I, OK, mbOK, 0},
        {"IsntQmarkFile", [](TObject* f) { IsntQmarkFile(f, u"T1"); },
         u"T1\risn't a Quillmark Tools file", I, OKHelp, mbOK, 4500},
        {"IsntACurrentQmarkFile", [](TObject* f) { IsntACurrentQmarkFile(f, u"T1"); },
         u"T1\ris a no longer current Quillmark file", I, OKHelp, mbOK, 4590},
        {"WrongToolForFile", [](TObject* f) { WrongToolForFile(f, u"T1", tt_word_lister); },
         u"T1\rhas to be opened with\rWord Lister", I, OK, mbOK, 0},
        {"FailedToSave", [](TObject* f) { FailedToSave(f, u"T1"); }, u"Failed to save\r\"T1\"", I,
         OKHelp, mbOK, 3350},
        {"FailedToInstall", [](TObject* f) { FailedToInstall(f, 5, false); },
         u"Failed to install (code=5; reason: install place not OK)", E, OKHelp, mbOK, 1110},
        {"SavedOK", [](TObject* f) { SavedOK(f, u"T1"); }, u"T1\rsaved OK", I, OK, mbOK, 0, u"", 8},
        {"FileIsOpenPleaseCloseIt", [](TObject* f) { FileIsOpenPleaseCloseIt(f, u"T1"); },
         u"T1 is still open; please close it before proceeding.", E, OK, mbOK, 0},
        {"FailedToFindX", [](TObject* f) { FailedToFindX(f, u"T1", 9); }, u"Couldn't find T1", I,
         OKHelp, mbOK, 9},
        {"FailedToFind", [](TObject* f) { FailedToFind(f, u"T1"); },
         u"Couldn't find file called T1", I, OKCancelHelp, mbCancel, 3390},
        {"FailedToFindIni", [](TObject* f) { FailedToFindIni(f, u"T1"); },
         u"Couldn't find defaults file T1", I, OKCancelHelp, mbCancel, 3390},
        {"InsertBrackets", [](TObject* f) { InsertBrackets(f, u"T1"); },
         u"Insert brackets like this: \rT1", C, YesNo, mbYes, 1270},
        {"InvalidWordAndFrequency", [](TObject* f) { InvalidWordAndFrequency(f, u"T1", 7); },
         u"T1 has an unacceptable frequency (7) for this procedure", E, OKHelp, mbOK, 3790},
        {"InvalidNumber", [](TObject* f) { InvalidNumber(f, u"T1"); }, u"T1 isn't a valid number",
         W, OKHelp, mbOK, 3790},
        {"StoppedWhenProcessingX", [](TObject* f) { StoppedWhenProcessingX(f, u"T1"); },
         u"stopped when trying to process T1", I, OKHelp, mbOK, 3340},
        {"FailedToRead", [](TObject* f) { FailedToRead(f, u"T1"); }, u"Failed to read T1", I,
         OKHelp, mbOK, 3340},
        {"FailedToRename", [](TObject* f) { FailedToRename(f, u"T1", u"T2"); },
         u"Failed to rename T1 as T2", I, OKHelp, mbOK, 3340},
        {"SourceIndexDifferentFromMutualIndex",
         [](TObject* f) { SourceIndexDifferentFromMutualIndex(f, u"T1", u"T2"); },
         u"Source Index file (T1)\ris not the default index file (T2)\rReset default to\rT1\r?", C,
         YesNoHelp, mbYes, 4690},
        {"UndefinedTimeLineBasis", [](TObject* f) { UndefinedTimeLineBasis(f); },
         u"time line basis is undefined", I, OKHelp, mbOK, 1245},
        {"UnMatchedBracketInX", [](TObject* f) { UnMatchedBracketInX(f, u"T1"); },
         u"unmatched bracket in: T1", E, OKHelp, mbOK, 1270},
        {"UseLayoutToMoveAnyColumns", [](TObject* f) { UseLayoutToMoveAnyColumns(f); },
         u"Use the Layout menu option to move columns", I, OKHelp, mbOK, 5850, u"", 10, true},
        {"UsingTempFile", [](TObject* f) { UsingTempFile(f, u"/tmp/./a.txt"); },
         u"Temp file created:\r\"/tmp/a.txt\"", I, OKHelp, mbOK, 1780},
    };
}

// Fixture giving each test its own temporary folder, set as Global_user_ReadWrite_folder, which is
// where never-show markers are written. It also sets the dialog globals to a known start. script_
// records every request, and scope_ installs it as the dialog service for the fixture's lifetime.
class Messages : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps markers from separate test processes apart, so a
        // marker left by one run cannot hide a dialog in another.
        folder_ = fs::temp_directory_path() / ("qm_messages_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        Global_user_ReadWrite_folder = platform::FileNameToUtf16(folder_.string());
        Global_TimedOut = false;
        Global_ErrorMessageBusy = false;
        // Routines that name the current tool read this global. For example, StartNewToolInstance
        // expects "Start another Word Lister window?" without being passed a tool.
        current_tool_var = tt_word_lister;
    }
    // Globals are put back and the folder, with any markers in it, is removed, so no test sees
    // state from an earlier one.
    void TearDown() override {
        Global_user_ReadWrite_folder.clear();
        Global_HelpProc = nullptr;
        current_tool_var = tt_no_tool;
        fs::remove_all(folder_);
    }

    // Every routine gets this as its owner, and each request must name it as Owner; passing
    // nullptr changes behaviour, as later tests show.
    TObject form_;
    TScriptedDialogService script_;
    // Declared after script_, so it is constructed after the service it refers to and destroyed
    // before it.
    TDialogServiceScope scope_{script_};
    fs::path folder_;
};

// Runs every row through the scripted service and compares the one request it records field by
// field. It then presses a button through the request's handler to check the help hook and the
// busy flag.
TEST_F(Messages, EachRoutineAsksExactlyItsMessage) {
    int clicks = 0;
    // Counts help calls. Each row's OnButtonClick(nullptr) is expected to reach this handler once,
    // which the final count checks.
    Global_HelpProc = [&clicks](TObject*) { ++clicks; };
    for (const TRow& row : Rows()) {
        SCOPED_TRACE(row.name);
        script_.Reset();
        // Set to -1 before each call, so a match with row.help proves the routine itself stored
        // the help topic, not an earlier row.
        Global_MessageHelpCtx = -1;
        row.call(&form_);
        // ASSERT so a routine that asks nothing, or asks twice, stops the row before indexing into
        // Requests.
        ASSERT_EQ(script_.Requests().size(), 1u);
        const TDialogRequest& r = script_.Requests()[0];
        EXPECT_EQ(r.Text, row.text);
        EXPECT_EQ(r.Caption, row.caption);
        EXPECT_EQ(r.Type, row.type);
        EXPECT_EQ(r.Buttons, row.buttons);
        EXPECT_EQ(r.DefaultButton, row.default_button);
        EXPECT_EQ(r.HelpContext, row.help);
        EXPECT_EQ(Global_MessageHelpCtx, row.help);
        EXPECT_EQ(r.TimeoutSeconds, row.timeout);
        EXPECT_EQ(r.WithDontShow, row.dont_show);
        EXPECT_EQ(r.Owner, &form_);
        ASSERT_TRUE(r.OnButtonClick);
        // Simulates a button click. After it the busy flag must be clear again.
        r.OnButtonClick(nullptr);
        EXPECT_FALSE(Global_ErrorMessageBusy);
    }
    // Rows() is rebuilt only for its size. One click per row means every dialog carried the help
    // handler.
    EXPECT_EQ(clicks, int(Rows().size())) << "every dialog gets the help handler";
}

// With an owner this message has the caption "Column layout", a 10-second time-out and a
// never-show box (see its row). Without an owner all three are gone, and the call still clears a
// Global_TimedOut left true.
TEST_F(Messages, WithoutAnOwnerTheOrdinaryBoxShowsNoCaptionBoxOrTimeout) {
    Global_TimedOut = true;
    DataPartlyObscured(nullptr);
    ASSERT_EQ(script_.Requests().size(), 1u);
    const TDialogRequest& r = script_.Requests()[0];
    EXPECT_EQ(r.Caption, u"");
    EXPECT_EQ(r.TimeoutSeconds, 0);
    EXPECT_FALSE(r.WithDontShow);
    EXPECT_EQ(r.Owner, nullptr);
    EXPECT_EQ(r.DefaultButton, mbOK);
    EXPECT_FALSE(Global_TimedOut);
}

// Maps the pressed button to each routine's result. A Yes/No question returns true only for Yes,
// and an OK-only notice returns false for OK. CantPlayMedia and NoProblem return true on Cancel.
// JoinXtoY hands back the modal result itself, e.g. mrNoToAll. FailedToRead, with no answer
// queued, returns u'\0'.
TEST_F(Messages, ResultsFollowTheButtonPressed) {
    script_.Enqueue(mrYes);
    EXPECT_TRUE(UseCustomSortForLanguage(&form_, u"x"));
    script_.Enqueue(mrNo);
    EXPECT_FALSE(UseCustomSortForLanguage(&form_, u"x"));
    script_.Enqueue(mrOk);
    EXPECT_FALSE(CantSortOnContextWord(&form_));
    script_.Enqueue(mrCancel);
    EXPECT_TRUE(CantPlayMedia(&form_, u"x"));
    script_.Enqueue(mrNoToAll);
    EXPECT_EQ(JoinXtoY(&form_, u"a", u"b"), mrNoToAll);
    script_.Enqueue(mrCancel);
    EXPECT_TRUE(NoProblem(&form_));
    EXPECT_EQ(FailedToRead(&form_, u"x"), u'\0');
    bool asked = false;
    script_.Enqueue(mrCancel);
    // tool_type(40) matches no tool, so the tool name in the text comes out empty. The bool
    // argument, which starts false, is set true by the call.
    EXPECT_EQ(ChoosingTextFilesForOK(&form_, tool_type(40), asked), mrCancel);
    EXPECT_TRUE(asked);
    EXPECT_EQ(script_.Requests().back().Text,
              u"Different texts can be chosen for the various Tools\rYou're choosing for ");
    script_.Reset();
    // A filename of only spaces swaps the "Couldn't find file called" text for a request to choose
    // a file.
    FailedToFind(&form_, u"  ");
    EXPECT_EQ(script_.Requests().back().Text, u"No file specified, please choose one");
    // The text depends on the two counts. Equal counts give "All 3 ...", 0 gives "No files ...",
    // and otherwise "Only n files (out of m)" as in the row.
    NFilesPresentOnDisk(&form_, 3, 3);
    EXPECT_EQ(script_.Requests().back().Text, u"All 3 files present on disk");
    NFilesPresentOnDisk(&form_, 0, 3);
    EXPECT_EQ(script_.Requests().back().Text, u"No files present on disk");
}

// List types are named in a fixed order, not the order passed: concordance and word come out as
// "Word list, Concordance list". When any list type is named the filename is ignored;
// lt_none_in_use alone falls back to the filename. An empty filename with no lists asks nothing
// and returns false.
TEST_F(Messages, DoYouWantToSaveNamesTheModifiedLists) {
    EXPECT_TRUE(DoYouWantToSave(&form_, u"ignored", {lt_concordance_list, lt_word_list}));
    ASSERT_EQ(script_.Requests().size(), 1u);
    EXPECT_EQ(script_.Requests()[0].Text, u"Save Word list, Concordance list (modified)?");
    DoYouWantToSave(&form_, u"book.lst", {lt_none_in_use});
    EXPECT_EQ(script_.Requests().back().Text, u"Save book.lst (modified)?");
    EXPECT_FALSE(DoYouWantToSave(&form_, u"", {}));
    EXPECT_FALSE(DoYouWantToSave(&form_, u"", {lt_none_in_use}));
    EXPECT_EQ(script_.Requests().size(), 2u) << "nothing to save, nothing asked";
    // The answer's second field marks a dialog that closed by itself. A timed-out save question
    // counts as Save and sets Global_TimedOut.
    script_.Enqueue(TDialogAnswer{mrOk, true});
    EXPECT_TRUE(DoYouWantToSave(&form_, u"a", {})) << "a question that timed out saves";
    EXPECT_TRUE(Global_TimedOut);
}

// First leaves Global_TimedOut true through a timed-out notice. A later No to DoYouWantToSave must
// still return false and clear the flag, so a leftover time-out is never read as consent.
TEST_F(Messages, AStaleTimeOutNeverTurnsANoIntoAYes) {
    script_.Enqueue(TDialogAnswer{mrOk, true});
    EXPECT_TRUE(UseLayoutToMoveAnyColumns(&form_));
    EXPECT_TRUE(Global_TimedOut);
    script_.Enqueue(mrNo);
    EXPECT_FALSE(DoYouWantToSave(nullptr, u"a", {lt_word_list}));
    EXPECT_FALSE(Global_TimedOut);
    bool timed_out = false;
    // For this question a timed-out Yes is not trusted. The call returns false, and only the out
    // argument reports the time-out.
    script_.Enqueue(TDialogAnswer{mrYes, true});
    EXPECT_FALSE(OKToHighlightCollocateInConcordance(&form_, u"a", u"b", u"c", timed_out))
        << "a dialog that closed by itself answers Cancel";
    EXPECT_TRUE(timed_out);
}

// Ticking the box (third answer field) writes an empty marker file in the user folder. Its name is
// the message's first 50 characters plus ".QMDontTellMeAgain", and while that file exists the
// message is not shown.
TEST_F(Messages, ATickedBoxKeepsTheMessageAwayAndTheDefaultAnswers) {
    script_.Enqueue(TDialogAnswer{mrOk, false, true});
    DataPartlyObscured(&form_);
    const fs::path marker =
        folder_ / "Where columns have purple lines the data is too wi.QMDontTellMeAgain";
    EXPECT_TRUE(fs::exists(marker));
    EXPECT_EQ(
        DontTellMeAgainFileName(u"Where columns have purple lines the data is too wide, again"),
        platform::FileNameToUtf16(marker.string()))
        << "messages agreeing in their first 50 characters share a marker";
    // The marker now exists, so no second request is recorded.
    DataPartlyObscured(&form_);
    EXPECT_EQ(script_.Requests().size(), 1u) << "not shown again";

    // Both flags start true to show that a skipped question resets them. The first call is shown,
    // answered No with the box ticked. The second is skipped and returns the default button's
    // answer, Yes, not the No given when the box was ticked, and sets timed_out to false.
    Global_TimedOut = true;
    bool timed_out = true;
    bool answer = false;
    script_.Enqueue(TDialogAnswer{mrNo, false, true});
    OKToHighlightCollocateInConcordance(&form_, u"a", u"b", u"c", timed_out);
    EXPECT_EQ(script_.Requests().size(), 2u);
    answer = OKToHighlightCollocateInConcordance(&form_, u"a", u"b", u"c", timed_out);
    EXPECT_EQ(script_.Requests().size(), 2u);
    EXPECT_TRUE(answer) << "the default button, Yes, answers";
    EXPECT_FALSE(timed_out);

    // Without an owner no marker is written.
    script_.Enqueue(TDialogAnswer{mrOk, false, true});
    // With a nullptr owner the ticked box is ignored and no marker file appears.
    ClipboardHasText(nullptr);
    EXPECT_FALSE(fs::exists(folder_ / "data can now be pasted as text.QMDontTellMeAgain"));
}

TEST_F(Messages, AMarkerThatCannotBeWrittenLeavesTheAnswer) {
    // A folder now sits where the marker file would go, so writing it fails. The call must not
    // throw, and the message still shows once.
    fs::create_directories(folder_ / "data can now be pasted as text.QMDontTellMeAgain/in the way");
    script_.Enqueue(TDialogAnswer{mrOk, false, true});
    EXPECT_NO_THROW(ClipboardHasText(&form_));
    EXPECT_EQ(script_.Requests().size(), 1u);
    // An empty message gives no marker name, and so does an empty user folder (next lines); either
    // way no marker can be checked or written.
    EXPECT_EQ(DontTellMeAgainFileName(u""), u"");
    Global_user_ReadWrite_folder.clear();
    EXPECT_EQ(DontTellMeAgainFileName(u"x"), u"");
}

TEST_F(Messages, TheMarkerNameNeverSplitsACharacter) {
    // Forty-nine 'a' units followed by an emoji, which takes two UTF-16 units. Cutting at 50 units
    // would split the pair, so the name keeps only the 49 'a's. The folder and name are joined
    // with "/".
    const std::u16string message = std::u16string(49, u'a') + u"\U0001F600 and more";
    const std::u16string name = DontTellMeAgainFileName(message);
    EXPECT_EQ(name, Global_user_ReadWrite_folder + u"/" + std::u16string(49, u'a') +
                        u".QMDontTellMeAgain");
}

// A service that fails while the message is up.
struct TFailingService : TDialogService {
    // Throws from Show to stand for a display that fails while the message is up.
    TDialogAnswer Show(const TDialogRequest&) override { throw std::runtime_error("no display"); }
};

// This inner scope replaces the fixture's scripted service for the test. The exception reaches the
// caller, yet Global_ErrorMessageBusy must still end up false.
TEST_F(Messages, TheBusyFlagIsClearedAlsoWhenShowingFails) {
    TFailingService failing;
    TDialogServiceScope scope(failing);
    EXPECT_THROW(ClipboardHasPicture(&form_), std::runtime_error);
    EXPECT_FALSE(Global_ErrorMessageBusy);
}

// The overloads with no default button pick one from the buttons given. With Abort, Retry and
// Ignore they pick Retry; with Yes and No they pick Yes. Each call also sets timed_out false, and
// the second overload takes a caption after the text.
TEST_F(Messages, TheFormsWithoutADefaultTakeOKThenYesThenRetry) {
    bool timed_out = true;
    FormCentredMessageDlg(&form_, timed_out, u"m", mtWarning, {mbAbort, mbRetry, mbIgnore}, 0,
                          nullptr, 0, false);
    EXPECT_EQ(script_.Requests().back().DefaultButton, mbRetry);
    EXPECT_FALSE(timed_out);
    FormCentredMessageDlg(&form_, timed_out, u"m", u"c", mtWarning, {mbYes, mbNo}, 0, nullptr, 0,
                          false);
    EXPECT_EQ(script_.Requests().back().DefaultButton, mbYes);
    EXPECT_EQ(script_.Requests().back().Caption, u"c");
}

// NameFromNumber scans "NAME = number" lines. Spaces or a tab around "=" and at the ends are
// allowed, and the first match wins, so 1234 gives IDH_INDEX, not IDH_SECOND. A comment line and a
// line with no number are skipped.
TEST(HelpTopics, NamesAreFoundByTheirNumber) {
    TStringList lines;
    for (const char16_t* line :
         {u"; help map", u"IDH_NOTHING =", u"X = 99999999999", u"  IDH_INDEX =   1234  ",
          u"IDH_TAB\t= 77", u"IDH_SECOND = 1234", u"IDH_NEG = -5"})
        lines.Add(line);
    EXPECT_EQ(NameFromNumber(1234, lines), u"IDH_INDEX");
    EXPECT_EQ(NameFromNumber(77, lines), u"IDH_TAB");
    // 99999999999 taken modulo 2^32 is 1215752191. Since that run of digits is too long for 32
    // bits, the line must not match its wrapped value.
    EXPECT_EQ(NameFromNumber(1215752191, lines), u"") << "a run beyond 32 bits matches nothing";
    EXPECT_EQ(NameFromNumber(0, lines), u"") << "no digits match nothing";
    // "IDH_NEG = -5" matches neither -5 nor 5, so a minus sign is not read as part of a number.
    EXPECT_EQ(NameFromNumber(-5, lines), u"");
    EXPECT_EQ(NameFromNumber(5, lines), u"");

    const fs::path file =
        fs::temp_directory_path() / ("qm_help_" + std::to_string(::getpid()) + ".h");
    // The file overload reads lines from disk. In "#define IDH_SAVE=1410" the name comes back as
    // "#define", the text before the first space.
    std::ofstream(file) << "#define IDH_SAVE=1410\n";
    EXPECT_EQ(NameFromNumber(1410, file), u"#define");
    fs::remove(file);
    // Once the file is removed, reading it throws instead of returning an empty name.
    EXPECT_ANY_THROW(NameFromNumber(1410, file));
}

} // namespace
} // namespace qm7
