/*
 * Gives the current user's name and up to two initials drawn from it.
 */
#include "runtime1/files/registry_utils.h"

#include "platform/chartype.h"
#include "platform/username.h"

namespace qm7 {

std::u16string Registry_Current_User() {
    return platform::CurrentUserName();
}

// Takes the first two uppercase-letter units in order: "mary Ann Lee" gives "AL", and a name
// without capitals gives "".
std::u16string InitialsOf(const std::u16string& name) {
    std::u16string initials;
    for (size_t i = 0; i < name.size() && initials.size() < 2; ++i)
        if (platform::GeneralCategory(name[i]) == platform::gcUppercaseLetter)
            initials += name[i];
    return initials;
}

std::u16string Registry_Current_User_Initials() {
    return InitialsOf(Registry_Current_User());
}

} // namespace qm7
