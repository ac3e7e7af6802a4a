#pragma once
// The password change: old password, new password twice; closing returns to the login. On a
// server it changes the database password of the user typed at the login.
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
    // The change on the server; false when the fields were handled and the screen stays.
    bool changeOnServer(const QString& address, const QString& user);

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
