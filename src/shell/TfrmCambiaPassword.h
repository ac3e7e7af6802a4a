#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmCambiaPassword : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(Screens& screens);
};

} // namespace solvanta
