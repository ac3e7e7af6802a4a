#pragma once
// The login window, the program's main window: one password opens the start menu.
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

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

private:
    void FormShow();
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
    QLabel* lblMemory;
};

} // namespace solvanta
