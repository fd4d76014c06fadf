// The folders the suite uses: the user's documents folder and the suite's
// folder inside it, the application-data folder shared by all users, where
// the tools keep their ini files, and whether the program runs from a USB
// stick.
//
// Folders come from GLib (the XDG user folders, the system data folders)
// and the program's own file name; drives from platform/drives.h. Results
// are fresh strings; nothing is cached here but what GLib caches for the
// process. Any thread.
#pragma once

#include <string>

#include "platform/export.h"

namespace qm7 {

// The XDG documents folder, else $HOME/Documents, without a trailing "/".
// Throws std::runtime_error "Couldn't find My Documents folder location."
// when there is no home folder either.
QM7_EXPORT std::u16string GetMyDocumentsFolder();
// GetMyDocumentsFolder() + "/qmark7".
QM7_EXPORT std::u16string GetMyDocumentsQmarkFolder();
// The first system data folder (such as /usr/local/share). Throws
// std::runtime_error "Couldn't find All Users\Application Data folder
// location." when the system names none.
QM7_EXPORT std::u16string GetUsersAppDataFolder();
// The program's drive (the mount point of its file system) sits on USB.
QM7_EXPORT bool RunningFromUSBStick();
// The program's folder + "settings_folder.txt" when running from a USB
// stick, else the suite's documents folder + "/settings_folder.txt".
QM7_EXPORT std::u16string FilenameForSettingsFolderInfo();
// Empty unless the settings-folder file exists; else its [Settings] folder
// value, "self" standing for the program's folder (with a trailing "/").
QM7_EXPORT std::u16string Get_Ini_Folder();

} // namespace qm7
