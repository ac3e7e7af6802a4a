#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmStampaPlanning : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmStampaPlanning(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
