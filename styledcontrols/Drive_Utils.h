// The bus a drive sits on, and the drives that sit on USB.
//
// A drive is a mount point of platform/drives.h, named with or without its
// trailing "/"; the facts come from that module's mount table and sysfs tree
// (which tests point at fixtures). Network file systems never count as USB.
// Any thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/export.h"
#include "platform/stringlist.h"

namespace qm7 {

inline constexpr uint8_t kUsbBusType = 7;

// kUsbBusType when the drive mounted at the name sits on a USB bus, else 0
// (also for a name that is no mount point).
QM7_EXPORT uint8_t GetBusType(std::u16string_view drive);
// Adds the mount point, with its trailing "/", of every USB drive.
QM7_EXPORT void GetUsbDrives(platform::TStringList& list);

} // namespace qm7
