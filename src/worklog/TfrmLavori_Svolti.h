#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmLavori_Svolti : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmLavori_Svolti(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
