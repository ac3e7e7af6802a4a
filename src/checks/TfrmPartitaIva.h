#pragma once
#include "checks/CheckDialog.h"

namespace solvanta {

// Tells whether a partita IVA is well formed and, when it is, which VAT office issued it.
class TfrmPartitaIva : public CheckDialog {
    Q_OBJECT
public:
    explicit TfrmPartitaIva(Screens& screens, QWidget* parent = nullptr);

    // The number field; the opener fills it before showing the dialog.
    QLineEdit* txtPartitaIva() const { return field(); }

protected:
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void FormShow();
    void btnControllaClick();
    void btnChiudiClick();
};

} // namespace solvanta
