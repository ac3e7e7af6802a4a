#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmMenuCamere : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmMenuCamere(Screens& screens);
};

} // namespace solvanta
