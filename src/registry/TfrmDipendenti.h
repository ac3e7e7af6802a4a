#pragma once
#include "shell/ScreenBase.h"

namespace solvanta {

class TfrmDipendenti : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmDipendenti(Screens& screens);

protected:
    // Closing the card (its exit button or the title bar) returns to the start menu.
    void closeEvent(QCloseEvent* event) override;
};

} // namespace solvanta
