/*
 * Splits UTF-16 text into words and counts them, and reads saved tab-separated word lists into
 * such counts. A table built once maps each UTF-16 unit to its lower-case form when it is a letter
 * or digit on its own. AddPiece streams pieces of a text through that table into a word buffer,
 * and FinishWord hands each complete word to Count. Words live in an unordered_map, and an
 * open-addressed index of pointers into its nodes makes each look-up cheap. Every text gets a
 * process-wide number so that a word's texts count rises once per text. ReadWordListTsv feeds rows
 * through Add and then replaces the totals.
 */
#include "runtime2/statistics/word_counts.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/chartype.h"
#include "platform/text.h"

namespace qm7 {

namespace {

// The high-surrogate range; IsLow below is the low-surrogate range.
bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

constexpr uint16_t kWordFlags = platform::C1_ALPHA | platform::C1_DIGIT;

// For every UTF-16 unit: its lower-case form when it is a letter or digit
// of its own, else 0 (surrogates included).
const std::array<char16_t, 0x10000>& WordUnits() {
    // Built on first call under the language's thread-safe static initialisation. Unit 0 and every
    // surrogate stay 0, so a zero entry always means "not a word unit". The lower form is kept
    // only when it is one non-surrogate, nonzero unit; otherwise the unit maps to itself.
    static const std::unique_ptr<std::array<char16_t, 0x10000>> table = [] {
        auto t = std::make_unique<std::array<char16_t, 0x10000>>();
        const auto& types = platform::CharType1Table();
        for (uint32_t c = 1; c < 0x10000; ++c) {
            if ((c >= 0xD800 && c <= 0xDFFF) || !(types[c] & kWordFlags))
                continue;
            const char32_t lower = platform::LowerChar(char32_t(c));
            (*t)[c] = lower < 0x10000 && !(lower >= 0xD800 && lower <= 0xDFFF) && lower != 0
                          ? char16_t(lower)
                          : char16_t(c);
        }
        return t;
    }();
    return *table;
}

// Encodes as UTF-16, e.g. U+10400: c becomes 0x400, high unit 0xD800 + 1 = 0xD801, low unit 0xDC00
// + 0 = 0xDC00.
void AppendCodePoint(char32_t c, std::u16string& out) {
    if (c < 0x10000) {
        out.push_back(char16_t(c));
    } else {
        c -= 0x10000;
        out.push_back(char16_t(0xD800 + (c >> 10)));
        out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
    }
}

// The lower-case form of a surrogate pair's code point when it is a letter
// or digit; 0 otherwise.
char32_t WordCodePoint(char16_t high, char16_t low) {
    // Decodes the pair, e.g. 0xD801 0xDC00 gives 0x10000 + (1 << 10) + 0 = 0x10400.
    const char32_t c = 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
    return (platform::CharType1OfCodePoint(c) & kWordFlags) ? platform::LowerChar(c) : 0;
}

// On overflow, clamps toward the side b pushes: max when b is positive, min otherwise.
int64_t AddSaturated(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

// Shared by all counters so that text numbers never repeat between them; it starts at 1 because
// text_ == 0 means no open text.
std::atomic<uint64_t> next_text{1};

} // namespace

// Pairs are decoded and lower-cased as one code point; word units use the table; other BMP units
// go through LowerChar and may grow to a pair.
void AppendLowerCase(std::u16string_view text, std::u16string& out) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
            AppendCodePoint(platform::LowerChar(0x10000 + ((char32_t(c) - 0xD800) << 10) +
                                                (char32_t(text[i + 1]) - 0xDC00)),
                            out);
            ++i;
        } else if (const char16_t w = WordUnits()[c]) {
            out.push_back(w);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            out.push_back(c); // a lone surrogate stays as it is
        } else {
            AppendCodePoint(platform::LowerChar(c), out);
        }
    }
}

// ---- counting ----

void TWordCounts::BeginText() {
    // Closes any open text first, so a word still in the buffer counts toward the old text, not
    // the new one.
    EndText();
    text_ = next_text.fetch_add(1);
    ++texts_;
}

namespace {

// FNV-1a over the UTF-16 units.
uint64_t HashOf(std::u16string_view word) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const char16_t c : word)
        h = (h ^ c) * 0x100000001b3ull;
    // Folds high bits down, because the index uses only the low bits (hash & mask).
    return h ^ (h >> 29);
}

} // namespace

void TWordCounts::Grow() {
    // At least 1024 slots and then doubling, so the size stays a power of two and & mask replaces
    // a modulo.
    std::vector<TSlot> bigger(std::max<size_t>(1024, index_.size() * 2));
    const size_t mask = bigger.size() - 1;
    for (const TSlot& slot : index_)
        if (slot.word) {
            size_t at = slot.hash & mask;
            while (bigger[at].word)
                at = (at + 1) & mask;
            bigger[at] = slot;
        }
    index_ = std::move(bigger);
}

TWordCount& TWordCounts::Entry(std::u16string_view word) {
    // Keeps the index at most half full, so the probe loop below always reaches an empty slot. On
    // first use both sizes are 0, so 0 >= 0 grows the index to 1024.
    if (words_.size() * 2 >= index_.size())
        Grow();
    const uint64_t hash = HashOf(word);
    const size_t mask = index_.size() - 1;
    size_t at = hash & mask;
    // Linear probing. A match needs equal hash, equal length and equal bytes (two per unit).
    for (; index_[at].word; at = (at + 1) & mask)
        if (index_[at].hash == hash && index_[at].word->size() == word.size() &&
            std::memcmp(index_[at].word->data(), word.data(), word.size() * 2) == 0)
            return *index_[at].count;
    // Nodes of the map stay where they are, so the slot may point into them.
    auto& [key, count] = *words_.emplace(std::u16string(word), TWordCount{}).first;
    // The empty slot where probing stopped is the one the new word takes.
    index_[at] = {hash, &key, &count};
    return count;
}

void TWordCounts::Count(std::u16string_view word) {
    // Every occurrence counts as a running word.
    ++tokens_;
    TWordCount& count = Entry(word);
    ++count.freq;
    // last_text stops a word from counting twice in one text: the first occurrence in text 7 sets
    // last_text to 7 and raises texts; later ones in text 7 do not.
    if (count.last_text != text_) {
        count.last_text = text_;
        ++count.texts;
    }
}

// Writes into the word buffer, unlike the free AppendCodePoint, which writes into a string.
void TWordCounts::AppendCodePoint(char32_t c) {
    if (c < 0x10000) {
        Append(char16_t(c));
    } else {
        Append(char16_t(0xD800 + ((c - 0x10000) >> 10)));
        Append(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
}

void TWordCounts::FinishWord() {
    // An empty buffer means no word is open, so runs of separators never count empty words.
    if (word_length_ > 0) {
        Count(std::u16string_view(word_.data(), word_length_));
        word_length_ = 0;
    }
}

void TWordCounts::AddPiece(std::u16string_view piece) {
    // A piece without BeginText opens a text implicitly.
    if (text_ == 0)
        BeginText();
    if (piece.empty())
        return;
    const auto& units = WordUnits();
    size_t i = 0;
    // A high surrogate cut off by the previous piece. If this piece starts with its low half and
    // the pair is a word character, the word goes on. Otherwise the word ends and piece[0] is read
    // normally from i = 0, so the lone high surrogate acts only as a separator.
    if (pending_) {
        const char16_t high = std::exchange(pending_, 0);
        const char32_t c = IsLow(piece[0]) ? WordCodePoint(high, piece[0]) : 0;
        if (c) {
            AppendCodePoint(c);
            i = 1;
        } else {
            FinishWord();
        }
    }
    const size_t n = piece.size();
    const char16_t* const text = piece.data();
    while (i < n) {
        // A run of letters and digits of their own, lower-cased as it goes.
        while (i < n) {
            // Surrogates map to 0 in the table, so this run stops at them and they are handled
            // below.
            const char16_t lower = units[text[i]];
            if (!lower)
                break;
            Append(lower);
            ++i;
        }
        if (i == n)
            break;
        const char16_t c = text[i];
        if (IsHigh(c)) {
            if (i + 1 == n) {
                pending_ = c; // its pair comes with the next piece
                break;
            }
            // A pair whose code point is a letter or digit continues the word; any other pair
            // falls through and ends it.
            if (const char32_t cp = IsLow(text[i + 1]) ? WordCodePoint(c, text[i + 1]) : 0) {
                AppendCodePoint(cp);
                i += 2;
                continue;
            }
        }
        // Every other unit ends the word and is itself skipped.
        FinishWord();
        ++i;
    }
}

void TWordCounts::EndText() {
    // A high surrogate still pending is dropped, so a word cut by it is finished without it. With
    // text_ at 0, the next AddPiece opens a new text.
    pending_ = 0;
    FinishWord();
    text_ = 0;
}

void TWordCounts::Add(std::u16string_view word, int64_t freq, int64_t texts) {
    // Lowered through AppendLowerCase so that its keys match the ones AddPiece produces. tokens_
    // is left alone.
    std::u16string lower;
    AppendLowerCase(word, lower);
    TWordCount& count = Entry(lower);
    count.freq = AddSaturated(count.freq, freq);
    count.texts = AddSaturated(count.texts, texts);
}

void TWordCounts::Merge(const TWordCounts& other) {
    // Only freq and texts are added; mine.last_text is kept, since text numbers differ between
    // counters anyway.
    for (const auto& [word, theirs] : other.words_) {
        TWordCount& mine = Entry(word);
        mine.freq = AddSaturated(mine.freq, theirs.freq);
        mine.texts = AddSaturated(mine.texts, theirs.texts);
    }
    tokens_ = AddSaturated(tokens_, other.tokens_);
    texts_ = AddSaturated(texts_, other.texts_);
}

int64_t TWordCounts::FrequencyOf(std::u16string_view word) const {
    // A transparent look-up with no lower-casing, so the caller passes the lower-case form.
    const auto at = words_.find(word);
    return at == words_.end() ? 0 : at->second.freq;
}

// ---- saved lists ----

namespace {

// Always yields at least one field; a trailing separator gives an empty last field ("a\tb\t" gives
// "a", "b", "").
std::vector<std::string_view> Split(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t at = line.find(separator);
        fields.push_back(line.substr(0, at));
        if (at == std::string_view::npos)
            return fields;
        line.remove_prefix(at + 1);
    }
}

bool WholeNumber(std::string_view text, int64_t& value) {
    // The whole field must parse and be non-negative. "" and "12x" fail, and "-3" parses but is
    // rejected.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// The lines of bytes, without their line breaks.
std::vector<std::string_view> Lines(std::string_view bytes) {
    // Handles CRLF endings, and drops the one empty field a final line break leaves: "a\nb\n"
    // gives "a" and "b".
    std::vector<std::string_view> lines = Split(bytes, '\n');
    for (std::string_view& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// "# tokens N types T texts M": false without a whole number of tokens.
bool ReadTotals(std::string_view line, int64_t& tokens, int64_t& texts) {
    if (line.substr(0, 2) != "# ")
        return false;
    std::vector<std::string_view> words;
    for (std::string_view w : Split(line.substr(2), ' '))
        if (!w.empty())
            words.push_back(w);
    bool have_tokens = false;
    // Reads name/value pairs. "# tokens 1000 types 412 texts 3" sets tokens 1000 and texts 3, and
    // reads types without keeping it. A non-number value fails the line, and an odd last word is
    // ignored.
    for (size_t k = 0; k + 1 < words.size(); k += 2) {
        int64_t value = 0;
        if (!WholeNumber(words[k + 1], value))
            return false;
        if (words[k] == "tokens") {
            tokens = value;
            have_tokens = true;
        } else if (words[k] == "texts") {
            texts = value;
        }
    }
    return have_tokens;
}

constexpr size_t kNoColumn = size_t(-1);

// The first column with that exact name; kNoColumn when there is none.
size_t ColumnOf(const std::vector<std::string_view>& header, std::string_view name) {
    for (size_t k = 0; k < header.size(); ++k)
        if (header[k] == name)
            return k;
    return kNoColumn;
}

} // namespace

bool ReadWordListTsv(std::string_view bytes, TWordCounts& counts, std::string& why) {
    // Skips a UTF-8 byte-order mark.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    const std::vector<std::string_view> lines = Lines(bytes);
    int64_t tokens = 0, texts = 0;
    if (lines.empty() || !ReadTotals(lines[0], tokens, texts)) {
        why = "line 1: the list has no total of running words (\"# tokens N ...\")";
        return false;
    }
    if (lines.size() < 2) {
        why = "line 2: the list has no header row";
        return false;
    }
    const std::vector<std::string_view> header = Split(lines[1], '\t');
    const size_t word = ColumnOf(header, "word"), freq = ColumnOf(header, "freq"),
                 in_texts = ColumnOf(header, "texts");
    if (word == kNoColumn || freq == kNoColumn) {
        why = "line 2: the header row has no word or no freq column";
        return false;
    }
    // Rows start at index 2. Messages give n + 1, the one-based line number.
    for (size_t n = 2; n < lines.size(); ++n) {
        if (lines[n].empty())
            continue;
        const std::vector<std::string_view> fields = Split(lines[n], '\t');
        int64_t f = 0, t = 0;
        // Without a texts column, t stays 0. With one, a row too short to reach it fails.
        const bool texts_ok =
            in_texts == kNoColumn || (in_texts < fields.size() && WholeNumber(fields[in_texts], t));
        if (word >= fields.size() || freq >= fields.size() || !WholeNumber(fields[freq], f) ||
            !texts_ok) {
            why = "line " + std::to_string(n + 1) + ": not a word with a whole-number frequency";
            return false;
        }
        // Rows are added to what counts already holds. A failing row returns false with the
        // earlier rows already added.
        counts.Add(platform::Utf8ToUtf16(fields[word]), f, t);
    }
    // Totals are replaced, not added, unlike the word counts.
    counts.SetTotals(tokens, texts);
    return true;
}

} // namespace qm7
