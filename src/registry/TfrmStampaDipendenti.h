#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmStampaDipendenti : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmStampaDipendenti(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
