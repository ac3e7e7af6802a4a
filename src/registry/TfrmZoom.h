#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmZoom : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmZoom(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
