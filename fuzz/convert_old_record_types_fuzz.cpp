// Arbitrary bytes as a stored settings record of a saved list: the first
// byte chooses the file version (3, 5, 6, 7, 18 or the byte itself), the
// rest is the stream. Every reader must take one of its layouts or answer
// false, never read past the stream, leave the record's invariants (colours
// repaired, marker 15's flag agreeing with its text), and a current record
// read in full must write back as the bytes it came from.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/stream.h"
#include "runtime1/definitions/convert_old_record_types.h"

using namespace qm7;

namespace {

struct TBytesStream : platform::TMemoryStream {
    explicit TBytesStream(std::string_view bytes) {
        if (!bytes.empty())
            WriteBuffer(bytes);
        SetPosition(0);
    }
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

int32_t VersionFrom(uint8_t b) {
    static constexpr int32_t kVersions[] = {3, 5, 6, 7, 18};
    return b < 5 * 40 ? kVersions[b % 5] : int32_t(b);
}

// A complete read took one of the layouts; a short one took no more than the
// stream held.
void CheckTaken(bool complete, int64_t taken, int64_t size, int64_t small, int64_t large) {
    if (taken > size)
        Fail("read past the stream");
    if (complete && taken != small && taken != large)
        Fail("a complete read of no layout's size");
}

template <class T> bool SameAsInput(const T& rec, std::string_view input) {
    platform::TMemoryStream out;
    out.WriteBuffer(&rec, int64_t(sizeof rec));
    return input.substr(0, sizeof rec) == out.Bytes();
}

void Language(std::string_view bytes, int32_t version) {
    TBytesStream s(bytes);
    fixed_lang_details_rec32 rec;
    const bool complete = Readfixed_lang_details_rec(s, rec, version);
    CheckTaken(complete, s.Position(), s.Size(), 632, 1040);
    if (rec.cores.colours[tct_text] == rec.cores.colours[tct_background])
        Fail("colourless language record");
    if (complete && SettingsVersionGroup(version) == TSettingsVersionGroup::current) {
        fixed_lang_details_rec32 stored;
        std::memcpy(&stored, bytes.data(), sizeof stored);
        if (stored.cores.colours[tct_text] != stored.cores.colours[tct_background] &&
            !SameAsInput(rec, bytes))
            Fail("a current language record changed on reading");
    }
}

void TextSettings(std::string_view bytes, int32_t version) {
    TBytesStream s(bytes);
    textsett_rec32 rec;
    const bool complete = ReadInTextSettings(s, rec, version);
    CheckTaken(complete, s.Position(), s.Size(), 2500, 3028);
    const text_segment_rec& marker = *StandardMarker(rec, kAutoMarker);
    if (marker.auto_process != (FixedWideToString(marker.marker) == u"auto" ? 1 : 0))
        Fail("marker 15's flag disagrees with its text");
    if (complete && rec.language_info.cores.colours[tct_text] ==
                        rec.language_info.cores.colours[tct_background])
        Fail("colourless text settings");
    platform::TMemoryStream out;
    if (!WriteTextSettings(out, rec) || out.Size() != 3028)
        Fail("text settings did not write whole");
}

void Concordance(std::string_view bytes, int32_t version) {
    TBytesStream s(bytes);
    TConcSettingsRec32 rec;
    const bool complete = ReadInConcSettRec(s, rec, version);
    CheckTaken(complete, s.Position(), s.Size(), 1368, 2580);
    if (complete && s.Position() == 1368 && rec.spare_characters_for_textonly_display != 80)
        Fail("a converted concordance record without its 80");
    if (complete && s.Position() == 2580 && !SameAsInput(rec, bytes))
        Fail("a current concordance record changed on reading");
}

void Relationship(std::string_view bytes) {
    TBytesStream s(bytes);
    TMutual_info_settings32 rec;
    const bool complete = TMutual_info_settings32FromStream(s, rec);
    CheckTaken(complete, s.Position(), s.Size(), 32, 180);
    if (complete && s.Position() == 180) {
        if (!SameAsInput(rec, bytes))
            Fail("a current relationship record changed on reading");
        platform::TMemoryStream out;
        if (!TMutual_info_settings32ToStream(out, rec) || out.Bytes() != bytes.substr(0, 180))
            Fail("a current relationship record did not write back");
    }
    if (complete && s.Position() == 32 && rec.MI_min_texts != 1)
        Fail("a converted relationship record without its minimum texts");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const int32_t version = VersionFrom(data[0]);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Language(bytes, version);
    TextSettings(bytes, version);
    Concordance(bytes, version);
    Relationship(bytes);
    return 0;
}
