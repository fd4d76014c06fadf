/*
 * Backs qm's command-line layer: a registry of subcommands kept sorted by name, the TArgs methods
 * that take options out of the argument list, and text helpers the commands share. Each TArgs
 * method erases what it takes, so Positionals, called last, finds only real positionals and
 * options nobody took, which it rejects. Options are sought only before the first "--".
 */
#include "tools/qm/qm.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/text.h"

namespace qm7::tool {

namespace {

std::vector<TCommand>& Registry() {
    // A function-local static, built on first use, so registration from static TRegisterCommand
    // objects in other files does not depend on their initialisation order.
    static std::vector<TCommand> commands;
    return commands;
}

// "--name" and "-x"; a lone "-" is a positional (standard input).
bool IsOptionWord(const std::string& a) {
    return a.size() > 1 && a[0] == '-';
}

} // namespace

void RegisterCommand(TCommand command) {
    auto& commands = Registry();
    // Inserting at the lower bound keeps the list sorted by name; a duplicate name goes in before
    // the one already there.
    auto at = std::lower_bound(commands.begin(), commands.end(), command.name,
                               [](const TCommand& c, const std::string& n) { return c.name < n; });
    commands.insert(at, std::move(command));
}

const std::vector<TCommand>& Commands() {
    return Registry();
}

bool TArgs::Flag(std::string_view name) {
    const std::string word = "--" + std::string(name);
    const auto options_end = std::find(args_.begin(), args_.end(), "--");
    // remove packs the other words to the front of the range and erase drops the tail, so every
    // copy of the flag is taken.
    const auto kept = std::remove(args_.begin(), options_end, word);
    const bool given = kept != options_end;
    args_.erase(kept, options_end);
    return given;
}

std::vector<std::string> TArgs::TakeAll(std::string_view name) {
    const std::string word = "--" + std::string(name);
    std::vector<std::string> values;
    for (size_t i = 0; i < args_.size() && args_[i] != "--";) {
        if (args_[i] == word) {
            if (i + 1 >= args_.size())
                throw TUsageError("The option " + word + " needs a value.");
            // The word after --name is its value whatever it is: "--output --new-name" gives the
            // value "--new-name".
            values.push_back(args_[i + 1]);
            // Erasing both words leaves i on the word that followed, so i is not advanced.
            args_.erase(args_.begin() + long(i), args_.begin() + long(i) + 2);
        } else if (args_[i].starts_with(word + "=")) {
            values.push_back(args_[i].substr(word.size() + 1));
            args_.erase(args_.begin() + long(i));
        } else {
            ++i;
        }
    }
    return values;
}

std::optional<std::string> TArgs::Option(std::string_view name) {
    std::vector<std::string> values = TakeAll(name);
    if (values.empty())
        return std::nullopt;
    return std::move(values.back()); // the last one given wins
}

std::optional<int64_t> TArgs::IntOption(std::string_view name, int64_t min, int64_t max) {
    const auto text = Option(name);
    if (!text)
        return std::nullopt;
    int64_t value = 0;
    // from_chars takes no leading '+' or space, so "+5" and " 5" are usage errors; trailing text
    // such as "5x" fails the end check.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || value < min || value > max)
        throw TUsageError("The option --" + std::string(name) + " needs a whole number from " +
                          std::to_string(min) + " to " + std::to_string(max) + ", not \"" + *text +
                          "\".");
    return value;
}

std::optional<std::pair<int32_t, int32_t>> WordsLeftAndRight(std::string_view text) {
    const auto number = [](std::string_view s, int32_t& v) {
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
        // Each side must be all digits with a value from 0 to 1000: "5,3" gives (5, 3), while
        // "5,", ",3" and "5,3,1" give nothing, the last because the right side "3,1" does not end
        // after its number.
        return error == std::errc() && end == s.data() + s.size() && v >= 0 && v <= 1000;
    };
    const size_t comma = text.find(',');
    int32_t left = -1, right = -1;
    if (comma == std::string_view::npos || !number(text.substr(0, comma), left) ||
        !number(text.substr(comma + 1), right))
        return std::nullopt;
    return std::pair{left, right};
}

std::vector<std::string> TArgs::Options(std::string_view name) {
    return TakeAll(name);
}

std::vector<std::string> TArgs::Positionals() {
    std::vector<std::string> rest;
    bool options_ended = false;
    for (const std::string& a : args_) {
        if (!options_ended && a == "--") {
            options_ended = true;
            continue;
        }
        if (!options_ended && IsOptionWord(a))
            throw TUsageError("Unknown option " + a + "; see qm help.");
        rest.push_back(a);
    }
    // The list is emptied, so a second call returns nothing.
    args_.clear();
    return rest;
}

std::filesystem::path SamplesDir() {
    if (const char* dir = std::getenv("QM_SAMPLES_DIR"); dir != nullptr && *dir != '\0')
        return dir;
    return QM_DEFAULT_SAMPLES_DIR;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error code keeps is_directory from throwing; a path that cannot be checked goes on to
    // the open below.
    if (std::filesystem::is_directory(path, error))
        throw TInputError(Display(path) + " is a folder, not a file.");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw TInputError("Cannot open " + Display(path) + ".");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        throw TInputError("Cannot read " + Display(path) + ".");
    return std::move(bytes).str();
}

std::string Display(const std::filesystem::path& path) {
    return path.string();
}

std::string ToUtf8(std::u16string_view text) {
    // A surrogate without its other half has no UTF-8 form: U+FFFD stands
    // for it, so that strict readers take what qm writes.
    std::u16string whole(text);
    for (size_t i = 0; i < whole.size(); ++i) {
        const char16_t c = whole[i];
        if (c < 0xD800 || c > 0xDFFF)
            continue;
        // A high surrogate followed by a low one is a pair, kept, and the loop skips its low half;
        // a lone low surrogate, or a high one at the end or before anything else, becomes U+FFFD:
        // u"\xD800A" gives U+FFFD then "A".
        if (c <= 0xDBFF && i + 1 < whole.size() && whole[i + 1] >= 0xDC00 && whole[i + 1] <= 0xDFFF)
            ++i;
        else
            whole[i] = 0xFFFD;
    }
    return platform::Utf16ToUtf8(whole);
}

std::u16string FromUtf8(std::string_view text) {
    return platform::Utf8ToUtf16(text);
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        // Control bytes and DEL become \x escapes (a tab gives \x09); bytes from 0x80 up pass
        // through, so UTF-8 stays readable.
        if (c < 0x20 || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

} // namespace qm7::tool
