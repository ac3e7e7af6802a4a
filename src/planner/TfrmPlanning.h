#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmPlanning : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmPlanning(Screens& screens);
};

} // namespace solvanta
