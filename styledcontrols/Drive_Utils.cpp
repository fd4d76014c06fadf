/*
 * Reports whether a mount point sits on USB and lists the USB mount points. Both scan
 * platform::Drives() afresh on each call.
 */
#include "styledcontrols/Drive_Utils.h"

#include "platform/drives.h"
#include "platform/folder.h"

namespace qm7 {

uint8_t GetBusType(std::u16string_view drive) {
    std::string name = platform::FileNameToBytes(drive);
    // One trailing "/" is dropped so "/mnt/x/" matches the mount point "/mnt/x"; the size test
    // keeps the root "/" whole.
    if (name.size() > 1 && name.back() == '/')
        name.pop_back();
    for (const platform::TDrive& d : platform::Drives())
        if (d.mount_point == name)
            return d.usb ? kUsbBusType : 0;
    return 0;
}

void GetUsbDrives(platform::TStringList& list) {
    for (const platform::TDrive& d : platform::Drives())
        if (d.usb)
            list.Add(platform::FileNameToUtf16(platform::DriveRoot(d)));
}

} // namespace qm7
