// Walks over the components of a form (collecting those of given classes or
// with a given property, applying an operation to each), setting published
// properties by name without failing, and the decoding of the messages the
// suite's tools send each other.
//
// A walk visits the components the form owns, in the form's order, and from
// each visited control its child controls, depth first; each component once.
// Before each visit it lets the tool process its pending messages (the
// yield hook). Lists filled by the walks borrow the components.
//
// A message carries a first parameter whose low 16 bits are a code and whose
// high 16 bits are the calling tool, and a second parameter: the sending
// window (as a negative or positive number) or an additional value. No
// message crosses processes here; the tools call the decoders with the
// parameters they received. Pure functions, any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/export.h"
#include "platform/formcontrols.h"
#include "runtime1/core/my_types_mini.h"

namespace qm7 {

// A class reference: whether an object is an instance of the class.
using TComponentClass = std::function<bool(const platform::TObject*)>;
template <class T> TComponentClass ClassOf() {
    return [](const platform::TObject* o) { return dynamic_cast<const T*>(o) != nullptr; };
}
// An operation on one component (a control or a menu item).
using TDoThisProc = std::function<void(platform::TComponent*)>;

// Sets the published property; false when the object has no such property
// or the value does not fit it. Never throws.
QM7_EXPORT bool TrySetPropValue(platform::TObject* obj, std::u16string_view name,
                                const platform::TPropValue& value);
// The object has the published property and its ordinal value differs from
// value (an object property counts as its address, null as 0).
QM7_EXPORT bool ObjHasPropertyAndNotValue(platform::TObject* obj, std::u16string_view name,
                                          int64_t value);
// Appends every named component for which ObjHasPropertyAndNotValue holds.
QM7_EXPORT void FindComponentsWPropertyOfTypes(platform::TComponent& form,
                                               std::vector<platform::TComponent*>& list,
                                               std::u16string_view name, int64_t value);
// Appends, once each, every named component that is an instance of one of
// the classes or (when classes is not empty) has image lists attached (an
// "Images" property that is set).
QM7_EXPORT void LoadAllRelevantComponentsOfForm(platform::TComponent& form,
                                                const std::vector<TComponentClass>& classes,
                                                std::vector<platform::TComponent*>& list);
// Calls proc, when set, for every named component once for each class of
// the list it is an instance of.
QM7_EXPORT void SetAllOfXTypesComponentsToDoThis(platform::TComponent& form,
                                                 const TDoThisProc& proc,
                                                 const std::vector<TComponentClass>& classes);
QM7_EXPORT void SetAllOfThisComponentsToDoThis(platform::TComponent& form, const TDoThisProc& proc,
                                               const TComponentClass& c);
QM7_EXPORT void SetAllOfTheseComponentsToDoThis(platform::TComponent& form, const TDoThisProc& proc,
                                                const TComponentClass& c1,
                                                const TComponentClass& c2);

// A message as a window receives it.
struct TMessage {
    uint32_t Msg = 0;
    uint64_t WParam = 0; // the first parameter
    int64_t LParam = 0;  // the second parameter
    int64_t Result = 0;
};

// code := low 16 bits of the first parameter, calling_tool := its high 16
// bits (tt_no_tool past the table); window := |second parameter| (in 64
// bits, so that -2^31 gives 2^31). The message's result := 0.
QM7_EXPORT my_message_type MessageFromCallingProgram(TMessage& message);
// code and calling_tool as above; additional := the second parameter's low
// 32 bits. The message's result := 0.
QM7_EXPORT my_extra_message_type MessageExtraFromCallingProgram(TMessage& message);

} // namespace qm7
