#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmGiorno : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmGiorno(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
