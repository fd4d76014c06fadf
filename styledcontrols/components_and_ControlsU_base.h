// The decoding of the messages the suite's tools send each other.
//
// A message carries a first parameter whose low 16 bits are a code and whose
// high 16 bits are the calling tool, and a second parameter: the sending
// window (as a negative or positive number) or an additional value. No
// message crosses processes here; the tools call the decoders with the
// parameters they received. Pure functions, any thread.
#pragma once

#include <cstdint>

#include "platform/export.h"
#include "runtime1/core/my_types_mini.h"

namespace qm7 {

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
