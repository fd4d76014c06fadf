// Reads arbitrary bytes as a form-state ini file: every section as a list of
// strings, every key as a colour. A list read must survive being written and
// read again; a colour read must read back as itself once written; a text
// in the R.G.B form must give a colour of three bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "platform/stringlist.h"
#include "platform/text.h"
#include "styledcontrols/ReadAndSaveIni.h"

using namespace qm7;
using qm7::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    MEMINI_include_checklistbox_checkeds = size % 2 == 1;
    TMyIniFile ini("");
    ini.SetText(platform::DecodeText(bytes));

    platform::TStringList sections, keys, lines, again;
    ini.ReadSections(sections);
    for (int s = 0; s < sections.Count(); ++s) {
        const std::u16string section = sections.Strings(s);
        ini.ReadMultiString(section, lines);

        TMyIniFile copy("");
        copy.WriteMultiString(u"list", lines);
        TMyIniFile reread("");
        reread.SetText(copy.Text());
        reread.ReadMultiString(u"list", again);
        if (again.Count() != lines.Count())
            Fail("a list changed its length on a round trip");
        for (int i = 0; i < lines.Count(); ++i) {
            if (again.Strings(i) != lines.Strings(i))
                Fail("a list line changed on a round trip");
            if (MEMINI_include_checklistbox_checkeds &&
                (again.Integers(i) != 0) != (lines.Integers(i) != 0))
                Fail("a check mark changed on a round trip");
        }

        ini.ReadSection(section, keys);
        for (int k = 0; k < keys.Count(); ++k) {
            const TColor def = 0x1234567;
            const TColor colour = ini.ReadColor(section, keys.Strings(k), def);
            copy.WriteColor(u"c", u"k", colour);
            if (copy.ReadColor(u"c", u"k", ~colour) != colour)
                Fail("a colour does not read back as itself");
            const std::u16string text = ini.ReadString(section, keys.Strings(k), u"");
            if (text.find(u'.') != std::u16string::npos && colour != def && (colour >> 24) != 0)
                Fail("an R.G.B colour is more than three bytes");
        }
        ini.ReadFloat(section, u"value", 0);
    }
    return 0;
}
