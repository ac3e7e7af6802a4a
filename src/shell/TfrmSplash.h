#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmSplash : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmSplash(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
