/*
 * Builds an element name by keeping only the ASCII letters of the text, in their original order.
 */
#include "runtime2/headings/my_xml.h"

namespace qm7 {

std::u16string LegalXMLElementTypeNamefromString(std::u16string_view s) {
    std::u16string name;
    for (const char16_t c : s)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            name.push_back(c);
    return name;
}

} // namespace qm7
