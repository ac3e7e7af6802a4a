#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmSlideshow_Dipendenti : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmSlideshow_Dipendenti(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
