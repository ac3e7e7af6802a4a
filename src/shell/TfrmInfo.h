#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmInfo : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmInfo(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
