#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmGuida : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmGuida(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
