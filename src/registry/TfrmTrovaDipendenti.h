#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmTrovaDipendenti : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmTrovaDipendenti(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
