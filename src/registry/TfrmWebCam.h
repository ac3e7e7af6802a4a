#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmWebCam : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmWebCam(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
