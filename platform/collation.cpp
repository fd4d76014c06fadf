/*
 * Opens ICU collators for Windows locale identifiers, shapes them with Windows-style comparison
 * flags, and caches them for the life of the process. CachedCollator is the entry point: it maps a
 * key of locale, flags and fallback to a collator that OpenCollator builds once. OpenCollator
 * tries the locale's ICU name first, then the root order when the fallback allows it, and
 * ApplyFlags sets the strength and attributes. Collate and CollationKey work with a collator
 * handed out this way, while CompareFolded needs none.
 */
#include "platform/collation.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include "platform/settings.h"

namespace qm7::platform {

namespace {

int Sign(int v) {
    return (v > 0) - (v < 0);
}

void ApplyFlags(UCollator* collator, uint32_t flags) {
    // The strength follows the strongest ignore flag. NORM_IGNORENONSPACE gives primary, so only
    // base letters count; NORM_IGNORECASE alone gives secondary, so accents still count; no flag
    // gives tertiary.
    UColAttributeValue strength = UCOL_TERTIARY;
    if (flags & NORM_IGNORENONSPACE)
        strength = UCOL_PRIMARY;
    else if (flags & NORM_IGNORECASE)
        strength = UCOL_SECONDARY;
    ucol_setStrength(collator, strength);
    UErrorCode status = U_ZERO_ERROR;
    // Primary strength would also drop case, so the case level brings case back when only accents
    // are to be ignored.
    if ((flags & NORM_IGNORENONSPACE) && !(flags & NORM_IGNORECASE))
        ucol_setAttribute(collator, UCOL_CASE_LEVEL, UCOL_ON, &status);
    if (flags & NORM_IGNORESYMBOLS)
        ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &status);
    if (flags & SORT_DIGITSASNUMBERS)
        ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
}

UCollator* OpenCollator(uint32_t lcid, uint32_t flags, bool root_when_unknown) {
    const std::string name = IcuLocaleOf(lcid);
    UCollator* collator = nullptr;
    UErrorCode status = U_ZERO_ERROR;
    // An empty ICU name skips opening the locale and leaves collator null, so the root fallback
    // below can still apply.
    if (!name.empty())
        collator = ucol_open(name.c_str(), &status);
    if (U_FAILURE(status))
        collator = nullptr;
    if (collator == nullptr && root_when_unknown) {
        status = U_ZERO_ERROR;
        collator = ucol_open("", &status);
        if (U_FAILURE(status))
            collator = nullptr;
    }
    if (collator != nullptr)
        ApplyFlags(collator, flags);
    return collator;
}

} // namespace

const UCollator* CachedCollator(uint32_t lcid, uint32_t flags, bool root_when_unknown) {
    struct TCache {
        std::mutex mutex;
        std::map<std::tuple<uint32_t, uint32_t, bool>, UCollator*> collators;
    };
    // Never destroyed: a collator may be in use while the process ends.
    static TCache* cache = new TCache;
    std::lock_guard lock(cache->mutex);
    // operator[] inserts a null slot for a new key. A failed open leaves that slot null, so the
    // next call with the same key tries to open it again.
    UCollator*& slot = cache->collators[{lcid, flags, root_when_unknown}];
    if (slot == nullptr)
        slot = OpenCollator(lcid, flags, root_when_unknown);
    return slot;
}

int Collate(const UCollator* collator, std::u16string_view a, std::u16string_view b) {
    return int(ucol_strcoll(collator, a.data(), int32_t(a.size()), b.data(), int32_t(b.size())));
}

std::string CollationKey(const UCollator* collator, std::u16string_view text) {
    // Starts with 64 bytes. ucol_getSortKey returns the length it needs, including the closing
    // zero, so a longer key costs one reassign and a second call.
    std::string key(64, '\0');
    for (;;) {
        const int32_t needed =
            ucol_getSortKey(collator, text.data(), int32_t(text.size()),
                            reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
        // A result of 0 from ICU means it could not make a key.
        if (needed <= 0)
            throw std::runtime_error("cannot make the collation key of a text");
        if (size_t(needed) <= key.size()) {
            key.resize(size_t(needed));
            return key;
        }
        key.assign(size_t(needed), '\0');
    }
}

int CompareFolded(std::u16string_view a, std::u16string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    const int result = u_strCaseCompare(a.data(), int32_t(a.size()), b.data(), int32_t(b.size()),
                                        U_FOLD_CASE_DEFAULT, &status);
    // u_strCaseCompare may return any signed value, and Sign reduces it to -1, 0 or 1. If ICU
    // reports an error, the texts are compared by plain code units with no folding.
    return U_SUCCESS(status) ? Sign(result) : Sign(a.compare(b));
}

} // namespace qm7::platform
