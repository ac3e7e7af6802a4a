#include "shell/ShellPictures.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerShellResource()
{
    Q_INIT_RESOURCE(shell);
}

namespace solvanta {

void initShellPictures()
{
    static const bool registered = (registerShellResource(), true);
    Q_UNUSED(registered);
}

} // namespace solvanta
