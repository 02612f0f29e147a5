#include "app/ProgramWindows.h"

namespace gv {

OtherWindows programWindows()
{
    OtherWindows windows;
    return windows;
}

} // namespace gv
