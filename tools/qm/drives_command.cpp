// qm drives: the drives of the machine, their kinds, free space and labels.
#include <cstdio>
#include <string>

#include "platform/drives.h"
#include "runtime1/files/file_utils.h"
#include "tools/qm/qm.h"

namespace qm7::tool {

namespace {

// Gives the word that the help and both output formats use for each kind. A value outside the
// three named kinds falls through to an empty string, which prints as an empty kind column.
const char* KindName(platform::TDriveKind kind) {
    switch (kind) {
    case platform::TDriveKind::fixed:
        return "fixed";
    case platform::TDriveKind::removable:
        return "removable";
    case platform::TDriveKind::network:
        return "network";
    }
    return "";
}

// One drive as it is printed. Both formats test free_mib for a negative value, and print "-" (tsv)
// or null (json) in its place.
struct TDriveLine {
    std::string mount, kind, label;
    long long free_mib = -1; // -1: cannot be examined
    bool most_free = false;
};

// Builds one line per drive, in the order platform::Drives() gives them. The drive with the most
// free space is looked up once, before the loop. Each drive's root is then compared with it as a
// string, so only drives whose root equals that string are marked; if none equals it, no line is
// marked.
std::vector<TDriveLine> DriveLines() {
    const std::string most = ToUtf8(DriveWithMostFreeSpace());
    std::vector<TDriveLine> lines;
    for (const platform::TDrive& d : platform::Drives()) {
        TDriveLine line;
        line.mount = d.mount_point;
        line.kind = KindName(d.kind);
        if (const auto free = platform::FreeBytes(d.mount_point))
            line.free_mib = (long long)(*free / (1024 * 1024));
        // The label is whatever NetworkVolume returns for the mount point, taken through UTF-16
        // and back to UTF-8.
        line.label = ToUtf8(NetworkVolume(FromUtf8(d.mount_point)));
        line.most_free = platform::DriveRoot(d) == most;
        lines.push_back(std::move(line));
    }
    return lines;
}

int Run(TArgs& args) {
    // Options and positionals are checked before DriveLines runs, so a bad command line prints
    // nothing on stdout.
    const std::string format = args.Option("format").value_or("tsv");
    if (format != "tsv" && format != "json")
        throw TUsageError("The option --format takes tsv or json, not \"" + format + "\".");
    if (!args.Positionals().empty())
        throw TUsageError("qm drives takes no arguments.");
    const std::vector<TDriveLine> lines = DriveLines();
    if (format == "json") {
        std::printf("[");
        for (size_t i = 0; i < lines.size(); ++i) {
            const TDriveLine& l = lines[i];
            // Each object but the first is preceded by a comma. Kind is printed without JsonString
            // because KindName only returns plain lowercase words. The std::to_string temporary
            // lives until the printf call ends.
            std::printf(
                "%s{\"mount\":%s,\"kind\":\"%s\",\"free_mib\":%s,\"label\":%s,\"most_free\":%s}",
                i ? "," : "", JsonString(l.mount).c_str(), l.kind.c_str(),
                l.free_mib < 0 ? "null" : std::to_string(l.free_mib).c_str(),
                JsonString(l.label).c_str(), l.most_free ? "true" : "false");
        }
        std::printf("]\n");
        return kExitOk;
    }
    // The TSV form always starts with its header row, unlike the JSON form.
    std::printf("mount\tkind\tfree MiB\tlabel\tmost free\n");
    for (const TDriveLine& l : lines)
        std::printf("%s\t%s\t%s\t%s\t%s\n", l.mount.c_str(), l.kind.c_str(),
                    l.free_mib < 0 ? "-" : std::to_string(l.free_mib).c_str(), l.label.c_str(),
                    l.most_free ? "*" : "");
    return kExitOk;
}

const std::string kHelp =
    "  --format F         tsv (default, with a header row) or json\n"
    "\nEach drive: its mount point, kind (fixed, removable or network), the free\n"
    "space an ordinary user may use in MiB (\"-\" or null when it cannot be\n"
    "examined), its label in square brackets (for a network drive the share it\n"
    "mounts), and \"*\" (json: most_free) for the fixed drive with the most free\n"
    "space. Pseudo file systems and swap are no drives.\n";

const TRegisterCommand reg({"drives", "[--format tsv|json]",
                            "list the drives, their kinds, free space and labels", kHelp, &Run});

} // namespace

} // namespace qm7::tool
