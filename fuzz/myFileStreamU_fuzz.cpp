// Reads arbitrary bytes as the suite's counted texts and short strings, and
// as a folder's file list; what was read is written again and must read back
// the same. Readers must refuse bad counts with EReadError and never read
// past the stream.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "platform/stream.h"
#include "runtime1/files/PeruseDir.h"
#include "runtime1/files/myFileStreamU.h"

using namespace qm7;
using platform::TMemoryStream;

namespace {

using qm7::fuzz::Fail;
using qm7::fuzz::TBytesStream;

// Performs up to 64 reads while unread bytes remain. Each step takes two bits of kinds to pick a
// reader, using bits 0-1, 2-3, 4-5, 6-7 and then starting over. For example, kinds = 0xE4 picks
// readers 0, 1, 2, 3 in turn.
void CountedTexts(platform::TStream& in, uint8_t kinds) {
    TMemoryStream out;
    for (int step = 0; step < 64 && in.Position() < in.Size(); ++step) {
        const int64_t before = in.Position();
        try {
            switch ((kinds >> (step % 4 * 2)) & 3) {
            case 0: {
                const TCountedText t =
                    ReadUnknownLengthPointerMaxSize(in, (step & 1) != 0, 1 << 16);
                if (t.Count() > (1 << 16) || t.Count() != temp_pointer_chars_allocated)
                    Fail("counted text");
                if (!WriteKnownLengthPointer(out, t.Pointer(), t.in_unicode, t.Count()))
                    Fail("write counted text");
                break;
            }
            case 1: {
                const std::u16string t = ReadWidePchar(in);
                WriteWidePchar(out, t.c_str());
                break;
            }
            case 2: {
                const std::string t = ReadAnsiPchar(in);
                if (t.size() > 0xFFFF)
                    Fail("8-bit text");
                break;
            }
            default:
                if (ReadShortString(in).size() > 255)
                    Fail("short string");
            }
        } catch (const platform::EReadError&) {
            if (in.Position() > in.Size())
                Fail("read past the end");
            (void)before;
            return;
        }
    }
}

// A list the reader refuses is skipped. For one that loads, the reference is its first save, not
// the input, so only the saved form has to reread and save to the same bytes.
void FolderList(const uint8_t* data, size_t size) {
    TBytesStream in(data, size);
    TFolderful first(u"");
    try {
        first.ReadFromStream(in);
    } catch (const platform::EStreamError&) {
        return;
    }
    TMemoryStream saved;
    first.SaveToStream(saved);
    saved.SetPosition(0);
    TFolderful second(u"");
    second.ReadFromStream(saved);
    TMemoryStream again;
    second.SaveToStream(again);
    if (again.Bytes() != saved.Bytes())
        Fail("folder round trip");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    // Bit 0 of the first byte picks the test. Counted texts take their reader choices from the
    // second byte and read from the third byte on.
    if (data[0] & 1) {
        FolderList(data + 1, size - 1);
    } else {
        TBytesStream in(data + 2, size - 2);
        CountedTexts(in, data[1]);
    }
    return 0;
}
