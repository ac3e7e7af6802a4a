#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmIntervallo : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmIntervallo(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
