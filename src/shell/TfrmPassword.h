#pragma once
// The login window, the program's main window. On a data folder one password opens the start
// menu; on a server (Screens::serverAddress) the database checks a user and a password.
#include "shell/ScreenBase.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace solvanta {

class HaloWidget;
class ShapeWidget;

class TfrmPassword : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmPassword(Screens& screens);

    // Back from the password change: field and scratch label empty, shown, focus in the field.
    void returnFromPasswordChange();
    // The user typed for the server (trimmed); empty on a data folder.
    QString serverUser() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();
    void btnServerClick();

private:
    void FormShow();
    // The fields of the folder or of the server, whichever this run works on.
    void applyMode();
    void serverLogin();
    // True when the key was handled (Enter never reaches the field).
    bool txtPasswordKeyDown(const QKeyEvent* key);

    QLabel* imgLogo;
    ShapeWidget* shpTitolo;
    QLabel* lblRigo05;
    QLineEdit* txtPassword;
    HaloWidget* effPassword;
    QPushButton* cmdOK;
    QPushButton* cmdEsci;
    QPushButton* btnCambiaPassword;
    QPushButton* btnServer;
    QLabel* lblUtente;
    QLabel* lblPassword;
    QLineEdit* txtUtente;
    HaloWidget* effUtente;
    QLabel* lblMemory;
    // The address txtUtente was filled for: a new address fills it again.
    QString m_userFilledFor;
};

} // namespace solvanta
