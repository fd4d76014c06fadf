// The platform layer's code and state exist once among the runtime packs and
// the qm tool: in QM7GeneralRuntimePack1, which exports them. Read from the
// dynamic symbol tables of the built files, so that a second copy shows even
// where the dynamic linker would hide it by picking one definition.
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const std::string kBinaryDir = QM_BINARY_DIR;

// The sections of a 64-bit ELF file held in memory.
class TElfSections {
public:
    explicit TElfSections(const std::string& bytes) : bytes_(bytes) {
        if (bytes.size() >= sizeof header_)
            std::memcpy(&header_, bytes.data(), sizeof header_);
    }
    bool IsElf64() const {
        return bytes_.size() >= sizeof header_ &&
               std::memcmp(header_.e_ident, ELFMAG, SELFMAG) == 0 &&
               header_.e_ident[EI_CLASS] == ELFCLASS64;
    }
    size_t Count() const { return header_.e_shnum; }
    // The section header, or an empty one beyond the file.
    Elf64_Shdr Section(size_t i) const {
        Elf64_Shdr s{};
        const size_t at = header_.e_shoff + i * sizeof s;
        if (i < header_.e_shnum && at + sizeof s <= bytes_.size())
            std::memcpy(&s, bytes_.data() + at, sizeof s);
        return s;
    }
    // Entry k of a table section, or false beyond it or the file.
    template <class T> bool Entry(const Elf64_Shdr& table, size_t k, T& out) const {
        const size_t at = table.sh_offset + k * sizeof(T);
        if ((k + 1) * sizeof(T) > table.sh_size || at + sizeof(T) > bytes_.size())
            return false;
        std::memcpy(&out, bytes_.data() + at, sizeof(T));
        return true;
    }
    // The text at offset in a string table section, or empty.
    std::string Text(const Elf64_Shdr& strings, size_t offset) const {
        if (offset >= strings.sh_size || strings.sh_offset + strings.sh_size > bytes_.size())
            return {};
        return std::string(bytes_.data() + strings.sh_offset + offset);
    }

private:
    const std::string& bytes_;
    Elf64_Ehdr header_{};
};

// The dynamic symbols that a copy relocation fills: the executable only
// holds the one object of the library that defines it.
std::set<size_t> CopyRelocated(const TElfSections& elf, size_t dynsym) {
    std::set<size_t> copied;
    for (size_t i = 0; i < elf.Count(); ++i) {
        const Elf64_Shdr rela = elf.Section(i);
        if (rela.sh_type != SHT_RELA || rela.sh_link != dynsym)
            continue;
        Elf64_Rela r;
        for (size_t k = 0; elf.Entry(rela, k, r); ++k)
            if (ELF64_R_TYPE(r.r_info) == R_X86_64_COPY)
                copied.insert(ELF64_R_SYM(r.r_info));
    }
    return copied;
}

// The names a 64-bit ELF file defines in its dynamic symbol table; none when
// the file is not one.
std::optional<std::set<std::string>> DefinedDynamicSymbols(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const TElfSections elf(bytes);
    if (!elf.IsElf64())
        return std::nullopt;
    std::set<std::string> names;
    for (size_t i = 0; i < elf.Count(); ++i) {
        const Elf64_Shdr symbols = elf.Section(i);
        if (symbols.sh_type != SHT_DYNSYM)
            continue;
        const Elf64_Shdr strings = elf.Section(symbols.sh_link);
        const std::set<size_t> copied = CopyRelocated(elf, i);
        Elf64_Sym sym;
        for (size_t k = 0; elf.Entry(symbols, k, sym); ++k)
            if (sym.st_shndx != SHN_UNDEF && !copied.contains(k))
                names.insert(elf.Text(strings, sym.st_name));
    }
    return names;
}

// Functions, variables, type information and virtual tables of qm7::platform.
bool IsPlatformSymbol(const std::string& name) {
    static const std::regex kPlatform("^_Z(T[IVS])?NK?3qm78platform.*");
    return std::regex_match(name, kPlatform);
}

TEST(PlatformCopies, OneDefinitionOfEachPlatformSymbolAmongThePacksAndQm) {
    const std::vector<std::string> files = {
        kBinaryDir + "/lib/libQM7GeneralRuntimePack1.so",
        kBinaryDir + "/lib/libQM7GeneralRuntimePack2.so",
        kBinaryDir + "/lib/libQM7StyledListboxPack.so",
        kBinaryDir + "/lib/libQM7AdvProgressBarPack.so",
        kBinaryDir + "/lib/libQM7Lemmatiser.so",
        kBinaryDir + "/bin/qm",
    };
    std::map<std::string, std::vector<std::string>> defined_in;
    for (const std::string& file : files) {
        const auto names = DefinedDynamicSymbols(file);
        ASSERT_TRUE(names) << file << " is not a 64-bit ELF file";
        for (const std::string& name : *names)
            if (IsPlatformSymbol(name))
                defined_in[name].push_back(file);
    }
    ASSERT_TRUE(defined_in.contains("_ZN3qm78platform14SystemCodePageEv"));
    for (const auto& [name, where] : defined_in) {
        EXPECT_EQ(where.size(), 1u) << name << " is defined in " << where.size() << " files";
        EXPECT_EQ(where.front(), files.front()) << name;
    }
}

// The libraries a file names as needed (DT_NEEDED).
std::vector<std::string> NeededLibraries(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string bytes(size_t(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    const TElfSections elf(bytes);
    std::vector<std::string> needed;
    for (size_t i = 0; elf.IsElf64() && i < elf.Count(); ++i) {
        const Elf64_Shdr dynamic = elf.Section(i);
        if (dynamic.sh_type != SHT_DYNAMIC)
            continue;
        const Elf64_Shdr strings = elf.Section(dynamic.sh_link);
        Elf64_Dyn d;
        for (size_t k = 0; elf.Entry(dynamic, k, d) && d.d_tag != DT_NULL; ++k)
            if (d.d_tag == DT_NEEDED)
                needed.push_back(elf.Text(strings, d.d_un.d_val));
    }
    return needed;
}

// Only what draws links cairo and pango: qm and the styled controls do, the
// other libraries do not.
TEST(PlatformCopies, OnlyWhatDrawsLinksCairo) {
    const auto draws = [](const std::string& file) {
        for (const std::string& name : NeededLibraries(file))
            if (name.starts_with("libcairo") || name.starts_with("libpango"))
                return true;
        return false;
    };
    for (const char* library :
         {"libQM7GeneralRuntimePack1.so", "libQM7GeneralRuntimePack2.so", "libQM7Lemmatiser.so"}) {
        const std::string file = kBinaryDir + "/lib/" + library;
        ASSERT_FALSE(NeededLibraries(file).empty()) << file;
        EXPECT_FALSE(draws(file)) << library;
    }
    EXPECT_TRUE(draws(kBinaryDir + "/bin/qm"));
    // The styled controls keep their pictures and image lists as cairo images.
    EXPECT_TRUE(draws(kBinaryDir + "/lib/libQM7StyledListboxPack.so"));
}

} // namespace
