// Arbitrary bytes as a zip archive beside other texts in a folder: the walk
// must never fail, every entry it lists must carry the archive's name and
// the entry's, and reading an entry is bounded whatever sizes the archive
// declares (names with "..", absolute paths and huge sizes included).
// The same bytes as a file name: in UTF-16 the name gives its bytes back,
// shows without a lone surrogate, and the walk lists a file of that name.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "platform/folder.h"
#include "platform/text.h"
#include "platform/zipfile.h"
#include "runtime1/files/PeruseDir.h"
#include "runtime1/files/zip_utils.h"

using namespace qm7;

namespace {

using qm7::fuzz::Fail;

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("qm7_peruse_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        std::ofstream(p / "plain.txt") << "plain";
        return p;
    }();
    return folder;
}

bool HasLoneSurrogate(std::u16string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const bool high = s[i] >= 0xD800 && s[i] <= 0xDBFF;
        if (high && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
            ++i;
        else if (s[i] >= 0xD800 && s[i] <= 0xDFFF)
            return true;
    }
    return false;
}

void CheckName(const std::string& bytes) {
    const std::u16string name = platform::FileNameToUtf16(bytes);
    if (platform::FileNameToBytes(name) != bytes)
        Fail("name bytes lost");
    if (platform::IsValidUtf8(bytes) && name != platform::Utf8ToUtf16(bytes))
        Fail("UTF-8 name read otherwise");
    const std::u16string shown = platform::ShownFileName(name);
    if (HasLoneSurrogate(shown) || shown.size() != name.size() ||
        !platform::IsValidUtf8(platform::Utf16ToUtf8(shown)))
        Fail("shown name");

    // A file of that name (no "/" or zero byte, not hidden, not too long).
    std::string file = "n";
    for (char c : bytes.substr(0, 200))
        if (c != '/' && c != '\0')
            file += c;
    file += ".txt";
    const std::filesystem::path folder = Folder() / "names";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / file) << "x";
    TPeruseDir walk(u"*.txt", u"*", u"*", u"", u"", false, false, false, false, false);
    TMySearchRecList list;
    walk.HandleAllFilesIn(platform::FileNameToUtf16(folder.string()), &list);
    if (list.Count() != 1 || platform::FileNameToBytes(list.GetAMySearchRec(0).ShortName) != file)
        Fail("file name not walked");
    std::filesystem::remove(folder / file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckName(std::string(reinterpret_cast<const char*>(data), size));
    const std::filesystem::path zip = Folder() / "fuzz.zip";
    {
        std::ofstream out(zip, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    const std::u16string folder = platform::Utf8ToUtf16(Folder().string()) + u"/";
    const std::u16string archive = folder + u"fuzz.zip";
    TPeruseDir walk(u"*.txt", u"*", u"*", u"", u"", false, true, false, false, false);
    TMySearchRecList list;
    walk.HandleAllFilesIn(folder, &list);
    if (list.Count() < 1 || list.GetAMySearchRec(list.Count() - 1).ShortName != u"plain.txt")
        Fail("the folder's own text was lost");
    std::unique_ptr<platform::TZipFile> opened;
    try {
        opened = std::make_unique<platform::TZipFile>(zip);
    } catch (const platform::EZipError&) {
    }
    for (int i = 0; i + 1 < list.Count(); ++i) {
        const TMySearchRec rec = list.GetAMySearchRec(i);
        if (rec.Number_Within_Zip < 1 || rec.Size < 0)
            Fail("entry record");
        if (ZipFileFullFileName(rec.ShortName) != archive)
            Fail("archive name");
        if (!opened)
            Fail("entries from an archive that does not open");
        const platform::TZipEntry entry = opened->Entry(rec.Number_Within_Zip - 1);
        if (ZipFileWantedFileNameWithin(rec.ShortName) != platform::Utf8ToUtf16(entry.name))
            Fail("entry name");
        try {
            const std::string bytes = opened->Read(rec.Number_Within_Zip - 1, 1 << 20);
            if (bytes.size() != entry.size)
                Fail("entry size");
        } catch (const platform::EZipError&) {
        }
    }
    return 0;
}
