#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmAvvio : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmAvvio(Screens& screens);
};

} // namespace solvanta
