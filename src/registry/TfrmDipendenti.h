#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmDipendenti : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmDipendenti(Screens& screens);
};

} // namespace solvanta
