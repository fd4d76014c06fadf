// The older record layouts are plain data; their sizes and offsets are
// checked where they are declared. This unit compiles the header on its own
// so that it stands without the readers.
#include "runtime1/definitions/wdef_old.h"
