#include "styledcontrols/components_and_ControlsU_base.h"

namespace qm7 {

namespace {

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
    out.additional = int32_t(uint32_t(uint64_t(message.LParam)));
    message.Result = 0;
    return out;
}

} // namespace qm7
