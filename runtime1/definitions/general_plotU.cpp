// The plot records are plain data; this unit checks that the header stands
// on its own.
#include "runtime1/definitions/general_plotU.h"
