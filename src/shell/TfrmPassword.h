#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmPassword : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmPassword(Screens& screens);
};

} // namespace solvanta
