// Word-processor documents: the bytes as an archive read by DOCXFileText and
// by the text reader, and the bytes as a document part's XML read by
// DOCXDocumentText. Checks that the text holds no more characters than the
// XML and that the reader gives what DOCXFileText gives.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/text.h"
#include "platform/zipfile.h"
#include "runtime1/files/text_reader.h"
#include "runtime1/strings/my_string_functions.h"

using namespace qm7;

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        fprintf(stderr, "%s\n", what);
        abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // As a document part.
    const std::u16string xml = platform::Utf8ToUtf16(bytes);
    const std::u16string text = DOCXDocumentText(xml);
    size_t lines = 0;
    for (const char16_t c : xml)
        lines += c == u'<';
    Check(text.size() <= xml.size() + 2 * lines, "document text longer than its XML");

    // As an archive.
    if (size >= 4 && bytes.compare(0, 2, "PK") == 0) {
        std::u16string direct;
        bool direct_ok = true;
        try {
            const platform::TZipFile zip = platform::TZipFile::FromBytes(bytes);
            direct = DOCXFileText(zip);
        } catch (const platform::EZipError&) {
            direct_ok = false;
        }
        try {
            TTextReaderOptions options;
            options.markup.mode = TMarkupMode::keep;
            TTextReader reader(StringBytesOpener(bytes), options);
            std::string why;
            if (reader.Open(why)) {
                std::u16string read;
                while (reader.Read(read, 7)) {
                }
                // The reader decodes the references DOCXFileText keeps.
                std::u16string expected;
                TReferenceDecoder references(nullptr);
                references.Feed(direct, expected);
                references.Finish(expected);
                Check(!direct_ok || !reader.Document() || read == expected,
                      "the reader gives another text");
            }
        } catch (const std::exception&) {
        }
    }
    return 0;
}
