#pragma once
#include "checks/CheckDialog.h"

namespace solvanta {

// Tells whether a 27-character IBAN passes the modulo-97 test.
class TfrmIban : public CheckDialog {
    Q_OBJECT
public:
    explicit TfrmIban(Screens& screens, QWidget* parent = nullptr);

    // The IBAN field; the opener fills it before showing the dialog.
    QLineEdit* txtIban() const { return field(); }

protected:
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void FormShow();
    void btnControllaClick();
    void btnChiudiClick();
};

} // namespace solvanta
