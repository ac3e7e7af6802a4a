#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmAllegaCartella : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
