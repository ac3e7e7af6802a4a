#pragma once
#include "shell/ScreenBase.h"

class QLabel;

namespace solvanta {

// The planner selection: a year and an employee lead to that employee's planner.
class TfrmMenuCamere : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmMenuCamere(Screens& screens);

    QLabel* lblMemory() const { return m_lblMemory; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_lblMemory;
};

} // namespace solvanta
