// The platform layer's code and state exist once among the runtime packs and
// the qm tool: in QM7GeneralRuntimePack1, which exports them. Read from the
// dynamic symbol tables of the built files, so that a second copy shows even
// where the dynamic linker would hide it by picking one definition.
#include <elf.h>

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

// The names a 64-bit ELF file defines in its dynamic symbol table; none when
// the file is not one.
std::optional<std::set<std::string>> DefinedDynamicSymbols(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    Elf64_Ehdr header;
    if (bytes.size() < sizeof header)
        return std::nullopt;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return std::nullopt;
    std::set<std::string> names;
    const auto section = [&](size_t i) {
        Elf64_Shdr s{};
        const size_t at = header.e_shoff + i * sizeof s;
        if (i < header.e_shnum && at + sizeof s <= bytes.size())
            std::memcpy(&s, bytes.data() + at, sizeof s);
        return s;
    };
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr symbols = section(i);
        if (symbols.sh_type != SHT_DYNSYM || symbols.sh_offset + symbols.sh_size > bytes.size())
            continue;
        const Elf64_Shdr strings = section(symbols.sh_link);
        for (size_t at = symbols.sh_offset;
             at + sizeof(Elf64_Sym) <= symbols.sh_offset + symbols.sh_size;
             at += sizeof(Elf64_Sym)) {
            Elf64_Sym sym;
            std::memcpy(&sym, bytes.data() + at, sizeof sym);
            if (sym.st_shndx == SHN_UNDEF || sym.st_name >= strings.sh_size ||
                strings.sh_offset + strings.sh_size > bytes.size())
                continue;
            names.insert(bytes.data() + strings.sh_offset + sym.st_name);
        }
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

} // namespace
