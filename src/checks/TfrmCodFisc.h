#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmCodFisc : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmCodFisc(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
