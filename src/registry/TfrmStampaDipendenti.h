#pragma once
// Prints the card shown on the employee card screen.
#include "registry/CardPrintDialog.h"

namespace solvanta {

class TfrmStampaDipendenti : public CardPrintDialog {
    Q_OBJECT
public:
    explicit TfrmStampaDipendenti(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
