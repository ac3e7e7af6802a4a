#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmIban : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmIban(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
