#pragma once
// The password change: old password, new password twice; closing returns to the login.
#include "shell/ScreenBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace solvanta {

class HaloWidget;

class TfrmCambiaPassword : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(Screens& screens);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void cmdOKClick();
    void cmdEsciClick();

private:
    void FormShow();
    void FormClose();
    QLineEdit* passwordField(const QString& name, int y);

    QLabel* imgLogo;
    QLabel* lblRigo05;
    QLabel* lblRigo06;
    QLabel* lblRigo07;
    QLineEdit* txtPasswordOld;
    QLineEdit* txtPasswordNew;
    QLineEdit* txtConferma;
    HaloWidget* effPasswordOld;
    HaloWidget* effPasswordNew;
    HaloWidget* effConferma;
    QPushButton* cmdEsci;
    QPushButton* cmdOK;
    QLabel* lblMemory;
};

} // namespace solvanta
