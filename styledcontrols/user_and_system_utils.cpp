/*
 * Works out the suite's folders afresh at each call: the documents folder from GLib's XDG lookup,
 * falling back to $HOME and then to GLib's home folder; the first system data folder; and where
 * the file naming the settings folder sits. Paths arrive as bytes from GLib, the environment and
 * the program's file name, and FromBytes turns each into UTF-16. FilenameForSettingsFolderInfo
 * picks the program's folder or the suite's documents folder by RunningFromUSBStick, and
 * Get_Ini_Folder reads the file it names.
 */
#include "styledcontrols/user_and_system_utils.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <glib.h>

#include "platform/drives.h"
#include "platform/folder.h"
#include "platform/inifile.h"
#include "platform/process.h"
#include "runtime1/core/my_types.h"

namespace qm7 {

namespace {

std::u16string FromBytes(std::string_view bytes) {
    return platform::FileNameToUtf16(bytes);
}

// The program's folder with a trailing "/".
std::u16string ProgramFolder() {
    std::string folder = platform::ProgramFileName().parent_path().string();
    // An empty parent, as for a bare relative program name, becomes "/"; "/opt/q/prog" gives
    // "/opt/q/".
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return FromBytes(folder);
}

} // namespace

std::u16string GetMyDocumentsFolder() {
    if (const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
        documents != nullptr && documents[0] != '\0')
        return FromBytes(documents);
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0')
        home = g_get_home_dir();
    if (home == nullptr || home[0] == '\0')
        throw std::runtime_error("Couldn't find My Documents folder location.");
    // home is known to be non-empty here, so back() always has a character to read.
    std::string folder = home;
    if (folder.back() != '/')
        folder += '/';
    return FromBytes(folder + "Documents");
}

std::u16string GetMyDocumentsQmarkFolder() {
    return GetMyDocumentsFolder() + u"/qmark" + FromBytes(std::to_string(kQMMajorVersion));
}

std::u16string GetUsersAppDataFolder() {
    const gchar* const* dirs = g_get_system_data_dirs();
    if (dirs == nullptr || dirs[0] == nullptr || dirs[0][0] == '\0')
        throw std::runtime_error("Couldn't find All Users\\Application Data folder location.");
    return FromBytes(dirs[0]);
}

bool RunningFromUSBStick() {
    const std::filesystem::path program = platform::ProgramFileName();
    if (program.empty())
        return false;
    return platform::DriveOf(program.string()).usb;
}

std::u16string FilenameForSettingsFolderInfo() {
    if (RunningFromUSBStick())
        return ProgramFolder() + u"settings_folder.txt";
    return GetMyDocumentsQmarkFolder() + u"/settings_folder.txt";
}

std::u16string Get_Ini_Folder() {
    const std::u16string file = FilenameForSettingsFolderInfo();
    const std::filesystem::path path = platform::FileNameToBytes(file);
    std::error_code error;
    // The error_code form gives false on any failure instead of throwing, so a missing or
    // unreadable settings file yields an empty result.
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    const platform::TMemIniFile ini(path);
    const std::u16string folder = ini.ReadString(u"Settings", u"folder", u"");
    // The match is exact and case-sensitive: only "self" maps to the program's folder; any other
    // value, empty included, is returned as written.
    return folder == u"self" ? ProgramFolder() : folder;
}

} // namespace qm7
