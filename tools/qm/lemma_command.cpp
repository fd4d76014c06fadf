// qm lemma: look words up in a lemma, match, stop or relation list file
// through the lemmatiser's exported interface.
#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "QM7Lemmatiser.h"
#include "platform/codepage.h"
#include "platform/text.h"
#include "tools/qm/progress.h"
#include "tools/qm/qm.h"

namespace qm7::tool {

namespace {

// One list is loaded per run, always into this slot.
constexpr uint8_t kSlot = 0;
constexpr uint32_t kLocale = 0x0409;
constexpr int16_t kTrue = -1;
// The library's text results hold at most this many UTF-16 units.
constexpr size_t kMaxResultUnits = 255;

const char* const kHelp =
    "Loads LISTFILE and prints one line per WORD: WORD, a tab, and its headword\n"
    "as the list writes it (the word itself when it is no variant). Words are\n"
    "looked up without regard to case. Without WORDs, reads words one per line\n"
    "from standard input. In a match, stop or relation list, the second column\n"
    "says yes or no.\n\n"
    "LISTFILE is UTF-16 with a byte-order mark, UTF-8 (with or without its\n"
    "signature), or 8-bit text in the code page. In a lemma list a line reads\n"
    "HEADWORD -> VARIANT, VARIANT, ...; a line of bare variants adds to the\n"
    "headword before it, and a line starting with ; is a comment. Lines that\n"
    "give no valid pair are skipped, and named in a warning.\n\n"
    "Options:\n"
    "  --kind KIND          lemma (default), match, stop or relation\n"
    "  --case               look words up exactly as they are written\n"
    "  --codepage N         the code page of 8-bit lists (default 1252)\n"
    "  --headwords          print the headwords of a lemma list\n"
    "  --variants HEADWORD  print the variants of a headword, one per line\n"
    "  --show N             print the first N display lines of the list\n";

// list is the first positional argument and words are the rest; ParseOptions allows at most one of
// headwords, variants and show, and none of them together with words.
struct TOptions {
    uint8_t kind = QM7_KIND_LEMMA;
    uint32_t code_page = 1252;
    bool exact_case = false;
    bool headwords = false;
    std::optional<std::string> variants;
    std::optional<int64_t> show;
    std::filesystem::path list;
    std::vector<std::string> words;
};

// The position of a name is the kind number returned, so the order must match the library's kinds,
// as kKindNames in LoadList also assumes.
uint8_t KindOf(const std::string& name) {
    static const char* const kNames[] = {"lemma", "match", "stop", "relation"};
    for (uint8_t kind = 0; kind < 4; ++kind)
        if (name == kNames[kind])
            return kind;
    throw TUsageError("The option --kind takes lemma, match, stop or relation, not \"" + name +
                      "\".");
}

TOptions ParseOptions(TArgs& args) {
    TOptions options;
    if (const auto kind = args.Option("kind"))
        options.kind = KindOf(*kind);
    options.exact_case = args.Flag("case");
    if (const auto code_page = args.IntOption("codepage", 0, 65535))
        options.code_page = uint32_t(*code_page);
    // The code page is set in the library now, before any list is loaded, and an unsupported one
    // fails here.
    if (QM7Lemmatiser_SetSystemCodePage(options.code_page) != kTrue)
        throw TUsageError("The code page " + std::to_string(options.code_page) +
                          " is not supported.");
    options.headwords = args.Flag("headwords");
    options.variants = args.Option("variants");
    options.show = args.IntOption("show", 1, 1'000'000);
    std::vector<std::string> rest = args.Positionals();
    if (rest.empty())
        throw TUsageError("qm lemma needs a list file; see qm help lemma.");
    options.list = rest.front();
    options.words.assign(rest.begin() + 1, rest.end());
    // Counts the listing modes: two of them, or one together with words, is a usage error, for
    // example --show 5 followed by a word.
    const int modes =
        int(options.headwords) + int(options.variants.has_value()) + int(options.show.has_value());
    if (modes > 1 || (modes == 1 && !options.words.empty()))
        throw TUsageError("Give words, --headwords, --variants or --show, one of them.");
    // --show works with every kind; headwords and variants exist only in lemma lists.
    if ((options.headwords || options.variants) && options.kind != QM7_KIND_LEMMA)
        throw TUsageError("--headwords and --variants need a lemma list.");
    return options;
}

// Progress of the load: the first announcement is an estimate of the lines.
struct TLoadProgress {
    // kind lets OnProgress cancel the list being loaded.
    int announcements = 0;
    uint8_t kind = 0;
};

void OnAnnounce(void* object, int32_t n, const char16_t* mess) {
    auto* progress = static_cast<TLoadProgress*>(object);
    // Only the first announcement starts the bar; later ones are ignored.
    if (progress->announcements++ == 0)
        Progress().Begin("Loading " + ToUtf8(mess), n);
}

void OnProgress(void* object, int32_t n) {
    // A stop request asks the library to cancel the load; Run then sees StopRequested and exits as
    // interrupted.
    if (StopRequested())
        CancelOne(kSlot, static_cast<TLoadProgress*>(object)->kind);
    Progress().Set(n);
}

// Words are looked up without regard to case unless --case: the list is
// loaded upper-cased but for its headwords, and the words are upper-cased.
// Listing headwords, variants or display lines shows the list as written.
bool IgnoresCase(const TOptions& options) {
    return !options.exact_case && !options.headwords && !options.variants && !options.show;
}

std::string WhyNotLoaded(int32_t problem) {
    // Maps the library's load problem code to a reason; any other code gets a general reason.
    switch (problem) {
    case QM7_LOAD_MISSING:
        return "there is no such file";
    case QM7_LOAD_FOLDER:
        return "it is a folder";
    case QM7_LOAD_NOT_REGULAR:
        return "it is not a regular file";
    case QM7_LOAD_UNREADABLE:
        return "it cannot be read";
    case QM7_LOAD_NO_ENTRY:
        return "it holds no valid entry";
    default:
        return "the lemmatiser failed";
    }
}

// Names the lines of the list that gave no valid entry: the first ten, then
// how many more.
void WarnOfUnusedLines(const TOptions& options) {
    constexpr int32_t kNamed = 10;
    std::array<int32_t, kNamed> numbers{};
    // The library writes up to kNamed line numbers and returns how many lines were skipped in all.
    const int32_t count = QM7Lemmatiser_UnusedLines(kSlot, options.kind, numbers.data(), kNamed);
    if (count <= 0)
        return;
    std::string lines;
    const int32_t named = std::min(count, kNamed);
    for (int32_t i = 0; i < named; ++i) {
        if (i > 0)
            lines += i + 1 == named && count <= kNamed ? " and " : ", ";
        lines += std::to_string(numbers[size_t(i)]);
    }
    if (count == 1)
        lines = "line " + lines;
    else if (count <= kNamed)
        lines = "lines " + lines;
    else
        lines = std::to_string(count) + " lines (" + lines + " and " +
                std::to_string(count - kNamed) + " more)";
    const char* what =
        options.kind == QM7_KIND_LEMMA ? "no valid headword -> variant pair" : "no valid entry";
    std::fprintf(stderr, "qm: %s: skipped %s: %s.\n", Display(options.list).c_str(), lines.c_str(),
                 what);
}

void LoadList(const TOptions& options) {
    static const char* const kKindNames[] = {"a lemma list", "a match list", "a stop list",
                                             "a relation list"};
    // announce and show point at this local progress, which is valid only for the load call below.
    TLoadProgress progress{0, options.kind};
    const std::u16string path = options.list.u16string();
    const TAnnounceNumberAndMessageProc announce{&OnAnnounce, &progress};
    const TShowSomeProgressProc show{&OnProgress, &progress};
    // The caseless loader is used only when lookups ignore case; otherwise the list is loaded as
    // written.
    const int16_t loaded =
        IgnoresCase(options)
            ? QM7Lemmatiser_LoadedOneCaseless(kSlot, path.c_str(), options.kind, announce, show,
                                              kLocale, 0)
            : LoadedOne(kSlot, path.c_str(), options.kind, announce, show, kLocale, 1, 0);
    // The bar ends before warnings and errors go to stderr. The unused lines are reported even
    // when the load failed, for example for a list whose every line was skipped.
    Progress().End();
    WarnOfUnusedLines(options);
    if (loaded != kTrue)
        throw TInputError("Cannot load " + Display(options.list) + " as " +
                          kKindNames[options.kind] + ": " +
                          WhyNotLoaded(QM7Lemmatiser_LoadProblem(kSlot, options.kind)) + ".");
}

// The second column for a word: its headword, or yes/no for other lists.
std::string LookUp(const TOptions& options, bool unicode_list, const std::string& word) {
    const bool lemma = options.kind == QM7_KIND_LEMMA;
    std::u16string key = FromUtf8(word);
    // Upper-cased only when the list was loaded caselessly, so with --case the word is compared as
    // typed.
    if (IgnoresCase(options))
        key = platform::UpperCase(key, kLocale);
    // bytes must outlive word_in_list, which points into it for an 8-bit list.
    std::string bytes;
    const void* word_in_list = key.c_str();
    if (!unicode_list) {
        bool all_mapped = true;
        bytes = platform::UnicodeToAnsi(key, options.code_page, all_mapped);
        if (!all_mapped) // a word the code page cannot hold is in no 8-bit list
            return lemma ? word : "no";
        word_in_list = bytes.c_str();
    }
    if (!lemma)
        return FoundInTheList(kSlot, word_in_list, unicode_list ? 1 : 0, options.kind) != nullptr
                   ? "yes"
                   : "no";
    // The library returns the pointer it was given when the word is no variant; the word is then
    // echoed as the user typed it, not upper-cased.
    const void* result = WordListerChangeWord(kSlot, word_in_list, 0, kTrue);
    return result == word_in_list ? word : ToUtf8(static_cast<const char16_t*>(result));
}

void PrintLookUps(const TOptions& options) {
    // Whether the list is in Unicode is asked once, and the answer decides how each word is
    // presented.
    const bool unicode_list = QM7Lemmatiser_InUnicode(kSlot, options.kind) == kTrue;
    const auto print = [&](const std::string& word) {
        std::printf("%s\t%s\n", word.c_str(), LookUp(options, unicode_list, word).c_str());
    };
    if (!options.words.empty()) {
        for (const std::string& word : options.words)
            print(word);
        return;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        // A trailing carriage return from CRLF input is dropped, and blank lines are skipped.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            print(line);
    }
}

void PrintHeadwords() {
    // Headwords are indexed from 0 to count - 1; an index with no headword is skipped.
    const int32_t count = LemmaHeadWordsCount(kSlot);
    for (int32_t n = 0; n < count; ++n)
        if (const char16_t* headword = LemmaHeadWords(kSlot, n))
            std::printf("%s\n", ToUtf8(headword).c_str());
}

int PrintVariants(const TOptions& options) {
    const std::u16string headword = FromUtf8(*options.variants);
    // The headword is passed as typed, since a --variants run loads the list with its case; the
    // separator puts one variant per line.
    const char16_t* variants = LemmaVariantsOf(kSlot, headword.c_str(), u"\n");
    const std::u16string text = variants != nullptr ? variants : u"";
    if (text.empty())
        throw TInputError("\"" + *options.variants + "\" has no variants in " +
                          Display(options.list) + ".");
    std::printf("%s\n", ToUtf8(text).c_str());
    // A result at the library's limit may have been cut, so a warning says so.
    if (text.size() >= kMaxResultUnits)
        std::fprintf(stderr, "qm: the variants are cut at %zu characters.\n", kMaxResultUnits);
    return kExitOk;
}

int PrintDisplayLines(const TOptions& options) {
    const int32_t wanted = int32_t(*options.show);
    // Walks the list up to index wanted - 1, then fetches the collected lines one by one until a
    // null comes or wanted lines are printed. After the lines, a count of 0 with some lines
    // printed is reported as an early stop; a walk that yields no lines at all is not reported.
    const int32_t count = TraversedOne(kSlot, wanted - 1, options.kind);
    int32_t printed = 0;
    for (; printed < wanted; ++printed) {
        const void* line = GetAString(printed, 1, 0);
        if (line == nullptr)
            break;
        std::printf("%s\n", ToUtf8(static_cast<const char16_t*>(line)).c_str());
    }
    // A walk the library had to stop returns 0 but keeps the lines it collected.
    if (count == 0 && printed > 0)
        throw TInputError("The walk of " + Display(options.list) +
                          " stopped early: lopsided data: stack overflow in Tree.");
    return kExitOk;
}

int Run(TArgs& args) {
    // Parses, loads, checks for a stop during the load, then runs exactly one mode, with lookups
    // as the default.
    const TOptions options = ParseOptions(args);
    LoadList(options);
    if (StopRequested()) {
        std::fprintf(stderr, "qm: stopped while loading the list.\n");
        return kExitInterrupted;
    }
    if (options.headwords) {
        PrintHeadwords();
        return kExitOk;
    }
    if (options.variants)
        return PrintVariants(options);
    if (options.show)
        return PrintDisplayLines(options);
    PrintLookUps(options);
    return kExitOk;
}

// Registered at static initialisation under the name lemma.
TRegisterCommand reg({"lemma", "LISTFILE [WORD ...]",
                      "look words up in a lemma, match, stop or relation list", kHelp, &Run});

} // namespace

} // namespace qm7::tool
