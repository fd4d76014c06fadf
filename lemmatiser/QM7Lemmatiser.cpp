// The flat exported interface of the lemmatiser. Every export catches every
// error and gives its "nothing" value instead; so does a call with a slot
// above 21 and a call made from inside the yield hook on a slot that is busy.
#include "QM7Lemmatiser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <type_traits>

#include "lemmatiser/myKpSmall.h"
#include "lemmatiser/myLemmaAndMatchLists.h"
#include "platform/settings.h"

namespace qm7::lemmatiser {
namespace {

constexpr size_t kMaxResult = kResultBufferUnits - 1;

// Slots run from 0 to kLemmatiserSlots - 1; every export that takes a slot checks it with this
// first, because ListOf and the slot arrays do no checking of their own.
bool IsSlot(uint8_t index) {
    return index < kLemmatiserSlots;
}
bool IsKind(uint8_t kind) {
    return kind < kLemmaMatchStopKinds;
}

// One flag per slot and kind: set while an export works on that list, so a
// call from inside the yield hook (or a walk's callback) cannot change or
// read a list half way through a load, clear or walk.
std::array<std::array<bool, kLemmatiserSlots>, kLemmaMatchStopKinds> gBusy{};

// Guards one list's busy flag for the length of a call. Only the first guard on a free flag owns
// it; a nested guard on a flag that is already set does not own it. Its destructor clears the flag
// only when it owns it, so a refused call from inside the yield hook cannot free the list while
// the outer call is still using it.
class TBusySlot {
public:
    TBusySlot(uint8_t index, uint8_t kind) : flag_(gBusy[kind][index]), taken_(!flag_) {
        flag_ = true;
    }
    ~TBusySlot() {
        if (taken_)
            flag_ = false;
    }
    TBusySlot(const TBusySlot&) = delete;
    TBusySlot& operator=(const TBusySlot&) = delete;
    // False when the list was already busy: the call must do nothing.
    bool Taken() const { return taken_; }

private:
    bool& flag_;
    bool taken_;
};

// Any kind other than lemma, match or stop falls through to the relation slots. The index is not
// checked here, so callers must have passed it through IsSlot first.
TReadFileTree& ListOf(uint8_t index, uint8_t kind) {
    TLemmatiserLists& lists = Lists();
    switch (kind) {
    case as_lemma:
        return *lists.LemmaSlots[index];
    case as_match:
        return *lists.MatchSlots[index];
    case as_stop:
        return *lists.StopSlots[index];
    default:
        return *lists.RelationSlots[index];
    }
}

// Zero-fills the shared buffer and then copies at most kMaxResult units, so the last unit always
// stays 0 and the text is terminated. Each call overwrites the previous result, so the returned
// pointer is only good until the next result is copied.
const char16_t* CopyToWideResult(std::u16string_view text) {
    WideResultBuffer.fill(0);
    const std::u16string_view cut = WideCut(text, kMaxResult);
    std::copy(cut.begin(), cut.end(), WideResultBuffer.begin());
    return WideResultBuffer.data();
}

// Same as the wide copy, but the text is converted to bytes and cut to kMaxResult bytes, so the
// shared ANSI buffer always ends in a zero.
const char* CopyToAnsiResult(std::u16string_view text) {
    AnsiResultBuffer.fill(0);
    const std::string bytes = WideToAnsiCut(text, kMaxResult);
    std::copy(bytes.begin(), bytes.end(), AnsiResultBuffer.begin());
    return AnsiResultBuffer.data();
}

// Hands back the caller's own pointer when there is nothing to change: a bad slot, a null word, a
// busy lemma list, no headword found, or an error. Only a found headword is copied into a result
// buffer, in the encoding the caller asked for.
const void* ChangeWord(uint8_t index, const void* word, bool want_unicode) {
    if (!IsSlot(index) || word == nullptr)
        return word;
    TBusySlot busy(index, as_lemma);
    if (!busy.Taken())
        return word;
    try {
        const TLemmaEntryRec found = Lists().LemmaSlots[index]->FoundVariant(word);
        if (found.headwordp == nullptr)
            return word;
        const std::u16string_view headword(found.headwordp);
        if (want_unicode)
            return CopyToWideResult(headword);
        return CopyToAnsiResult(headword);
    } catch (...) {
        return word;
    }
}

// Returns -1 on success and 0 on failure. A load counts only when LoadFromFile succeeds and the
// list also reports LoadedOK. The lemma list is cleared and its spelling flag set before loading.
// The case_sensitive flag is passed on inverted, as the caseless flag.
int16_t Load(uint8_t index, const char16_t* filename, uint8_t kind,
             const TAnnounceNumberAndMessageProc& aSetNLinesProc,
             const TShowSomeProgressProc& aProgressProc, uint32_t anLCID, bool case_sensitive,
             bool allow_strings_with_commas, bool keep_headword_spelling) {
    const std::u16string name = WideTextOf(filename);
    TLemmatiserLists& lists = Lists();
    bool loaded = false;
    switch (kind) {
    case as_lemma: {
        TLemmaList& list = *lists.LemmaSlots[index];
        list.Clear();
        list.keep_headword_spelling = keep_headword_spelling;
        loaded = list.LoadFromFile(aSetNLinesProc, aProgressProc, anLCID, !case_sensitive, name) &&
                 list.LoadedOK();
        // Only a successful lemma load announces its total through TellTotalLines, counted in
        // lemma pair entries.
        if (loaded)
            list.TellTotalLines(list.lemma_pair_entries);
        break;
    }
    case as_match: {
        TMatchList& list = *lists.MatchSlots[index];
        list.allow_strings_with_commas = allow_strings_with_commas;
        loaded = list.LoadFromFile(aSetNLinesProc, aProgressProc, anLCID, !case_sensitive, name) &&
                 list.LoadedOK();
        break;
    }
    default: {
        TReadFileTree& list = ListOf(index, kind);
        loaded = list.LoadFromFile(aSetNLinesProc, aProgressProc, anLCID, !case_sensitive, name) &&
                 list.LoadedOK();
        break;
    }
    }
    return loaded ? -1 : 0;
}

// Sets load_problem to QM7_LOAD_FAILED before anything is tried, so a load that throws leaves that
// value in place unless the load itself changed it. A null filename records QM7_LOAD_MISSING and
// loads nothing.
int16_t CheckedLoad(uint8_t index, const char16_t* filename, uint8_t kind,
                    const TAnnounceNumberAndMessageProc& aSetNLinesProc,
                    const TShowSomeProgressProc& aProgressProc, uint32_t anLCID,
                    bool case_sensitive, bool allow_strings_with_commas,
                    bool keep_headword_spelling) {
    if (!IsSlot(index) || !IsKind(kind))
        return 0;
    TBusySlot busy(index, kind);
    if (!busy.Taken())
        return 0;
    TReadFileTree& list = ListOf(index, kind);
    list.load_problem = QM7_LOAD_FAILED;
    if (filename == nullptr) {
        list.load_problem = QM7_LOAD_MISSING;
        return 0;
    }
    try {
        return Load(index, filename, kind, aSetNLinesProc, aProgressProc, anLCID, case_sensitive,
                    allow_strings_with_commas, keep_headword_spelling);
    } catch (...) {
        return 0;
    }
}

// The choice is made at compile time. A THandleLemmaProc always goes to the lemma slot, whatever
// the kind; other proc types pick their list by kind, and any kind other than match or stop goes
// to the relation slot.
template <typename Proc> void BindShowProc(uint8_t index, uint8_t kind, const Proc& proc) {
    TLemmatiserLists& lists = Lists();
    if constexpr (std::is_same_v<Proc, THandleLemmaProc>) {
        lists.LemmaSlots[index]->ShowProc = proc;
    } else {
        if (kind == as_match)
            lists.MatchSlots[index]->ShowProc = proc;
        else if (kind == as_stop)
            lists.StopSlots[index]->ShowProc = proc;
        else
            lists.RelationSlots[index]->ShowProc = proc;
    }
}

// Binds the caller's proc and then walks the list in order. Any error, including the ETreeError
// from a chain of left links that is too deep, ends the walk silently, and entries already passed
// to the proc stay handled.
template <typename Proc> void TraverseDoing(uint8_t index, uint8_t kind, const Proc& proc) {
    if (!IsSlot(index))
        return;
    TBusySlot busy(index, kind);
    if (!busy.Taken())
        return;
    try {
        BindShowProc(index, kind, proc);
        ListOf(index, kind).Traverse();
    } catch (...) {
    }
}

} // namespace
} // namespace qm7::lemmatiser

using namespace qm7::lemmatiser;

extern "C" {

// Any nonzero byte counts as true. Headword spelling is never kept on this path.
int16_t LoadedOne(uint8_t index, const char16_t* filename, uint8_t kind,
                  TAnnounceNumberAndMessageProc aSetNLinesProc, TShowSomeProgressProc aProgressProc,
                  uint32_t anLCID, uint8_t case_sensitive, uint8_t allow_strings_with_commas) {
    return CheckedLoad(index, filename, kind, aSetNLinesProc, aProgressProc, anLCID,
                       case_sensitive != 0, allow_strings_with_commas != 0, false);
}

// Returns -1 once the list is cleared. A busy list or an error gives 0.
int16_t ClearOne(uint8_t index, uint8_t kind) {
    if (!IsSlot(index))
        return 0;
    if (!IsKind(kind))
        return -1;
    TBusySlot busy(index, kind);
    if (!busy.Taken())
        return 0;
    try {
        ListOf(index, kind).Clear();
        return -1;
    } catch (...) {
        return 0;
    }
}

// Takes no busy flag, so it can still mark a list as cancelled from inside the yield hook while
// that same list is loading.
void CancelOne(uint8_t index, uint8_t kind) {
    if (IsSlot(index) && IsKind(kind))
        ListOf(index, kind).cancelled = true;
}

const void* WordListerChangeWord(uint8_t index, const void* word, int32_t encoding,
                                 int16_t want_unicode) {
    (void)encoding;
    return ChangeWord(index, word, want_unicode != 0);
}

// Always works on slot 1.
const void* LineFinderChangeWord(const void* word, int32_t encoding, int16_t want_unicode) {
    (void)encoding;
    return ChangeWord(1, word, want_unicode != 0);
}

// Always works on slot 2.
const void* KeyFinderChangeWord(const void* word, int32_t encoding, int16_t want_unicode) {
    (void)encoding;
    return ChangeWord(2, word, want_unicode != 0);
}

// The word is first turned into the list's own key form with CopyOfPointer. Lemma lists answer
// with the headword of the variant; other lists answer with the entry's searchp. A node that holds
// a planted seed counts as not found.
const void* FoundInTheList(uint8_t index, const void* word, uint8_t word_in_unicode, uint8_t kind) {
    if (!IsSlot(index) || !IsKind(kind) || word == nullptr)
        return nullptr;
    TBusySlot busy(index, kind);
    if (!busy.Taken())
        return nullptr;
    try {
        TReadFileTree& list = ListOf(index, kind);
        const void* key = list.CopyOfPointer(word, word_in_unicode != 0);
        if (kind == as_lemma)
            return Lists().LemmaSlots[index]->FoundVariant(key).headwordp;
        const anything_ptr found = list.FindText(key);
        if (found == nullptr || list.IsPlantedSeed(found->this_))
            return nullptr;
        return static_cast<const TMatchEntryRec*>(found->this_)->searchp;
    } catch (...) {
        return nullptr;
    }
}

const char16_t* LemmaVariantsOf(uint8_t index, const char16_t* headword,
                                const char16_t* separator) {
    if (!IsSlot(index))
        return nullptr;
    TBusySlot busy(index, as_lemma);
    if (!busy.Taken())
        return nullptr;
    try {
        // A null headword or separator is treated as empty text.
        const std::u16string_view wanted = headword != nullptr ? headword : u"";
        const std::u16string_view between = separator != nullptr ? separator : u"";
        return Lists().LemmaSlots[index]->LemmaVariantsOf(wanted, between);
    } catch (...) {
        return nullptr;
    }
}

const char16_t* LemmaHeadWords(uint8_t index, int32_t n) {
    if (!IsSlot(index))
        return nullptr;
    TBusySlot busy(index, as_lemma);
    if (!busy.Taken())
        return nullptr;
    try {
        // Returns a pointer into the list's own stored text rather than a copy, so it stays valid
        // only while the list keeps that headword. An index At does not know gives null.
        const auto* held = Lists().LemmaSlots[index]->headwords.At(n);
        return held != nullptr ? held->text.c_str() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// The counters take no busy flag, so they can be read even while a list is being loaded or walked.
int32_t LemmaHeadWordsCount(uint8_t index) {
    return IsSlot(index) ? Lists().LemmaSlots[index]->headwords.Count() : 0;
}

int32_t LemmaPairEntriesAltogether(uint8_t index) {
    return IsSlot(index) ? Lists().LemmaSlots[index]->lemma_pair_entries : 0;
}

int32_t MatchListWordsCount(uint8_t index) {
    return IsSlot(index) ? Lists().MatchSlots[index]->lines : 0;
}

int32_t StopListWordsCount(uint8_t index) {
    return IsSlot(index) ? Lists().StopSlots[index]->lines : 0;
}

void TraverseLemmasDoing(uint8_t index, THandleLemmaProc proc) {
    TraverseDoing(index, as_lemma, proc);
}

void TraverseMatchesDoing(uint8_t index, THandleMatchProc proc) {
    TraverseDoing(index, as_match, proc);
}

void TraverseRelationsDoing(uint8_t index, THandleMatchProc proc) {
    TraverseDoing(index, as_relation, proc);
}

void TraverseStopsDoing(uint8_t index, THandleStopProc proc) {
    TraverseDoing(index, as_stop, proc);
}

// Collects up to max_To_Show lines from one list into the shared ShowCollector and returns how
// many were collected. Match and stop lists both use MatchProc. The collector is shared by every
// slot, so each call replaces what the last one gathered, and GetAString reads from it.
int32_t TraversedOne(uint8_t index, int32_t max_To_Show, uint8_t kind) {
    if (!IsSlot(index) || !IsKind(kind))
        return 0;
    TBusySlot busy(index, kind);
    if (!busy.Taken())
        return 0;
    TShowClass& collector = Lists().ShowCollector;
    try {
        collector.Clear();
        collector.max_To_Show = max_To_Show;
        switch (kind) {
        case as_lemma:
            BindShowProc(index, kind, collector.LemmaProc());
            break;
        case as_relation:
            BindShowProc(index, kind, collector.RelationProc());
            break;
        default:
            BindShowProc(index, kind, collector.MatchProc());
            break;
        }
        ListOf(index, kind).Traverse();
        return int32_t(collector.StringList.size());
    } catch (...) {
        // A walk stopped by a too deep list keeps the lines collected so far.
        return 0;
    }
}

// Reads line n of the last TraversedOne result, for n from 0 to count - 1; any other n gives null.
// The text goes through the same shared result buffers as ChangeWord, so it overwrites that
// export's last answer.
const void* GetAString(int32_t n, uint8_t want_unicode, int32_t encoding) {
    (void)encoding;
    try {
        const auto& lines = Lists().ShowCollector.StringList;
        if (n < 0 || size_t(n) >= lines.size())
            return nullptr;
        if (want_unicode != 0)
            return CopyToWideResult(lines[size_t(n)]);
        return CopyToAnsiResult(lines[size_t(n)]);
    } catch (...) {
        return nullptr;
    }
}

void QM7Lemmatiser_SetYieldHook(QM7YieldProc proc) {
    // A null code clears the object as well, so no object pointer is kept once the hook is
    // removed.
    AYieldProcessProc = {proc.code, proc.code ? proc.object : nullptr};
}

int16_t QM7Lemmatiser_SetSystemCodePage(uint32_t code_page) {
    return qm7::platform::SetSystemCodePage(code_page) ? -1 : 0;
}

// Always caseless, and always keeps headword spelling.
int16_t QM7Lemmatiser_LoadedOneCaseless(uint8_t index, const char16_t* filename, uint8_t kind,
                                        TAnnounceNumberAndMessageProc aSetNLinesProc,
                                        TShowSomeProgressProc aProgressProc, uint32_t anLCID,
                                        uint8_t allow_strings_with_commas) {
    return CheckedLoad(index, filename, kind, aSetNLinesProc, aProgressProc, anLCID, false,
                       allow_strings_with_commas != 0, true);
}

// Takes no busy flag. A bad slot or kind reports QM7_LOAD_FAILED.
int32_t QM7Lemmatiser_LoadProblem(uint8_t index, uint8_t kind) {
    if (!IsSlot(index) || !IsKind(kind))
        return QM7_LOAD_FAILED;
    return ListOf(index, kind).load_problem;
}

// Copies at most max_numbers of the recorded first unused line numbers, but always returns the
// full unused count. For example, with 3 recorded numbers and max_numbers 2, it writes 2 numbers
// and still returns unused_lines.
int32_t QM7Lemmatiser_UnusedLines(uint8_t index, uint8_t kind, int32_t* numbers,
                                  int32_t max_numbers) {
    if (!IsSlot(index) || !IsKind(kind))
        return 0;
    TBusySlot busy(index, kind);
    if (!busy.Taken())
        return 0;
    const TReadFileTree& list = ListOf(index, kind);
    if (numbers != nullptr && max_numbers > 0) {
        const size_t n = std::min(list.first_unused_lines.size(), size_t(max_numbers));
        std::copy_n(list.first_unused_lines.begin(), n, numbers);
    }
    return list.unused_lines;
}

// Returns -1 when the list holds Unicode text and 0 otherwise, following the same
// true-as-minus-one convention as the loads.
int16_t QM7Lemmatiser_InUnicode(uint8_t index, uint8_t kind) {
    if (!IsSlot(index) || !IsKind(kind))
        return 0;
    return ListOf(index, kind).using_unicode ? -1 : 0;
}

} // extern "C"
