#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmAnteprimaPlanning : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmAnteprimaPlanning(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
