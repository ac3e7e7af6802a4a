#pragma once
// Shows the print preview of the card shown on the employee card screen.
#include "registry/CardPrintDialog.h"

namespace solvanta {

class TfrmAnteprimaDipendenti : public CardPrintDialog {
    Q_OBJECT
public:
    explicit TfrmAnteprimaDipendenti(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
