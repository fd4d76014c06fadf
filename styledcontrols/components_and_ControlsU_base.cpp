/*
 * Finds and acts on a form's components through a single walk, and unpacks the suite's inter-tool
 * messages. Walk is the one traversal behind the property search, the relevant-component
 * collection and the SetAll family, and each of these skips components whose Name is empty.
 * ObjHasPropertyAndNotValue serves both the property search and the "Images" test. Both decoders
 * take the code and tool from CodeAndTool and set the message's Result to 0.
 */
#include "styledcontrols/components_and_ControlsU_base.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "runtime1/core/myKpSmall.h"

namespace qm7 {

namespace {

using platform::TComponent;

// Every component of the walk, in order, each once.
void Walk(TComponent& form, const std::function<void(TComponent*)>& visit) {
    // The seen set stops a component that is both owned by the form and a child of a visited
    // control from being visited twice, and it also ends any cycle.
    std::unordered_set<const TComponent*> seen;
    std::function<void(TComponent*)> one = [&](TComponent* c) {
        if (!seen.insert(c).second)
            return;
        MyYieldProcess();
        visit(c);
        if (auto* control = dynamic_cast<platform::TControl*>(c))
            for (int i = 0; i < control->ControlCount(); ++i)
                one(control->Controls(i));
    };
    // Only owned components start the walk; a control's children are reached through that control
    // even when the form does not own them.
    for (int i = 0; i < form.ComponentCount(); ++i)
        one(form.Components(i));
}

// Only bits 0-31 of the first parameter are used. For example, 0x000502BF gives code 703 and tool
// 5 when 5 is below kToolTypeCount, and tt_no_tool otherwise.
Tcode_and_tool CodeAndTool(uint64_t first) {
    Tcode_and_tool out;
    out.code = uint16_t(first & 0xFFFF);
    const uint32_t tool = uint32_t((first >> 16) & 0xFFFF);
    out.calling_tool = tool < uint32_t(kToolTypeCount) ? tool_type(tool) : tt_no_tool;
    return out;
}

} // namespace

my_message_type MessageFromCallingProgram(TMessage& message) {
    my_message_type out;
    out.code_and_tool = CodeAndTool(message.WParam);
    const int64_t second = message.LParam;
    // |INT64_MIN| does not fit: its magnitude as an unsigned number.
    out.window_which_sent_it =
        TWindowHandle(second < 0 ? uint64_t(0) - uint64_t(second) : uint64_t(second));
    message.Result = 0;
    return out;
}

my_extra_message_type MessageExtraFromCallingProgram(TMessage& message) {
    my_extra_message_type out;
    out.code_and_tool = CodeAndTool(message.WParam);
    // The low 32 bits are read as signed, so an LParam of 0xFFFFFFFF gives -1 and 0x100000005
    // gives 5.
    out.additional = int32_t(uint32_t(uint64_t(message.LParam)));
    message.Result = 0;
    return out;
}

bool TrySetPropValue(platform::TObject* obj, std::u16string_view name,
                     const platform::TPropValue& value) {
    try {
        platform::SetPublishedProp(obj, name, value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ObjHasPropertyAndNotValue(platform::TObject* obj, std::u16string_view name, int64_t value) {
    const std::optional<platform::TPropValue> v = platform::GetPublishedProp(obj, name);
    if (!v)
        return false;
    int64_t ordinal = 0;
    // A bool counts as 0 or 1; any other kind of value, such as text, makes the result false
    // whatever value is.
    if (const auto* i = std::get_if<int64_t>(&*v))
        ordinal = *i;
    else if (const auto* b = std::get_if<bool>(&*v))
        ordinal = *b ? 1 : 0;
    else if (const auto* o = std::get_if<platform::TObject*>(&*v))
        ordinal = int64_t(reinterpret_cast<intptr_t>(*o));
    else
        return false; // no ordinal value
    return ordinal != value;
}

void FindComponentsWPropertyOfTypes(TComponent& form, std::vector<TComponent*>& list,
                                    std::u16string_view name, int64_t value) {
    Walk(form, [&](TComponent* c) {
        if (!c->Name.empty() && ObjHasPropertyAndNotValue(c, name, value))
            list.push_back(c);
    });
}

void LoadAllRelevantComponentsOfForm(TComponent& form, const std::vector<TComponentClass>& classes,
                                     std::vector<TComponent*>& list) {
    Walk(form, [&](TComponent* c) {
        // The check against list keeps one entry per component, even across calls that reuse the
        // same list; it costs a linear search per component.
        if (c->Name.empty() || std::find(list.begin(), list.end(), c) != list.end())
            return;
        const bool of_a_class =
            std::any_of(classes.begin(), classes.end(), [c](const auto& k) { return k(c); });
        // A null object reads as 0 here, so an object-valued Images qualifies only when it points
        // at something.
        if (of_a_class || (!classes.empty() && ObjHasPropertyAndNotValue(c, u"Images", 0)))
            list.push_back(c);
    });
}

void SetAllOfXTypesComponentsToDoThis(TComponent& form, const TDoThisProc& proc,
                                      const std::vector<TComponentClass>& classes) {
    if (!proc)
        return;
    Walk(form, [&](TComponent* c) {
        if (c->Name.empty())
            return;
        // A component that matches two classes of the list, such as a class and its base, gets
        // proc twice.
        for (const TComponentClass& k : classes)
            if (k(c))
                proc(c);
    });
}

void SetAllOfThisComponentsToDoThis(TComponent& form, const TDoThisProc& proc,
                                    const TComponentClass& c) {
    SetAllOfXTypesComponentsToDoThis(form, proc, {c});
}

void SetAllOfTheseComponentsToDoThis(TComponent& form, const TDoThisProc& proc,
                                     const TComponentClass& c1, const TComponentClass& c2) {
    SetAllOfXTypesComponentsToDoThis(form, proc, {c1, c2});
}

} // namespace qm7
