// Arbitrary bytes as a stored per-text statistics, extra statistics,
// chosen-file, column-heading or word-pair record. Every reader must take
// one of its layouts or answer false, never read past the stream, leave the
// in-memory-only fields empty, and a current record read in full must write
// back as the bytes it came from (slots of in-memory fields as zeros).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/stream.h"
#include "runtime1/definitions/convert_old_record_types.h"

using namespace qm7;

namespace {

// Loads the input into a memory stream and rewinds it, so each reader starts at byte 0; an empty
// input skips the write and leaves an empty stream.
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

// A read may never pass the stream's size, and a read that reports success must have taken exactly
// one layout's size, for example 49 or 64 bytes for a chosen file.
void CheckTaken(bool complete, int64_t taken, int64_t size, int64_t small, int64_t large) {
    if (taken > size)
        Fail("read past the stream");
    if (complete && taken != small && taken != large)
        Fail("a complete read of no layout's size");
}

// The input's first n bytes with the slots given zeroed.
std::string Cleared(std::string_view bytes, size_t n, std::initializer_list<size_t> slots) {
    // Called only after a complete read, so the input holds at least n bytes; each slot then gets
    // 4 zero bytes, for example slots {92, 96} on a 100-byte pair zero bytes 92 to 99.
    std::string want(bytes.substr(0, n));
    for (const size_t at : slots)
        want.replace(at, 4, 4, '\0');
    return want;
}

void ChosenFile(std::string_view bytes) {
    TBytesStream s(bytes);
    TChosenFile_BaseRec rec;
    const bool complete = TChosenFileRecFromStream(s, rec);
    CheckTaken(complete, s.Position(), s.Size(), 49, 64);
    // The reference and the short name are never filled from the stream, whichever layout is
    // taken.
    if (rec.jump_to != nullptr || !rec.ShortFileName.empty())
        Fail("an in-memory field came from the stream");
    if (rec.FolderData < 0)
        Fail("a negative folder read");
    // A zero textual date is only allowed when the Julian form of Date is also zero; otherwise the
    // reader must have computed it.
    if (rec.TextualDateAndTime == 0.0 && DateTimeToJulianAddingConst(rec.Date) != 0.0)
        Fail("a missing date not computed");
    // Writing gives the 64-byte layout even after a 49-byte read, or after a failed one.
    platform::TMemoryStream out;
    if (!TChosenFileRecToStream(out, rec) || out.Size() != 64)
        Fail("a chosen file did not write whole");
    // A 64-byte read writes back the input with bytes 60 to 63 zeroed, but only when the stored
    // date at offset 40 is nonzero, since a zero date can be recomputed on reading.
    if (complete && s.Position() == 64) {
        const double stored_date = [&] {
            double d;
            std::memcpy(&d, bytes.data() + 40, 8);
            return d;
        }();
        if (stored_date != 0.0 && out.Bytes() != Cleared(bytes, 64, {60}))
            Fail("a current chosen file did not write back");
    }
}

void ExtraStats(std::string_view bytes) {
    TBytesStream s(bytes);
    TFileInfoExtraStatsRec rec;
    const bool complete = ExtraStatsRecFromStream(s, rec);
    CheckTaken(complete, s.Position(), s.Size(), 16, 40);
    // Only the 40-byte layout must write back unchanged; a 16-byte read is not compared.
    if (complete && s.Position() == 40) {
        platform::TMemoryStream out;
        if (!ExtraStatsRecToStream(out, rec) || out.Bytes() != bytes.substr(0, 40))
            Fail("current extra statistics did not write back");
    }
}

void OldHeading(std::string_view bytes, int32_t long_form) {
    TBytesStream s(bytes);
    grid_head_type32 heading;
    bool success = false;
    ReadOldGridHeadings(s, long_form, success, heading);
    // The long form takes 60 bytes and the short form 40, and success must be reported exactly
    // when all of them were taken.
    const int64_t wanted = long_form ? 60 : 40;
    if (s.Position() > wanted || success != (s.Position() == wanted))
        Fail("an old heading took the wrong bytes");
    if (s.Position() > 0 && heading.span != span_R51)
        Fail("an old heading without its span");
    if (!heading.hint.empty() || !heading.heading.empty())
        Fail("old heading texts");
    // Descriptive values past the old ones must stay zero or NaN, from index 5 in the long form
    // and from index 0 in the short form.
    for (int i = long_form ? 5 : 0; i < kBaseDescriptivesCount; ++i)
        if (heading.column_data[size_t(i)] != 0.0f && !std::isnan(heading.column_data[size_t(i)]))
            Fail("descriptive values beyond the old ones");
}

void Pair(std::string_view bytes) {
    TBytesStream s(bytes);
    TMutualInfo_recFeb2016 rec;
    const bool complete = TMutual_info_Rec32FromStream(s, rec);
    // Pairs have a single 100-byte layout, so both sizes given are 100.
    CheckTaken(complete, s.Position(), s.Size(), 100, 100);
    if (rec.p1 != nullptr || rec.p2 != nullptr)
        Fail("pair references from the stream");
    if (complete) {
        platform::TMemoryStream out;
        // The write-back must equal the input with the two pointer slots, bytes 92 to 99, zeroed.
        if (!TMutual_info_Rec32ToStream(out, rec) || out.Bytes() != Cleared(bytes, 100, {92, 96}))
            Fail("a current pair did not write back");
    }
}

void TextStats(std::string_view bytes) {
    TBytesStream s(bytes);
    TOne_text_stats_rec rec;
    const bool complete = OneTextStatsRecFromStream(s, rec);
    CheckTaken(complete, s.Position(), s.Size(), 364, 364);
    if (complete) {
        platform::TMemoryStream out;
        // The 364-byte record writes back unchanged apart from its in-memory slot at bytes 360 to
        // 363.
        if (!OneTextStatsRecToStream(out, rec) || out.Bytes() != Cleared(bytes, 364, {360}))
            Fail("current text statistics did not write back");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Each reader gets the whole input with no selector byte, and the old heading is tried in both
    // its short and its long form.
    ChosenFile(bytes);
    ExtraStats(bytes);
    OldHeading(bytes, 0);
    OldHeading(bytes, 1);
    Pair(bytes);
    TextStats(bytes);
    return 0;
}
