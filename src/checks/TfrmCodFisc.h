#pragma once
#include "checks/CheckDialog.h"

namespace solvanta {

// Tells whether a codice fiscale is well formed by recomputing its check character.
class TfrmCodFisc : public CheckDialog {
    Q_OBJECT
public:
    explicit TfrmCodFisc(Screens& screens, QWidget* parent = nullptr);

    // The code field; the opener fills it before showing the dialog.
    QLineEdit* txtCodFisc() const { return field(); }

protected:
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void FormShow();
    void btnControllaClick();
    void btnChiudiClick();
};

} // namespace solvanta
