/*
 * Defines the first set of message texts as TMessageEntry constants, each pairing a lookup key
 * with its UTF-16 text, and indexes them in kEntries sorted by key. Find searches this index
 * alone. FindMessage tries it first and then GeneralRuntime2Const, and LoadResString turns a found
 * entry into a string. The file also sets my_temp_path while the program's static objects are
 * being initialized.
 */
#include "runtime1/core/GeneralRuntime1Const.h"

#include <string>

#include "platform/tempfolder.h"
#include "runtime1/core/GeneralRuntime2Const.h"

namespace qm7 {

// Copies the text up to its first zero character. An entry whose text is null gives an empty
// string rather than a failure.
std::u16string LoadResString(const TMessageEntry& entry) {
    return entry.text != nullptr ? std::u16string(entry.text) : std::u16string();
}

// Looks first in this file's table and only then in GeneralRuntime2Const, so a key present in both
// gives this file's entry. When neither table has the key, the result is whatever
// GeneralRuntime2Const::Find returns for a miss.
const TMessageEntry* FindMessage(std::string_view name) {
    if (const TMessageEntry* e = GeneralRuntime1Const::Find(name)) {
        return e;
    }
    return GeneralRuntime2Const::Find(name);
}

namespace GeneralRuntime1Const {

// Each constant pairs a key (here the variable's name with a leading underscore) with its text,
// and the key is what Find and FindMessage compare. '_' (0x5F) sorts after 'Z' (0x5A) and before
// the lowercase letters, so the QM_TMSStyle keys sit in kEntries after "_QMZapX" and before
// "_QMdo".
const TMessageEntry QM_TMSStyleBlue{"_QM_TMSStyleBlue", u"Blue"};
const TMessageEntry QM_TMSStyleBlueAndGrey{"_QM_TMSStyleBlueAndGrey", u"Blue and Grey"};
const TMessageEntry QM_TMSStyleBlueAndYellow{"_QM_TMSStyleBlueAndYellow", u"Blue and Yellow"};
const TMessageEntry QM_TMSStyleDarkGreyAndYellow{"_QM_TMSStyleDarkGreyAndYellow",
                                                 u"Dark Grey and Yellow"};
const TMessageEntry QM_TMSStyleGrey{"_QM_TMSStyleGrey", u"Grey"};
const TMessageEntry QM_TMSStyleGreyAndGreen{"_QM_TMSStyleGreyAndGreen", u"Grey and Green"};
const TMessageEntry QM_TMSStyleLightBlue{"_QM_TMSStyleLightBlue", u"Light Blue"};
const TMessageEntry QM_TMSStyleLightGreyAndYellow{"_QM_TMSStyleLightGreyAndYellow",
                                                  u"Light Grey and Yellow"};
const TMessageEntry QM_TMSStyleMidGreyAndYellow{"_QM_TMSStyleMidGreyAndYellow",
                                                u"Mid Grey and Yellow"};
const TMessageEntry QM_TMSStyleOlive{"_QM_TMSStyleOlive", u"Olive"};
const TMessageEntry QM_TMSStylePink{"_QM_TMSStylePink", u"Pink"};
const TMessageEntry QM_TMSStyleSilverAndYellow{"_QM_TMSStyleSilverAndYellow", u"Silver and Yellow"};
const TMessageEntry QM_TMSStyleVeryLightBlue{"_QM_TMSStyleVeryLightBlue", u"Very Light Blue"};
// Takes two arguments in this order: the column number for %d, then the heading for %s. For 3 and
// "Freq." the text becomes "Active: column 3 (Freq.)".
const TMessageEntry QMActiveColumnNumberAndHeading{"_QMActiveColumnNumberAndHeading",
                                                   u"Active: column %d (%s)"};
const TMessageEntry QMAdd{"_QMAdd", u"Add"};
const TMessageEntry QMAddXQ{"_QMAddXQ", u"Add %s?"};
// Takes three %s arguments, the value first and then the two bounds: "x", "a" and "c" give "x is
// between a and c".
const TMessageEntry QMAIsBetweenXandY{"_QMAIsBetweenXandY", u"%s is between %s and %s"};
const TMessageEntry QMAlignerList{"_QMAlignerList", u"Aligner List"};
const TMessageEntry QMAssociateList{"_QMAssociateList", u"Associate List"};
const TMessageEntry QMAssociatesAsWordList{"_QMAssociatesAsWordList", u"Associates as WordList"};
const TMessageEntry QMBackground{"_QMBackground", u"background"};
const TMessageEntry QMBasicStatistics{"_QMBasicStatistics", u"Basic Statistics"};
// "_QMBIC_Score" sorts before "_QMBackground" because 'I' is below 'a' in byte order. That is why
// kEntries lists it ahead of the B keys whose second letter is lowercase.
const TMessageEntry QMBIC_Score{"_QMBIC_Score", u"BIC score"};
const TMessageEntry QMBreakdown{"_QMBreakdown", u"breakdown of results"};
// "_QMByte" sorts before "_QMBytePosition", because a key that is a prefix of another comes first.
const TMessageEntry QMByte{"_QMByte", u"bytes"};
const TMessageEntry QMBytePosition{"_QMBytePosition", u"position in file"};
const TMessageEntry QMCannotOpenClipboard{"_QMCannotOpenClipboard", u"Cannot open clipboard"};
const TMessageEntry QMCarriageReturn{"_QMCarriageReturn", u"<carriage-return>"};
const TMessageEntry QMCentimetres{"_QMCentimetres", u"centimetres"};
const TMessageEntry QMCentre{"_QMCentre", u"Centre"};
const TMessageEntry QMCenturies{"_QMCenturies", u"centuries"};
const TMessageEntry QMChangeQ{"_QMChangeQ", u"Change?"};
const TMessageEntry QMChargramList{"_QMChargramList", u"Chargram List"};
const TMessageEntry QMChargrams{"_QMChargrams", u"chargrams"};
const TMessageEntry QMCheckForUpdates{"_QMCheckForUpdates", u"check for updates"};
const TMessageEntry QMChiSquare{"_QMChiSquare", u"Chi-square"};
const TMessageEntry QMChoose{"_QMChoose", u"Choose"};
const TMessageEntry QMClearCaption{"_QMClearCaption", u"Clear"};
const TMessageEntry QMClose{"_QMClose", u"Close"};
// Takes one %s: the name that is said to have closed.
const TMessageEntry QMClosedATool{"_QMClosedATool", u"%s has notified itself as closed"};
// "_QMCloseQuillmark" comes before "_QMClosedATool" in kEntries. After the shared "_QMClose", 'Q'
// (0x51) is below 'd' (0x64).
const TMessageEntry QMCloseQuillmark{"_QMCloseQuillmark", u"Close Quillmark down?"};
const TMessageEntry QMClosing{"_QMClosing", u"closing"};
const TMessageEntry QMClosingATool{"_QMClosingATool", u"closing %s"};
const TMessageEntry QMClumpList{"_QMClumpList", u"Clump List"};
const TMessageEntry QMClumps{"_QMClumps", u"clumps"};
const TMessageEntry QMClumpsAsWordList{"_QMClumpsAsWordList", u"Clumps as WordList"};
const TMessageEntry QMClusters{"_QMClusters", u"clusters"};
const TMessageEntry QMCollocate{"_QMCollocate", u"Collocate"};
const TMessageEntry QMCollocateAssociations{"_QMCollocateAssociations", u"collocate associations"};
const TMessageEntry QMCollocateList{"_QMCollocateList", u"Collocate List"};
const TMessageEntry QMCollocates{"_QMCollocates", u"collocates"};
const TMessageEntry QMColourCategories{"_QMColourCategories", u"Colour Categories"};
// The key and the text sit on separate lines only for width. The text is one string with no
// placeholders.
const TMessageEntry QMColourCategoriesTip{
    "_QMColourCategoriesTip",
    u"Choose data column(s), search condition(s) and a colour; press Add a Search; press Find"};
// Takes two %s in the order the sentence reads: "b" and "a" give "b follows a alphabetically".
// QMComesBefore below takes its arguments the same way.
const TMessageEntry QMComesAfter{"_QMComesAfter", u"%s follows %s alphabetically"};
const TMessageEntry QMComesBefore{"_QMComesBefore", u"%s before %s alphabetically"};
// The WithOr forms keep the argument order of QMComesAfter and QMComesBefore: the first %s is the
// one placed before "comes".
const TMessageEntry QMComesWithOrAfter{"_QMComesWithOrAfter",
                                       u"%s comes with or after %s alphabetically"};
const TMessageEntry QMComesWithOrBefore{"_QMComesWithOrBefore",
                                        u"%s comes with or before %s alphabetically"};
const TMessageEntry QMCompute{"_QMCompute", u"Compute"};
const TMessageEntry QMConcgramList{"_QMConcgramList", u"QMConcgram List"};
const TMessageEntry QMConcordanceClusterList{"_QMConcordanceClusterList",
                                             u"Concordance Cluster List"};
const TMessageEntry QMConcordanceList{"_QMConcordanceList", u"Concordance list"};
const TMessageEntry QMConcordancePatternList{"_QMConcordancePatternList",
                                             u"Concordance Pattern List"};
const TMessageEntry QMConcordancePlotList{"_QMConcordancePlotList", u"Concordance Plot list"};
const TMessageEntry QMConcordances{"_QMConcordances", u"concordances"};
const TMessageEntry QMConfirmation{"_QMConfirmation", u"Confirmation"};
const TMessageEntry QMContextualFrequency{"_QMContextualFrequency", u"Contextual frequency"};
// Keys, not texts, tell entries apart: this text and QMContextWordColour's differ only in the case
// of "c". In kEntries, "_QMContextWord" and its longer forms come before "_QMContextualFrequency",
// since 'W' is below 'u'.
const TMessageEntry QMContextWord{"_QMContextWord", u"Context word"};
const TMessageEntry QMContextWordColour{"_QMContextWordColour", u"context word"};
const TMessageEntry QMContextWordOccurrences{"_QMContextWordOccurrences",
                                             u"context word occurrences"};
const TMessageEntry QMContextWords{"_QMContextWords", u"context words"};
const TMessageEntry QMCustom{"_QMCustom", u"custom"};
const TMessageEntry QMData{"_QMData", u"data field"};
const TMessageEntry QMDate{"_QMDate", u"Date"};
const TMessageEntry QMDays{"_QMDays", u"days"};
const TMessageEntry QMDecades{"_QMDecades", u"decades"};
const TMessageEntry QMDelete{"_QMDelete", u"Delete"};
// Takes three arguments of two kinds: %d for the count, then %s twice. 3, "txt" and "corpus" give
// "Delete all 3 txt files in corpus?".
const TMessageEntry QMDeleteAllXFilesInY{"_QMDeleteAllXFilesInY", u"Delete all %d %s files in %s?"};
const TMessageEntry QMDeletedColour{"_QMDeletedColour", u"deleted"};
const TMessageEntry QMDeleteEntriesIfX{"_QMDeleteEntriesIfX", u"Delete entries if %s"};
const TMessageEntry QMDeleteIf{"_QMDeleteIf", u"Delete If"};
// Takes no count, only two %s, the kind and then the place: "txt" and "corpus" give "Delete the
// one txt file in corpus?".
const TMessageEntry QMDeleteThe1XFileInY{"_QMDeleteThe1XFileInY", u"Delete the one %s file in %s?"};
const TMessageEntry QMDeleteXQ{"_QMDeleteXQ", u"Delete %s?"};
const TMessageEntry QMDetailedConsistency{"_QMDetailedConsistency", u"Detailed consistency"};
const TMessageEntry QMDetailedConsistencyList{"_QMDetailedConsistencyList",
                                              u"Detailed Consistency List"};
const TMessageEntry QMDetailedConsistencyRelationsList{"_QMDetailedConsistencyRelationsList",
                                                       u"Detailed Consistency Relations List"};
const TMessageEntry QMDice{"_QMDice", u"Dice"};
const TMessageEntry QMDiceCoefficient{"_QMDiceCoefficient", u"Dice coefficient"};
const TMessageEntry QMDifferentTextsCanBeChosenForTools{
    "_QMDifferentTextsCanBeChosenForTools", u"Different texts can be chosen for the various Tools"};
// Each "1" form holds the closing tag for the entry of the same name without it: QMDiv1, QMH1,
// QMHead1, QMP1 and QMS1 pair with QMDiv, QMH, QMHead, QMP and QMS. The '#' and '*' are part of
// the texts as written.
const TMessageEntry QMDiv{"_QMDiv", u"<div# *>"};
const TMessageEntry QMDiv1{"_QMDiv1", u"</div>"};
// The lowercase 'd' sorts after every uppercase letter and after '_', so "_QMdo" is near the end
// of kEntries, behind the QM_TMSStyle keys. Its text fits the Re%s and Un%s patterns further down:
// "Re" plus "do" is "Redo".
const TMessageEntry QMdo{"_QMdo", u"do"};
const TMessageEntry QMEdit{"_QMEdit", u"Edit"};
const TMessageEntry QMEditXQ{"_QMEditXQ", u"Edit %s?"};
const TMessageEntry QMEndsWith{"_QMEndsWith", u"%s ends with %s"};
const TMessageEntry QMEnter{"_QMEnter", u"<Enter>"};
// Takes two %s: "a" and "b" give "a = b". The comparison patterns QMGreaterOrEquals and
// QMLessOrEquals take their two %s in the same order.
const TMessageEntry QMEquals{"_QMEquals", u"%s = %s"};
const TMessageEntry QMEtc{"_QMEtc", u"etc."};
const TMessageEntry QMEveryTimeQMStarts{"_QMEveryTimeQMStarts", u"when starting QM"};
const TMessageEntry QMExcelSpreadSheet{"_QMExcelSpreadSheet", u"Excel spreadsheet"};
const TMessageEntry QMFalse{"_QMFalse", u"false"};
const TMessageEntry QMFileAlreadyExists{"_QMFileAlreadyExists", u"File(s) already found there."};
const TMessageEntry QMFilename{"_QMFilename", u"Filename"};
const TMessageEntry QMFilenameList{"_QMFilenameList", u"Filename List"};
// "_QMFilePercent" comes before both "_QMFileReadError" and "_QMFilename" in kEntries, because 'P'
// is below both 'R' and 'n'.
const TMessageEntry QMFilePercent{"_QMFilePercent", u"File %"};
const TMessageEntry QMFileReadError{"_QMFileReadError", u"file read error : %s"};
const TMessageEntry QMFilesX{"_QMFilesX", u"Files %s"};
// The four Float*Bytes patterns each take one number and differ only in the unit. The N*Bytes
// patterns further down do the same with "%.0n" in place of "%.2n".
const TMessageEntry QMFloatGBytes{"_QMFloatGBytes", u"%.2n Gb"};
const TMessageEntry QMFloatKBytes{"_QMFloatKBytes", u"%.2n Kb"};
const TMessageEntry QMFloatMBytes{"_QMFloatMBytes", u"%.2n Mb"};
const TMessageEntry QMFloatTBytes{"_QMFloatTBytes", u"%.2n Tb"};
const TMessageEntry QMForegroundText{"_QMForegroundText", u"text"};
const TMessageEntry QMFoundAnywhereIn{"_QMFoundAnywhereIn", u"%s found anywhere in %s"};
const TMessageEntry QMFoundIn{"_QMFoundIn", u"%s found in %s"};
// Takes four arguments in the order %s, %s, %d, %s: "cat", "texts", 5 and "dog" give "cat found in
// texts within 5 words left of dog". The Of and RightOf forms below take the same order.
const TMessageEntry QMFoundWithinNWordsLeftOf{"_QMFoundWithinNWordsLeftOf",
                                              u"%s found in %s within %d words left of %s"};
const TMessageEntry QMFoundWithinNWordsOf{"_QMFoundWithinNWordsOf",
                                          u"%s found in %s within %d words of %s"};
const TMessageEntry QMFoundWithinNWordsRightOf{"_QMFoundWithinNWordsRightOf",
                                               u"%s found in %s within %d words right of %s"};
const TMessageEntry QMGigabyte{"_QMGigabyte", u"Gb"};
const TMessageEntry QMGreaterOrEquals{"_QMGreaterOrEquals", u"%s is greater or = %s"};
const TMessageEntry QMH{"_QMH", u"<h#>"};
const TMessageEntry QMH1{"_QMH1", u"</h#>"};
const TMessageEntry QMHead{"_QMHead", u"<head>"};
const TMessageEntry QMHead1{"_QMHead1", u"</head>"};
const TMessageEntry QMHeadingEndMarkedBy{"_QMHeadingEndMarkedBy", u"heading end marked: %s"};
const TMessageEntry QMHeadingNumber{"_QMHeadingNumber", u"Heading number"};
const TMessageEntry QMHeadingPosition{"_QMHeadingPosition", u"Heading position"};
const TMessageEntry QMHeadingStartMarkedBy{"_QMHeadingStartMarkedBy", u"heading start marked: %s"};
const TMessageEntry QMHelp{"_QMHelp", u"Help"};
const TMessageEntry QMHelpFileIs{"_QMHelpFileIs", u"Help file is %s"};
const TMessageEntry QMHighlightedCollocate{"_QMHighlightedCollocate", u"Highlighted collocate"};
const TMessageEntry QMHours{"_QMHours", u"hours"};
const TMessageEntry QMIgnore{"_QMIgnore", u"ignore"};
const TMessageEntry QMInches{"_QMInches", u"inches"};
const TMessageEntry QMIncludeHeadersAndHeadings{"_QMIncludeHeadersAndHeadings",
                                                u"include heading and any rows above"};
const TMessageEntry QMIncludeHeadings{"_QMIncludeHeadings", u"include heading row"};
const TMessageEntry QMIsAJoinedHead{"_QMIsAJoinedHead", u"item heads a joined group"};
const TMessageEntry QMIsAJoinedMember{"_QMIsAJoinedMember", u"item is a member of a joined group"};
const TMessageEntry QMIsAMarkedEntry{"_QMIsAMarkedEntry", u"item is marked"};
const TMessageEntry QMIsAMatchedEntry{"_QMIsAMatchedEntry", u"item is matched"};
const TMessageEntry QMJoin{"_QMJoin", u"Join"};
const TMessageEntry QMJoinAll{"_QMJoinAll", u"Join all"};
const TMessageEntry QMJoined{"_QMJoined", u"joined"};
const TMessageEntry QMJoinXQ{"_QMJoinXQ", u"Join %s?"};
const TMessageEntry QMKeyWordDatabase{"_QMKeyWordDatabase", u"Keywords Database"};
const TMessageEntry QMKeyWordDatabaseAsWordlist{"_QMKeyWordDatabaseAsWordlist",
                                                u"KWDBase as WordList"};
const TMessageEntry QMKeywordLinks{"_QMKeywordLinks", u"key word links"};
// In kEntries the "_QMKeyWord" keys with an uppercase 'W' come before "_QMKeywordLinks" and
// "_QMKeywords", since 'W' (0x57) is below 'w' (0x77).
const TMessageEntry QMKeyWordList{"_QMKeyWordList", u"Key word list"};
const TMessageEntry QMKeywords{"_QMKeywords", u"key words"};
const TMessageEntry QMKeyWordsAsWordlist{"_QMKeyWordsAsWordlist", u"KeyWords as WordList"};
const TMessageEntry QMKeyWordsClusterList{"_QMKeyWordsClusterList", u"KeyWords Cluster list"};
const TMessageEntry QMKeyWordsPlotList{"_QMKeyWordsPlotList", u"KeyWords Plot list"};
const TMessageEntry QMKilobyte{"_QMKilobyte", u"Kb"};
// QML to QML5 and QMR to QMR5 hold only short labels. Their order in kEntries follows the key
// bytes, with "_QML" before "_QML1".
const TMessageEntry QML{"_QML", u"L"};
const TMessageEntry QML1{"_QML1", u"L1"};
const TMessageEntry QML2{"_QML2", u"L2"};
const TMessageEntry QML3{"_QML3", u"L3"};
const TMessageEntry QML4{"_QML4", u"L4"};
const TMessageEntry QML5{"_QML5", u"L5"};
const TMessageEntry QMLandscape{"_QMLandscape", u"landscape"};
const TMessageEntry QMLanguage{"_QMLanguage", u"language"};
const TMessageEntry QMLeft{"_QMLeft", u"Left"};
const TMessageEntry QMLessOrEquals{"_QMLessOrEquals", u"%s is less than or = %s"};
const TMessageEntry QMLineFeed{"_QMLineFeed", u"<line-feed>"};
const TMessageEntry QMLinkList{"_QMLinkList", u"Link List"};
const TMessageEntry QMLoadCaption{"_QMLoadCaption", u"Load"};
// Takes one %s: "corpus.txt" gives "loading corpus.txt".
const TMessageEntry QMLoadingX{"_QMLoadingX", u"loading %s"};
const TMessageEntry QMLogLikelihood{"_QMLogLikelihood", u"Log likelihood"};
const TMessageEntry QMLogRatio{"_QMLogRatio", u"Log ratio"};
const TMessageEntry QMMainFiles{"_QMMainFiles", u"%s main files"};
const TMessageEntry QMMainSortWordColour{"_QMMainSortWordColour", u"main sort word"};
const TMessageEntry QMMark{"_QMMark", u"Mark"};
const TMessageEntry QMMarkedHead{"_QMMarkedHead", u"mark (head)"};
const TMessageEntry QMMarkedMember{"_QMMarkedMember", u"mark (member)"};
const TMessageEntry QMMarkupList{"_QMMarkupList", u"Markup List"};
const TMessageEntry QMMatch{"_QMMatch", u"Match"};
const TMessageEntry QMMatched{"_QMMatched", u"matched"};
const TMessageEntry QMMatchXQ{"_QMMatchXQ", u"Match %s?"};
const TMessageEntry QMMax{"_QMMax", u"Max"};
const TMessageEntry QMMean{"_QMMean", u"Mean"};
const TMessageEntry QMMegabyte{"_QMMegabyte", u"Mb"};
// Takes two %s: "a" and "b" give "merge a with b".
const TMessageEntry QMMergeXwithY{"_QMMergeXwithY", u"merge %s with %s"};
// The key "_QMMI" holds the text "MI3". In kEntries it comes before "_QMMainFiles", since 'I' is
// below 'a'.
const TMessageEntry QMMI{"_QMMI", u"MI3"};
const TMessageEntry QMMillennia{"_QMMillennia", u"millennia"};
const TMessageEntry QMMin{"_QMMin", u"Min"};
const TMessageEntry QMMonthly{"_QMMonthly", u"monthly"};
const TMessageEntry QMMonths{"_QMMonths", u"months"};
const TMessageEntry QMMostFreqCollocColour{"_QMMostFreqCollocColour", u"most frequent collocate"};
const TMessageEntry QMMutualInformation{"_QMMutualInformation", u"mutual information"};
// The capital 'N' is part of the key, so it is found only as written. "_QMMutualINformationList"
// sorts before "_QMMutualInformation" because 'N' is below 'n'.
const TMessageEntry QMMutualINformationList{"_QMMutualINformationList", u"Mutual Information List"};
const TMessageEntry QMN{"_QMN", u"N"};
const TMessageEntry QMNBytes{"_QMNBytes", u"%.0n bytes"};
const TMessageEntry QMNever{"_QMNever", u"never"};
const TMessageEntry QMNGBytes{"_QMNGBytes", u"%.0n Gb"};
const TMessageEntry QMNKBytes{"_QMNKBytes", u"%.0n Kb"};
const TMessageEntry QMNMBytes{"_QMNMBytes", u"%.0n Mb"};
const TMessageEntry QMNo{"_QMNo", u"No"};
const TMessageEntry QMNone{"_QMNone", u"none"};
const TMessageEntry QMNormalColour{"_QMNormalColour", u"normal text"};
const TMessageEntry QMNoSentencesFound{"_QMNoSentencesFound", u"no sentences found"};
const TMessageEntry QMNotes{"_QMNotes", u"Notes"};
const TMessageEntry QMNotMarked{"_QMNotMarked", u"(not marked)"};
// Wraps its %s in brackets: "x = 1" gives "NOT (x = 1)".
const TMessageEntry QMNotX{"_QMNotX", u"NOT (%s)"};
const TMessageEntry QMNoValidColumns{"_QMNoValidColumns", u"no valid columns"};
const TMessageEntry QMNTBytes{"_QMNTBytes", u"%.0n Tb"};
// Takes a %d and then a %s: 50 and "D:" give "Only 50Mb space left on D: -- Proceed?".
const TMessageEntry QMOnlyMbSpaceOnDriveDProceed{"_QMOnlyMbSpaceOnDriveDProceed",
                                                 u"Only %dMb space left on %s -- Proceed?"};
const TMessageEntry QMOpeningX{"_QMOpeningX", u"showing %s"};
const TMessageEntry QMOverlapCoefficient{"_QMOverlapCoefficient", u"Overlap coefficient"};
const TMessageEntry QMOverwriteXQ{"_QMOverwriteXQ", u"Overwrite %s?"};
const TMessageEntry QMOverwriteXWithBackupQ{"_QMOverwriteXWithBackupQ",
                                            u"Overwrite %s (with backup)?"};
const TMessageEntry QMP{"_QMP", u"<p>"};
const TMessageEntry QMP1{"_QMP1", u"</p>"};
const TMessageEntry QMPageTabNumber{"_QMPageTabNumber", u"Going to tab number %d"};
const TMessageEntry QMParagraphEndMarkedBy{"_QMParagraphEndMarkedBy", u"paragraph end marked: %s"};
const TMessageEntry QMParagraphNumber{"_QMParagraphNumber", u"Paragraph number"};
const TMessageEntry QMParagraphPosition{"_QMParagraphPosition", u"Paragraph position"};
const TMessageEntry QMParagraphStartMarkedBy{"_QMParagraphStartMarkedBy",
                                             u"paragraph start marked: %s"};
const TMessageEntry QMPatterns{"_QMPatterns", u"patterns"};
const TMessageEntry QMPixels{"_QMPixels", u"pixels"};
const TMessageEntry QMPleaseSpecifyFrequencyOf{"_QMPleaseSpecifyFrequencyOf",
                                               u"Please specify the frequency of %s"};
// "_QMPLotData" and "_QMPLotMargins" sort before "_QMPageTabNumber" because 'L' is below 'a'.
// "_QMPlotMarks" sorts after the "_QMPle" key, since 'e' is below 'o'.
const TMessageEntry QMPLotData{"_QMPLotData", u"plot data -- double-click for detail"};
const TMessageEntry QMPLotMargins{"_QMPLotMargins", u"plot margins"};
const TMessageEntry QMPlotMarks{"_QMPlotMarks", u"plot marks"};
const TMessageEntry QMPlots{"_QMPlots", u"plots"};
const TMessageEntry QMPortrait{"_QMPortrait", u"portrait"};
const TMessageEntry QMProcedureEquals{"_QMProcedureEquals", u"procedure: %s"};
const TMessageEntry QMQuillmark{"_QMQuillmark", u"Quillmark"};
const TMessageEntry QMQuillmarkTools{"_QMQuillmarkTools", u"Quillmark Tools"};
const TMessageEntry QMR{"_QMR", u"R"};
const TMessageEntry QMR1{"_QMR1", u"R1"};
const TMessageEntry QMR2{"_QMR2", u"R2"};
const TMessageEntry QMR3{"_QMR3", u"R3"};
const TMessageEntry QMR4{"_QMR4", u"R4"};
const TMessageEntry QMR5{"_QMR5", u"R5"};
const TMessageEntry QMRankOrders{"_QMRankOrders", u"rank orders"};
// Appends one %s to "Re". With the text of QMdo it gives "Redo", just as QMUndo gives "Undo".
const TMessageEntry QMRedo{"_QMRedo", u"Re%s"};
const TMessageEntry QMReferenceCorpus{"_QMReferenceCorpus", u"reference corpus"};
const TMessageEntry QMRestoreDefaultColoursFor{"_QMRestoreDefaultColoursFor",
                                               u"restore default colours for %s"};
const TMessageEntry QMRight{"_QMRight", u"Right"};
const TMessageEntry QMRulermarks{"_QMRulermarks", u"ruler marks"};
const TMessageEntry QMS{"_QMS", u"<s>"};
const TMessageEntry QMS1{"_QMS1", u"</s>"};
const TMessageEntry QMSameColoursChosen{"_QMSameColoursChosen",
                                        u"Same colours chosen for %s and %s"};
const TMessageEntry QMSaveAsExcel{"_QMSaveAsExcel", u"Save as Excel spreadsheet"};
const TMessageEntry QMSaveAsOther{"_QMSaveAsOther", u"Save as %s file"};
const TMessageEntry QMSaveAsPlainText{"_QMSaveAsPlainText", u"Save as Plain Text"};
// "_QMSaveasRTF" sorts after "_QMSaveAsXML" in kEntries, since the lowercase 'a' is above every
// uppercase letter.
const TMessageEntry QMSaveasRTF{"_QMSaveasRTF", u"Save as .RTF document"};
const TMessageEntry QMSaveAsXML{"_QMSaveAsXML", u"Save as XML"};
const TMessageEntry QMSaving{"_QMSaving", u"saving"};
const TMessageEntry QMSd{"_QMSd", u"Sd."};
const TMessageEntry QMSearchWordColour{"_QMSearchWordColour", u"search word"};
const TMessageEntry QMSecondSortWordColour{"_QMSecondSortWordColour", u"2nd sort word"};
const TMessageEntry QMSectionEndMarkedBy{"_QMSectionEndMarkedBy", u"section end marked: %s"};
const TMessageEntry QMSectionList{"_QMSectionList", u"Section List"};
// Takes a %d alone: 2 gives "section 2".
const TMessageEntry QMSectionN{"_QMSectionN", u"section %d"};
const TMessageEntry QMSectionNumber{"_QMSectionNumber", u"Section number"};
const TMessageEntry QMSectionPosition{"_QMSectionPosition", u"Section position"};
const TMessageEntry QMSectionStartMarkedBy{"_QMSectionStartMarkedBy", u"section start marked: %s"};
// Takes two %d, the first before the slash: 3 and 10 give "3/10".
const TMessageEntry QMSegmentN{"_QMSegmentN", u"%d/%d"};
const TMessageEntry QMSelect{"_QMSelect", u"Select"};
const TMessageEntry QMSelectedText{"_QMSelectedText", u"selected text"};
const TMessageEntry QMSelectFolder{"_QMSelectFolder", u"Select Folder"};
const TMessageEntry QMSentenceEndMarkedBy{"_QMSentenceEndMarkedBy", u"sentence end marked: %s"};
const TMessageEntry QMSentenceMarkersNotFound{
    "_QMSentenceMarkersNotFound", u"sentence statistics wrong because markers %s and %s not found"};
const TMessageEntry QMSentenceNumber{"_QMSentenceNumber", u"Sentence number"};
const TMessageEntry QMSentencePosition{"_QMSentencePosition", u"Sentence position"};
const TMessageEntry QMSentenceStartMarkedBy{"_QMSentenceStartMarkedBy",
                                            u"sentence start marked: %s"};
const TMessageEntry QMSet{"_QMSet", u"Set"};
const TMessageEntry QMSetNumber{"_QMSetNumber", u"Set %d"};
// These three neighbours show how byte order falls: "_QMSetOrder", then
// "_QMSettingUpColoursAndMenu", then "_QMSettings", since 'O' is below 't' and 'U' is below 's'.
const TMessageEntry QMSetOrder{"_QMSetOrder", u"Set order"};
const TMessageEntry QMSettings{"_QMSettings", u"Settings"};
const TMessageEntry QMSettingUpColoursAndMenu{"_QMSettingUpColoursAndMenu",
                                              u"Setting up colours and menu"};
const TMessageEntry QMShow{"_QMShow", u"Show"};
const TMessageEntry QMSort{"_QMSort", u"Sort"};
const TMessageEntry QMSortTriangle{"_QMSortTriangle", u"sort triangle"};
const TMessageEntry QMSourceText{"_QMSourceText", u"source text"};
const TMessageEntry QMSpace{"_QMSpace", u"space"};
// The leading space is part of the text, so it can follow a number directly: "12" and this give
// "12 files". QMXFiles below ends with a space instead.
const TMessageEntry QMSpaceFiles{"_QMSpaceFiles", u" files"};
const TMessageEntry QMSpare{"_QMSpare", u"spare"};
const TMessageEntry QMSpecificMutualInfo{"_QMSpecificMutualInfo", u"Specific Mutual Information"};
const TMessageEntry QMStartingATool{"_QMStartingATool", u"Quillmark asking %s to start up"};
const TMessageEntry QMStartsWith{"_QMStartsWith", u"%s starts with %s"};
const TMessageEntry QMStatistics{"_QMStatistics", u"statistics"};
const TMessageEntry QMStatisticsList{"_QMStatisticsList", u"Statistics List"};
const TMessageEntry QMStatsFieldsWanted{"_QMStatsFieldsWanted", u"statistics fields wanted"};
const TMessageEntry QMStudyWordlist{"_QMStudyWordlist", u"study word list"};
const TMessageEntry QMSureQ{"_QMSureQ", u"Sure?"};
const TMessageEntry QMTab{"_QMTab", u"<Tab>"};
const TMessageEntry QMTagColour{"_QMTagColour", u"tags"};
const TMessageEntry QMTagDistance{"_QMTagDistance", u"Tag distance"};
const TMessageEntry QMTagOrder{"_QMTagOrder", u"Tag order"};
const TMessageEntry QMTerabyte{"_QMTerabyte", u"Terabytes"};
const TMessageEntry QMTestWhetherTip{
    "_QMTestWhetherTip",
    u"Choose data column(s), search condition(s); press Add a Search; press Find"};
const TMessageEntry QMTextFileStatisticsNeededForX{"_QMTextFileStatisticsNeededForX",
                                                   u"text file statistics needed for %s"};
const TMessageEntry QMTextList{"_QMTextList", u"Text List"};
const TMessageEntry QMThan{"_QMThan", u"than"};
const TMessageEntry QMThirdSortWordColour{"_QMThirdSortWordColour", u"3rd sort word"};
const TMessageEntry QMTimeLineData{"_QMTimeLineData", u"time-line data"};
const TMessageEntry QMTimelineGraphBlob1{"_QMTimelineGraphBlob1", u"timeline hits blob"};
const TMessageEntry QMTimelineGraphBlob2{"_QMTimelineGraphBlob2", u"timeline quantity blob"};
const TMessageEntry QMTimelineGraphColour1{"_QMTimelineGraphColour1", u"timeline hits line"};
const TMessageEntry QMTimelineGraphColour2{"_QMTimelineGraphColour2", u"timeline quantity line"};
const TMessageEntry QMTimelineHorizDivider{"_QMTimelineHorizDivider", u"timeline horiz divider"};
const TMessageEntry QMTimeLineList{"_QMTimeLineList", u"Timeline List"};
const TMessageEntry QMTimelineQuantityFill{"_QMTimelineQuantityFill", u"timeline quantity fill"};
const TMessageEntry QMTimelines{"_QMTimelines", u"time-lines"};
const TMessageEntry QMTimelineYearDivider{"_QMTimelineYearDivider", u"timeline year divider"};
const TMessageEntry QMTotal{"_QMTotal", u"Total"};
// Takes one %d straight after the equals sign: 42 gives "total=42".
const TMessageEntry QMTotalN{"_QMTotalN", u"total=%d"};
const TMessageEntry QMTrue{"_QMTrue", u"true"};
// "_QMTScore" comes before "_QMTab" in kEntries because 'S' is below 'a'.
const TMessageEntry QMTScore{"_QMTScore", u"T Score"};
const TMessageEntry QMTypeIn{"_QMTypeIn", u"Type-in"};
const TMessageEntry QMUndefinedTimeLineBasis{"_QMUndefinedTimeLineBasis",
                                             u"time line basis is undefined"};
// Takes its %s as QMRedo does: "Un" plus "do" gives "Undo".
const TMessageEntry QMUndo{"_QMUndo", u"Un%s"};
const TMessageEntry QMUnknown{"_QMUnknown", u"unknown"};
const TMessageEntry QMUnloading{"_QMUnloading", u"unloading"};
// Takes one %s at the start of the sentence, before "not found".
const TMessageEntry QMUserReadWriteFolderIsWrong{"_QMUserReadWriteFolderIsWrong",
                                                 u"%s not found or its folder must allow writing"};
const TMessageEntry QMValue{"_QMValue", u"value"};
const TMessageEntry QMViewerList{"_QMViewerList", u"Viewer List"};
const TMessageEntry QMViewTextKeyWordsColour{"_QMViewTextKeyWordsColour",
                                             u"viewing texts keywords"};
const TMessageEntry QMViewTextsColour{"_QMViewTextsColour", u"viewing texts"};
const TMessageEntry QMWeekly{"_QMWeekly", u"weekly"};
const TMessageEntry QMWeeks{"_QMWeeks", u"weeks"};
const TMessageEntry QMWhatsThis{"_QMWhatsThis", u"What's this?"};
const TMessageEntry QMWholeConcLine{"_QMWholeConcLine", u"Whole concordance line"};
const TMessageEntry QMWontFitColour{"_QMWontFitColour", u"data won't fit column"};
const TMessageEntry QMWordcloud_boxcolour{"_QMWordcloud_boxcolour", u"word-cloud shape line"};
// The lowercase 'w' of this key puts it last in kEntries. Its Wordcloud neighbours, which start
// with an uppercase 'W', sit among the other W keys.
const TMessageEntry QMwordcloud_windowcolour{"_QMwordcloud_windowcolour", u"word-cloud window"};
const TMessageEntry QMWordcloud_wordcolour{"_QMWordcloud_wordcolour", u"word-cloud word"};
const TMessageEntry QMWordDocument{"_QMWordDocument", u"Word document"};
const TMessageEntry QMWordList{"_QMWordList", u"Word list"};
const TMessageEntry QMWordListIndexList{"_QMWordListIndexList", u"Wordlist Index List"};
const TMessageEntry QMWordlists{"_QMWordlists", u"wordlists"};
const TMessageEntry QMWordNumber{"_QMWordNumber", u"Word number"};
// Takes two %s, with the one before "is" first: "x" and "y" give "x is above y". QMXBelowY takes
// the same order.
const TMessageEntry QMXAboveY{"_QMXAboveY", u"%s is above %s"};
const TMessageEntry QMXBelowY{"_QMXBelowY", u"%s is below %s"};
const TMessageEntry QMXColumn{"_QMXColumn", u"%s column"};
const TMessageEntry QMXColumnText{"_QMXColumnText", u"%s column text"};
const TMessageEntry QMXColumnValue{"_QMXColumnValue", u"%s column value"};
const TMessageEntry QMXFiles{"_QMXFiles", u"%s files "};
const TMessageEntry QMXLength{"_QMXLength", u"length of %s"};
const TMessageEntry QMXMLData{"_QMXMLData", u"XML Data"};
const TMessageEntry QMXMLRow{"_QMXMLRow", u"XML Row"};
// Takes a %s and then a %d: "list" and 2 give "list (2 copies)".
const TMessageEntry QMXNCopies{"_QMXNCopies", u"%s (%d copies)"};
// Takes %d then %s, the reverse of QMXNCopies: 4 and "Freq." give "col 4 (Freq.) value". In
// kEntries this key follows "_QMXToolsOpen", since 's' is above 'T'.
const TMessageEntry QMXsColumnNsValue{"_QMXsColumnNsValue", u"col %d (%s) value"};
const TMessageEntry QMXsColumnsValue{"_QMXsColumnsValue", u"value of column %s"};
const TMessageEntry QMXToolMainControllerSettings{"_QMXToolMainControllerSettings",
                                                  u"%s Main Controller Settings"};
const TMessageEntry QMXToolsOpen{"_QMXToolsOpen", u"%s still open"};
const TMessageEntry QMYears{"_QMYears", u"years"};
const TMessageEntry QMYes{"_QMYes", u"Yes"};
const TMessageEntry QMYoureChoosingForXTool{"_QMYoureChoosingForXTool", u"You're choosing for %s"};
const TMessageEntry QMZap{"_QMZap", u"Zap"};
const TMessageEntry QMZapX{"_QMZapX", u"zap %s"};
// "_QMZScore" comes before "_QMZap" in kEntries, 'S' being below 'a'.
const TMessageEntry QMZScore{"_QMZScore", u"Z Score"};

namespace {

// Ordered by name (byte order), for binary search.
const TMessageEntry* const kEntries[] = {
    &QMAIsBetweenXandY,
    &QMActiveColumnNumberAndHeading,
    &QMAdd,
    &QMAddXQ,
    &QMAlignerList,
    &QMAssociateList,
    &QMAssociatesAsWordList,
    &QMBIC_Score,
    &QMBackground,
    &QMBasicStatistics,
    &QMBreakdown,
    &QMByte,
    &QMBytePosition,
    &QMCannotOpenClipboard,
    &QMCarriageReturn,
    &QMCentimetres,
    &QMCentre,
    &QMCenturies,
    &QMChangeQ,
    &QMChargramList,
    &QMChargrams,
    &QMCheckForUpdates,
    &QMChiSquare,
    &QMChoose,
    &QMClearCaption,
    &QMClose,
    &QMCloseQuillmark,
    &QMClosedATool,
    &QMClosing,
    &QMClosingATool,
    &QMClumpList,
    &QMClumps,
    &QMClumpsAsWordList,
    &QMClusters,
    &QMCollocate,
    &QMCollocateAssociations,
    &QMCollocateList,
    &QMCollocates,
    &QMColourCategories,
    &QMColourCategoriesTip,
    &QMComesAfter,
    &QMComesBefore,
    &QMComesWithOrAfter,
    &QMComesWithOrBefore,
    &QMCompute,
    &QMConcgramList,
    &QMConcordanceClusterList,
    &QMConcordanceList,
    &QMConcordancePatternList,
    &QMConcordancePlotList,
    &QMConcordances,
    &QMConfirmation,
    &QMContextWord,
    &QMContextWordColour,
    &QMContextWordOccurrences,
    &QMContextWords,
    &QMContextualFrequency,
    &QMCustom,
    &QMData,
    &QMDate,
    &QMDays,
    &QMDecades,
    &QMDelete,
    &QMDeleteAllXFilesInY,
    &QMDeleteEntriesIfX,
    &QMDeleteIf,
    &QMDeleteThe1XFileInY,
    &QMDeleteXQ,
    &QMDeletedColour,
    &QMDetailedConsistency,
    &QMDetailedConsistencyList,
    &QMDetailedConsistencyRelationsList,
    &QMDice,
    &QMDiceCoefficient,
    &QMDifferentTextsCanBeChosenForTools,
    &QMDiv,
    &QMDiv1,
    &QMEdit,
    &QMEditXQ,
    &QMEndsWith,
    &QMEnter,
    &QMEquals,
    &QMEtc,
    &QMEveryTimeQMStarts,
    &QMExcelSpreadSheet,
    &QMFalse,
    &QMFileAlreadyExists,
    &QMFilePercent,
    &QMFileReadError,
    &QMFilename,
    &QMFilenameList,
    &QMFilesX,
    &QMFloatGBytes,
    &QMFloatKBytes,
    &QMFloatMBytes,
    &QMFloatTBytes,
    &QMForegroundText,
    &QMFoundAnywhereIn,
    &QMFoundIn,
    &QMFoundWithinNWordsLeftOf,
    &QMFoundWithinNWordsOf,
    &QMFoundWithinNWordsRightOf,
    &QMGigabyte,
    &QMGreaterOrEquals,
    &QMH,
    &QMH1,
    &QMHead,
    &QMHead1,
    &QMHeadingEndMarkedBy,
    &QMHeadingNumber,
    &QMHeadingPosition,
    &QMHeadingStartMarkedBy,
    &QMHelp,
    &QMHelpFileIs,
    &QMHighlightedCollocate,
    &QMHours,
    &QMIgnore,
    &QMInches,
    &QMIncludeHeadersAndHeadings,
    &QMIncludeHeadings,
    &QMIsAJoinedHead,
    &QMIsAJoinedMember,
    &QMIsAMarkedEntry,
    &QMIsAMatchedEntry,
    &QMJoin,
    &QMJoinAll,
    &QMJoinXQ,
    &QMJoined,
    &QMKeyWordDatabase,
    &QMKeyWordDatabaseAsWordlist,
    &QMKeyWordList,
    &QMKeyWordsAsWordlist,
    &QMKeyWordsClusterList,
    &QMKeyWordsPlotList,
    &QMKeywordLinks,
    &QMKeywords,
    &QMKilobyte,
    &QML,
    &QML1,
    &QML2,
    &QML3,
    &QML4,
    &QML5,
    &QMLandscape,
    &QMLanguage,
    &QMLeft,
    &QMLessOrEquals,
    &QMLineFeed,
    &QMLinkList,
    &QMLoadCaption,
    &QMLoadingX,
    &QMLogLikelihood,
    &QMLogRatio,
    &QMMI,
    &QMMainFiles,
    &QMMainSortWordColour,
    &QMMark,
    &QMMarkedHead,
    &QMMarkedMember,
    &QMMarkupList,
    &QMMatch,
    &QMMatchXQ,
    &QMMatched,
    &QMMax,
    &QMMean,
    &QMMegabyte,
    &QMMergeXwithY,
    &QMMillennia,
    &QMMin,
    &QMMonthly,
    &QMMonths,
    &QMMostFreqCollocColour,
    &QMMutualINformationList,
    &QMMutualInformation,
    &QMN,
    &QMNBytes,
    &QMNGBytes,
    &QMNKBytes,
    &QMNMBytes,
    &QMNTBytes,
    &QMNever,
    &QMNo,
    &QMNoSentencesFound,
    &QMNoValidColumns,
    &QMNone,
    &QMNormalColour,
    &QMNotMarked,
    &QMNotX,
    &QMNotes,
    &QMOnlyMbSpaceOnDriveDProceed,
    &QMOpeningX,
    &QMOverlapCoefficient,
    &QMOverwriteXQ,
    &QMOverwriteXWithBackupQ,
    &QMP,
    &QMP1,
    &QMPLotData,
    &QMPLotMargins,
    &QMPageTabNumber,
    &QMParagraphEndMarkedBy,
    &QMParagraphNumber,
    &QMParagraphPosition,
    &QMParagraphStartMarkedBy,
    &QMPatterns,
    &QMPixels,
    &QMPleaseSpecifyFrequencyOf,
    &QMPlotMarks,
    &QMPlots,
    &QMPortrait,
    &QMProcedureEquals,
    &QMQuillmark,
    &QMQuillmarkTools,
    &QMR,
    &QMR1,
    &QMR2,
    &QMR3,
    &QMR4,
    &QMR5,
    &QMRankOrders,
    &QMRedo,
    &QMReferenceCorpus,
    &QMRestoreDefaultColoursFor,
    &QMRight,
    &QMRulermarks,
    &QMS,
    &QMS1,
    &QMSameColoursChosen,
    &QMSaveAsExcel,
    &QMSaveAsOther,
    &QMSaveAsPlainText,
    &QMSaveAsXML,
    &QMSaveasRTF,
    &QMSaving,
    &QMSd,
    &QMSearchWordColour,
    &QMSecondSortWordColour,
    &QMSectionEndMarkedBy,
    &QMSectionList,
    &QMSectionN,
    &QMSectionNumber,
    &QMSectionPosition,
    &QMSectionStartMarkedBy,
    &QMSegmentN,
    &QMSelect,
    &QMSelectFolder,
    &QMSelectedText,
    &QMSentenceEndMarkedBy,
    &QMSentenceMarkersNotFound,
    &QMSentenceNumber,
    &QMSentencePosition,
    &QMSentenceStartMarkedBy,
    &QMSet,
    &QMSetNumber,
    &QMSetOrder,
    &QMSettingUpColoursAndMenu,
    &QMSettings,
    &QMShow,
    &QMSort,
    &QMSortTriangle,
    &QMSourceText,
    &QMSpace,
    &QMSpaceFiles,
    &QMSpare,
    &QMSpecificMutualInfo,
    &QMStartingATool,
    &QMStartsWith,
    &QMStatistics,
    &QMStatisticsList,
    &QMStatsFieldsWanted,
    &QMStudyWordlist,
    &QMSureQ,
    &QMTScore,
    &QMTab,
    &QMTagColour,
    &QMTagDistance,
    &QMTagOrder,
    &QMTerabyte,
    &QMTestWhetherTip,
    &QMTextFileStatisticsNeededForX,
    &QMTextList,
    &QMThan,
    &QMThirdSortWordColour,
    &QMTimeLineData,
    &QMTimeLineList,
    &QMTimelineGraphBlob1,
    &QMTimelineGraphBlob2,
    &QMTimelineGraphColour1,
    &QMTimelineGraphColour2,
    &QMTimelineHorizDivider,
    &QMTimelineQuantityFill,
    &QMTimelineYearDivider,
    &QMTimelines,
    &QMTotal,
    &QMTotalN,
    &QMTrue,
    &QMTypeIn,
    &QMUndefinedTimeLineBasis,
    &QMUndo,
    &QMUnknown,
    &QMUnloading,
    &QMUserReadWriteFolderIsWrong,
    &QMValue,
    &QMViewTextKeyWordsColour,
    &QMViewTextsColour,
    &QMViewerList,
    &QMWeekly,
    &QMWeeks,
    &QMWhatsThis,
    &QMWholeConcLine,
    &QMWontFitColour,
    &QMWordDocument,
    &QMWordList,
    &QMWordListIndexList,
    &QMWordNumber,
    &QMWordcloud_boxcolour,
    &QMWordcloud_wordcolour,
    &QMWordlists,
    &QMXAboveY,
    &QMXBelowY,
    &QMXColumn,
    &QMXColumnText,
    &QMXColumnValue,
    &QMXFiles,
    &QMXLength,
    &QMXMLData,
    &QMXMLRow,
    &QMXNCopies,
    &QMXToolMainControllerSettings,
    &QMXToolsOpen,
    &QMXsColumnNsValue,
    &QMXsColumnsValue,
    &QMYears,
    &QMYes,
    &QMYoureChoosingForXTool,
    &QMZScore,
    &QMZap,
    &QMZapX,
    &QM_TMSStyleBlue,
    &QM_TMSStyleBlueAndGrey,
    &QM_TMSStyleBlueAndYellow,
    &QM_TMSStyleDarkGreyAndYellow,
    &QM_TMSStyleGrey,
    &QM_TMSStyleGreyAndGreen,
    &QM_TMSStyleLightBlue,
    &QM_TMSStyleLightGreyAndYellow,
    &QM_TMSStyleMidGreyAndYellow,
    &QM_TMSStyleOlive,
    &QM_TMSStylePink,
    &QM_TMSStyleSilverAndYellow,
    &QM_TMSStyleVeryLightBlue,
    &QMdo,
    &QMwordcloud_windowcolour,
};

} // namespace

// Returns a view of the static table, valid for the whole run and in the byte order of keys that
// Find needs. Through it, callers can read the table but cannot change it.
std::span<const TMessageEntry* const> Entries() {
    return kEntries;
}

// Searches kEntries alone. Byte order puts uppercase letters before lowercase, with '_' between
// them, so "_QMAIsBetweenXandY" comes before "_QMActiveColumnNumberAndHeading" ('I' is 0x49, 'c'
// is 0x63). An entry added anywhere but its byte-order place may be missed by the search.
const TMessageEntry* Find(std::string_view name) {
    return detail::FindInSorted(kEntries, name);
}

// Set during dynamic initialization by a single call to platform::UsersPrivateTempFolder, and
// otherwise an ordinary mutable string. C++ leaves the order of such initialization across files
// unspecified, so another file's static initializers cannot count on it having been set.
std::u16string my_temp_path = platform::UsersPrivateTempFolder();

} // namespace GeneralRuntime1Const
} // namespace qm7
