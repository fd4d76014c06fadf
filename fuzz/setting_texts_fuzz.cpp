// Settings typed by users: ignore-tag pairs, text-selection markers and the
// readable control characters. Checks that the pairs read back from their
// text, that markers keep their fields whole and read back from theirs, and
// that the readable form of a working text gives the typed text again. The
// input is UTF-16, two bytes a unit.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "runtime1/definitions/Wdef.h"

using namespace qm7;

namespace {

using qm7::fuzz::Fail;

void CheckIgnoreTags(const std::u16string& text) {
    const TIgnore_tag_type pairs = StringToIgnoreTag_Type(text);
    bool gap = false;
    for (size_t i = 0; i < 6; ++i) {
        const bool used = pairs[tag_on][i] != 0;
        if (used != (pairs[tag_off][i] != 0))
            Fail("a tag pair with one side");
        if (used && gap)
            Fail("tag pairs with a gap");
        gap = gap || !used;
        if (used && (pairs[tag_on][i] <= u' ' || pairs[tag_on][i] == u'*'))
            Fail("a dropped character in a pair");
    }
    if (StringToIgnoreTag_Type(IgnoreTag_TypeToString(pairs)) != pairs)
        Fail("tag pairs do not read back");
}

std::u16string Field(const std::array<char16_t, 81>& a) {
    if (a[80] != 0)
        Fail("a marker field is not terminated");
    return std::u16string(a.data());
}

bool SameMarker(const TSelectTextFile_RecW& a, const TSelectTextFile_RecW& b) {
    return Field(a.seekStart) == Field(b.seekStart) && Field(a.seek_wilds) == Field(b.seek_wilds) &&
           Field(a.seekEnd) == Field(b.seekEnd) && a.length_of_seek == b.length_of_seek &&
           a.contains_wildcard == b.contains_wildcard;
}

void CheckMarker(const std::u16string& text) {
    const TSelectTextFile_RecW rec = StringToTSelectTextFile_RecW(text);
    const std::u16string start = Field(rec.seekStart), wilds = Field(rec.seek_wilds),
                         end = Field(rec.seekEnd);
    if (rec.length_of_seek != int32_t(start.size()))
        Fail("length_of_seek is not the start's length");
    for (const std::u16string* f : {&start, &end})
        for (const char16_t c : *f)
            if (c < u' ')
                Fail("a wildcard code in a marker's text");
    // The start is a prefix of the converted text: a cut there must not
    // leave the high half of a pair whose low half follows.
    const std::u16string converted = TagWildcardConverted(text.substr(0, text.find(u'\0')));
    if (start.size() == 80 && start.back() >= 0xD800 && start.back() <= 0xDBFF &&
        converted.size() > 80 && converted[80] >= 0xDC00 && converted[80] <= 0xDFFF)
        Fail("a marker field cut inside a surrogate pair");
    for (const char16_t c : wilds)
        if (c >= u' ')
            Fail("text among the wildcard codes");
    if ((rec.contains_wildcard != 0) != !wilds.empty())
        Fail("contains_wildcard disagrees with the codes");
    // A text without quotes or control characters reads back the same.
    if (text.find(u'"') != std::u16string::npos)
        return;
    for (const char16_t c : text)
        if (c < u' ')
            return;
    if (!SameMarker(StringToTSelectTextFile_RecW(TSelectTextFile_RecWToString(rec)), rec))
        Fail("a marker does not read back from its text");
}

void CheckReadable(const std::u16string& text) {
    const std::u16string work = EncodedCRLFTAB(text);
    if (work.size() > text.size())
        Fail("the working form is longer");
    for (const char16_t c : text)
        if (c == u'\r' || c == u'\n' || c == u'\t' || (c >= 0x1B && c <= 0x1D))
            return;
    if (EncodedCRLFTABToReadableStr(work) != text)
        Fail("the readable form differs from the typed text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096)
        return 0;
    std::u16string text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text += char16_t(data[i] | data[i + 1] << 8);
    CheckIgnoreTags(text);
    CheckMarker(text);
    CheckReadable(text);
    (void)StringToWordListTagTreatment(text);
    (void)TitleCasedString(text);
    (void)SubStrClearedFromString(text.substr(0, text.size() / 4), text);
    return 0;
}
