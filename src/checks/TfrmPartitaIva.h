#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmPartitaIva : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmPartitaIva(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
