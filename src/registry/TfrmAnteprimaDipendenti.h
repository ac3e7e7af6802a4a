#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmAnteprimaDipendenti : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmAnteprimaDipendenti(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
