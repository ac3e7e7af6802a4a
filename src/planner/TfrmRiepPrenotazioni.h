#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmRiepPrenotazioni : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmRiepPrenotazioni(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
