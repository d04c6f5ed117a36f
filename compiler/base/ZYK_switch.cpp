// The one instance of the compiler switches and the processor model.
#include "ZYK_switch.h"

namespace zyk {

Switches Sw;
cpus CPU = Pentium;

}  // namespace zyk
