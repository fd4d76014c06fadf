// The suite's messages and questions: one routine per message, each
// composing its text, choosing the dialog type, buttons, default button and
// help topic, asking through FormCentredMessageDlg and turning the answer into
// what the caller needs (nothing, a Boolean or the button pressed).
//
// Every routine takes the owner form first (borrowed for the call; null gives
// an ordinary message box without caption, never-show box or time-out),
// passes Global_TimedOut and Global_HelpProc to the dialog, and so leaves
// Global_TimedOut saying whether its message closed by itself. Placeholders
// %.0n take numbers with thousands separators and no decimals. A line break
// is a CR.
//
// The messages that offer "Never show this again" and close by themselves
// (DataPartlyObscured, the three clipboard notices and
// XLSXReadNotImplemented after 10 seconds, OKToHighlightCollocateInConcordance
// after 5) first wait, yielding, while Global_ErrorMessageBusy is set (10 or 5
// seconds at most), hold it while on screen and clear it however they end.
// UseLayoutToMoveAnyColumns offers the box and closes after 10 seconds;
// SavedOK closes after 8.
//
// Results: Booleans say whether the named button was pressed ("true unless
// OK" for CantSortOnContextWord and CantPlayMedia); the char16_t results are
// always 0. A tool_type outside the table names no tool.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/object.h"
#include "platform/stringlist.h"
#include "runtime1/core/my_types_mini.h"
#include "runtime1/definitions/Wdef.h"

namespace qm7 {

// text and the other std::u16string_view parameters in this header are views, so their characters
// need stay valid only until the routine returns. A temporary string built in the argument list
// lives to the end of the full call, which is enough. number is a double, so an integer count
// converts implicitly and stays exact up to 2^53.
QM7_EXPORT bool NoTextsChosenSoUseThese(platform::TObject* form, std::u16string_view text,
                                        double number);
// With a void result the caller carries on the same way whichever button closed the box.
QM7_EXPORT void SourceTextFileNotFound(platform::TObject* form);
QM7_EXPORT bool UseCustomSortForLanguage(platform::TObject* form, std::u16string_view text);
QM7_EXPORT bool OKtoMoveFilesToSubFolders(platform::TObject* form, std::u16string_view files,
                                          std::u16string_view templ);
QM7_EXPORT void NoPreferredLanguageButSetTo(platform::TObject* form, std::u16string_view text);
QM7_EXPORT void NoFontsAvailableForLanguage(platform::TObject* form, std::u16string_view text);
// The TModalResult result hands back the button itself, so the caller compares it against
// platform::TModalResult values rather than reading a yes or no.
QM7_EXPORT platform::TModalResult AskInstallerToSetUserReadWriteFolder(platform::TObject* form,
                                                                       std::u16string_view text);
QM7_EXPORT platform::TModalResult TextFileStatisticsNeededForX(platform::TObject* form,
                                                               std::u16string_view text);
// Sets asked to true.
QM7_EXPORT platform::TModalResult ChoosingTextFilesForOK(platform::TObject* form, tool_type tool,
                                                         bool& asked);
// FirstChooseTexts takes only the form, so its wording cannot vary with the caller's data.
QM7_EXPORT platform::TModalResult FirstChooseTexts(platform::TObject* form);
QM7_EXPORT void WordlistTXTFilenameNeeded(platform::TObject* form);
QM7_EXPORT void OutputFilenameNeeded(platform::TObject* form);
QM7_EXPORT void ProblemWithXOrStopPressed(platform::TObject* form, std::u16string_view text);
// megabytes is unsigned, so a negative signed figure passed here converts to a very large count;
// the caller keeps it non-negative.
QM7_EXPORT platform::TModalResult LimitedRoomOnDProceed(platform::TObject* form, uint32_t megabytes,
                                                        std::u16string_view drive);
QM7_EXPORT void ResultsAddedToNotes(platform::TObject* form, std::u16string_view text);
QM7_EXPORT void ResultsAreInTab(platform::TObject* form, std::u16string_view text);
// timed_out receives Global_TimedOut.
QM7_EXPORT bool OKToHighlightCollocateInConcordance(platform::TObject* form,
                                                    std::u16string_view collocate,
                                                    std::u16string_view side,
                                                    std::u16string_view node, bool& timed_out);
// days is a signed 32-bit value, so a negative figure reaches the routine unchanged instead of
// wrapping.
QM7_EXPORT void SuggestYouUpdateYourVersion(platform::TObject* form, int32_t days);
QM7_EXPORT platform::TModalResult CouldntSaveFileInFolder(platform::TObject* form,
                                                          std::u16string_view name);
QM7_EXPORT platform::TModalResult FolderIsReadOnly(platform::TObject* form,
                                                   std::u16string_view folder);
QM7_EXPORT void CantCompareWithSameFile(platform::TObject* form);
// As with the other count parameters typed double, an int or size_t argument converts implicitly,
// and size_t values above 2^53 lose their lowest digits.
QM7_EXPORT void N_DuplicatesFound(platform::TObject* form, double number);
// These three Modify routines share the form-only signature and a bool result, and none of them
// receives the texts themselves.
QM7_EXPORT bool ModifySourceTexts(platform::TObject* form);
QM7_EXPORT bool ModifySourceTextsForSet(platform::TObject* form);
QM7_EXPORT bool ModifySourceTextsForSearchWord(platform::TObject* form);
// limit is int32_t while ReduceDataOK and RefCorpusAndKWMismatch take doubles, so a 64-bit count
// passed here is narrowed on conversion.
QM7_EXPORT platform::TModalResult LimitOfKeywordLinksReached(platform::TObject* form,
                                                             int32_t limit);
QM7_EXPORT platform::TModalResult DoYouWantToOpenBatchFileToMergeLists(platform::TObject* form);
QM7_EXPORT platform::TModalResult
DoYouWantToOpenBatchFileToSeeIndividualLists(platform::TObject* form);
// from and to arrive as separate doubles, and nothing in the signature requires one to exceed the
// other.
QM7_EXPORT platform::TModalResult ReduceDataOK(platform::TObject* form, double from, double to);
QM7_EXPORT platform::TModalResult CollocateAssociationNotComputed(platform::TObject* form);
QM7_EXPORT bool ClosingAndRestarting(platform::TObject* form);
QM7_EXPORT bool OKToCloseNowForDownloadCheck(platform::TObject* form);
QM7_EXPORT platform::TModalResult RefCorpusAndKWMismatch(platform::TObject* form,
                                                         std::u16string_view text, double found,
                                                         double out_of);
QM7_EXPORT platform::TModalResult ChangeTagOpenMarks(platform::TObject* form,
                                                     std::u16string_view text);
// The four routines from here take only the form and return nothing, so whether the user ticked
// the never-show box is not reported back through a result.
QM7_EXPORT void DataPartlyObscured(platform::TObject* form);
QM7_EXPORT void ClipboardHasPictureAndText(platform::TObject* form);
QM7_EXPORT void ClipboardHasPicture(platform::TObject* form);
QM7_EXPORT void ClipboardHasText(platform::TObject* form);
QM7_EXPORT platform::TModalResult OpenFileInBrowserOrNotepad(platform::TObject* form,
                                                             std::u16string_view name);
// This language-change routine takes from and to, while ChangeLanguageFrom takes a language and a
// detail; both return the button pressed.
QM7_EXPORT platform::TModalResult
ChangeLanguageFromXToY(platform::TObject* form, std::u16string_view from, std::u16string_view to);
QM7_EXPORT platform::TModalResult ChangeLanguageFrom(platform::TObject* form,
                                                     std::u16string_view language,
                                                     std::u16string_view detail);
QM7_EXPORT platform::TModalResult ClearLogFile(platform::TObject* form, std::u16string_view name);
QM7_EXPORT bool CopyIniAndOtherFilesToo(platform::TObject* form, std::u16string_view from,
                                        std::u16string_view to);
// percent is an int32_t, so a caller holding a fractional percentage loses the fraction on
// conversion; context is a separate view.
QM7_EXPORT platform::TModalResult FileHasHolesSoSkipIt(platform::TObject* form,
                                                       std::u16string_view name, int32_t percent,
                                                       std::u16string_view context);
QM7_EXPORT platform::TModalResult FileIsEmpty(platform::TObject* form, std::u16string_view name);
QM7_EXPORT platform::TModalResult FNameChooseNewOrBatch(platform::TObject* form,
                                                        std::u16string_view name);
QM7_EXPORT bool MediaLookupTableNotFound(platform::TObject* form);
QM7_EXPORT bool MediaStartOfFilenameUndefined(platform::TObject* form);
// shortcut, item and taken_by are three views of one type, so passing item and taken_by in swapped
// order compiles without warning.
QM7_EXPORT platform::TModalResult MenuShortcutAlreadyInUse(platform::TObject* form,
                                                           std::u16string_view shortcut,
                                                           std::u16string_view item,
                                                           std::u16string_view taken_by);
QM7_EXPORT platform::TModalResult NoPrinterInstalled(platform::TObject* form);
QM7_EXPORT platform::TModalResult JoinClusters(platform::TObject* form);
// x and y share one type, so the compiler cannot catch them being passed in swapped order.
QM7_EXPORT platform::TModalResult JoinXtoY(platform::TObject* form, std::u16string_view x,
                                           std::u16string_view y);
QM7_EXPORT platform::TModalResult UnJoinAll(platform::TObject* form);
QM7_EXPORT platform::TModalResult LimitOfConcordanceEntriesReached(platform::TObject* form,
                                                                   int32_t limit);
// found and limit are both int32_t, so swapping them compiles unnoticed.
QM7_EXPORT platform::TModalResult LimitOfKeywordEntriesReached(platform::TObject* form,
                                                               int32_t found, int32_t limit);
QM7_EXPORT platform::TModalResult NoConcordanceEntriesFound(platform::TObject* form);
QM7_EXPORT platform::TModalResult NoCorruptFilesFound(platform::TObject* form);
// Text and help come from the caller, unlike form-only routines such as NoLemmaList and
// NoStopList, whose wording cannot vary.
QM7_EXPORT platform::TModalResult InformationMessage(platform::TObject* form,
                                                     std::u16string_view text, int32_t help);
QM7_EXPORT platform::TModalResult NoMatchListAction(platform::TObject* form);
QM7_EXPORT platform::TModalResult NoLemmaList(platform::TObject* form);
QM7_EXPORT platform::TModalResult NoMatchList(platform::TObject* form);
QM7_EXPORT platform::TModalResult NoMatchTemplate(platform::TObject* form);
QM7_EXPORT platform::TModalResult NoStopList(platform::TObject* form);
QM7_EXPORT platform::TModalResult NoWordsIn(platform::TObject* form, std::u16string_view text);
// XLSXReadNotImplemented returns the button pressed, unlike the void clipboard notices that share
// its ten-second close.
QM7_EXPORT platform::TModalResult XLSXReadNotImplemented(platform::TObject* form);
QM7_EXPORT platform::TModalResult NotImplemented(platform::TObject* form);
QM7_EXPORT platform::TModalResult UnderMaintenance(platform::TObject* form,
                                                   std::u16string_view text);
// Lists the bare file name of every entry.
QM7_EXPORT bool CouldntDoDetailedConsistencyOn(platform::TObject* form,
                                               const platform::TStringList& files);
// name is a single view whether it names a file or a folder.
QM7_EXPORT bool FailedToCreateFileOrFolder(platform::TObject* form, std::u16string_view name);
QM7_EXPORT bool FailedToPrepareTextConversion(platform::TObject* form);
QM7_EXPORT bool CantComputeKWSIfDifferentLanguages(platform::TObject* form);
QM7_EXPORT bool NoReferenceCorpus(platform::TObject* form);
QM7_EXPORT bool NoChargramsFound(platform::TObject* form);
QM7_EXPORT bool NoProblem(platform::TObject* form);
QM7_EXPORT bool NoKeyWordLinksFound(platform::TObject* form);
QM7_EXPORT bool NoKeyWordsFound(platform::TObject* form);
// Like InformationMessage, this takes its text and help from the caller, but it reduces the answer
// to a bool.
QM7_EXPORT bool AreYouSureYouWantTo(platform::TObject* form, std::u16string_view text,
                                    int32_t help);
QM7_EXPORT bool CantFindOneOfTheFiles(platform::TObject* form, std::u16string_view name,
                                      int32_t message, int32_t maximum);
QM7_EXPORT bool CantDeleteThisColumnOfData(platform::TObject* form, int32_t column,
                                           std::u16string_view name);
QM7_EXPORT bool CantEditThisColumnOfData(platform::TObject* form, int32_t column,
                                         std::u16string_view only);
QM7_EXPORT bool CantFindAnyOfTheFiles(platform::TObject* form);
QM7_EXPORT bool CantMakeClustersWithoutIndex(platform::TObject* form);
QM7_EXPORT bool CantComputeMIWithoutIndex(platform::TObject* form);
QM7_EXPORT bool MustSelectUnjoinEntry(platform::TObject* form);
QM7_EXPORT void ConvertedTextsSavedWithConvertedExt(platform::TObject* form,
                                                    std::u16string_view ext);
QM7_EXPORT void TextHasCharactersNeedingDifferentFont(platform::TObject* form,
                                                      std::u16string_view symbols,
                                                      std::u16string_view font);
QM7_EXPORT bool TwoNumbersAndComma(platform::TObject* form, std::u16string_view text,
                                   std::u16string_view separator);
QM7_EXPORT bool OKtoDelete(platform::TObject* form, std::u16string_view name);
QM7_EXPORT bool OKtoDeleteDir(platform::TObject* form, std::u16string_view folder);
QM7_EXPORT bool OKtoCreateDir(platform::TObject* form, std::u16string_view folder);
QM7_EXPORT bool OKtoSaveAgainAs(platform::TObject* form, std::u16string_view name);
QM7_EXPORT platform::TModalResult OKtoSaveXInUnicode(platform::TObject* form,
                                                     std::u16string_view name);
// Overloaded with the two-argument OKtoOverwriteWithBackupQ below. Passing number selects this
// version and its TModalResult, while a call with only form and name resolves to the bool version.
QM7_EXPORT platform::TModalResult
OKtoOverwriteWithBackupQ(platform::TObject* form, std::u16string_view name, int32_t number);
// Without number the answer comes back as a bool; a caller wanting the button itself must pass a
// number to reach the overload above.
QM7_EXPORT bool OKtoOverwriteWithBackupQ(platform::TObject* form, std::u16string_view name);
QM7_EXPORT platform::TModalResult OKtoReplaceWithNewVersion(platform::TObject* form,
                                                            std::u16string_view name);
QM7_EXPORT platform::TModalResult OKtoReplaceWithNewVersionWithBackup(platform::TObject* form,
                                                                      std::u16string_view name);
QM7_EXPORT bool OmitUntaggedWordsQ(platform::TObject* form);
QM7_EXPORT void CantMergeWithSameFile(platform::TObject* form);
QM7_EXPORT bool CantSortOnContextWord(platform::TObject* form);
QM7_EXPORT bool ChooseLanguage(platform::TObject* form);
QM7_EXPORT bool ConvertMixedFormatsToUNicode(platform::TObject* form);
QM7_EXPORT bool CantPlayMedia(platform::TObject* form, std::u16string_view name);
QM7_EXPORT bool IncludeZipsToo(platform::TObject* form);
// NFilesLoaded and NFilesSaved take their counts as doubles and answer with a bool.
QM7_EXPORT bool NFilesLoaded(platform::TObject* form, double number);
QM7_EXPORT bool NFilesSaved(platform::TObject* form, double number);
QM7_EXPORT void ProvideAFilenameOrCancel(platform::TObject* form);
QM7_EXPORT platform::TModalResult StartNewToolInstance(platform::TObject* form);
// "Save %s?" (caption "saving") about the display names of the lists, in
// list order and joined by ", ", followed by " (modified)"; with no names,
// about "name (modified)", or with no lists about the name itself. False,
// nothing asked, when that leaves nothing; true on Yes or a time-out.
QM7_EXPORT bool DoYouWantToSave(platform::TObject* form, std::u16string_view name,
                                const TListTypeSet& lists);
QM7_EXPORT bool CreateFolderYesNo(platform::TObject* form, std::u16string_view folder);
QM7_EXPORT bool NModificationsMade(platform::TObject* form, double number);
// "Only ... (out of ...)", "All ..." or "No files present on disk".
QM7_EXPORT char16_t NFilesPresentOnDisk(platform::TObject* form, double present, double out_of);
QM7_EXPORT void NoFilesSelected(platform::TObject* form);
QM7_EXPORT void NoColumnSelected(platform::TObject* form);
// highest, size_min, size_max and min_frequency all share int32_t, so an argument in the wrong
// position compiles unnoticed.
QM7_EXPORT void NoConcordanceClustersOfSize(platform::TObject* form, int32_t highest,
                                            int32_t size_min, int32_t size_max,
                                            int32_t min_frequency);
// settings is taken by const reference, so no copy is made and this routine cannot change the
// caller's TWordClusterSettingsRec through it.
QM7_EXPORT void NoClustersOfSizeIn(platform::TObject* form, int32_t highest, int32_t frequency,
                                   const TWordClusterSettingsRec& settings,
                                   std::u16string_view name);
// frequency is an int32_t while percent is a double, so a fractional percentage passes without
// rounding.
QM7_EXPORT void NoMutualInfoData(platform::TObject* form, int32_t frequency, double percent,
                                 std::u16string_view name);
QM7_EXPORT void IndexFilenameNeeded(platform::TObject* form);
QM7_EXPORT bool ChangeFontsColoursEtc(platform::TObject* form);
QM7_EXPORT bool CantCommunicateWith(platform::TObject* form, tool_type tool);
QM7_EXPORT bool IsntQmarkFile(platform::TObject* form, std::u16string_view name);
QM7_EXPORT bool IsntACurrentQmarkFile(platform::TObject* form, std::u16string_view name);
QM7_EXPORT bool WrongToolForFile(platform::TObject* form, std::u16string_view name, tool_type tool);
QM7_EXPORT void FailedToSave(platform::TObject* form, std::u16string_view name);
// code and place_ok arrive separately; with a void result, nothing about the user's reaction
// reaches the caller.
QM7_EXPORT void FailedToInstall(platform::TObject* form, int32_t code, bool place_ok);
QM7_EXPORT void SavedOK(platform::TObject* form, std::u16string_view name);
QM7_EXPORT platform::TModalResult FileIsOpenPleaseCloseIt(platform::TObject* form,
                                                          std::u16string_view name);
// As in InformationMessage, help comes from the caller here rather than being fixed by the
// routine.
QM7_EXPORT platform::TModalResult FailedToFindX(platform::TObject* form, std::u16string_view text,
                                                int32_t help);
// "No file specified, please choose one" for a blank name.
QM7_EXPORT platform::TModalResult FailedToFind(platform::TObject* form, std::u16string_view name);
QM7_EXPORT platform::TModalResult FailedToFindIni(platform::TObject* form,
                                                  std::u16string_view name);
QM7_EXPORT bool InsertBrackets(platform::TObject* form, std::u16string_view example);
// frequency is an int32_t, so a count above its range is narrowed before the call.
QM7_EXPORT bool InvalidWordAndFrequency(platform::TObject* form, std::u16string_view word,
                                        int32_t frequency);
QM7_EXPORT bool InvalidNumber(platform::TObject* form, std::u16string_view text);
// Since these char16_t results carry nothing, a caller that needs to know how the box closed reads
// Global_TimedOut after the call.
QM7_EXPORT char16_t StoppedWhenProcessingX(platform::TObject* form, std::u16string_view name);
QM7_EXPORT char16_t FailedToRead(platform::TObject* form, std::u16string_view name);
// from and to share one type, so names passed in swapped order compile.
QM7_EXPORT char16_t FailedToRename(platform::TObject* form, std::u16string_view from,
                                   std::u16string_view to);
// source and default_index are both views, so passing them in swapped order compiles.
QM7_EXPORT platform::TModalResult
SourceIndexDifferentFromMutualIndex(platform::TObject* form, std::u16string_view source,
                                    std::u16string_view default_index);
QM7_EXPORT bool UndefinedTimeLineBasis(platform::TObject* form);
QM7_EXPORT bool UnMatchedBracketInX(platform::TObject* form, std::u16string_view text);
// The bool result cannot tell a time-out from a click, so a caller that needs the difference reads
// Global_TimedOut after the call.
QM7_EXPORT bool UseLayoutToMoveAnyColumns(platform::TObject* form);
QM7_EXPORT bool UsingTempFile(platform::TObject* form, std::u16string_view name);

} // namespace qm7
