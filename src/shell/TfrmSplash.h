#pragma once
// The maker's presentation, with the web site as a link; centred on the start menu.
#include "shell/ScreenBase.h"

class QLabel;
class QPushButton;

namespace solvanta {

class PictureButton;

class TfrmSplash : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmSplash(Screens& screens, QWidget* parent = nullptr);

private Q_SLOTS:
    void lnkWebClick();
    void btnChiudiClick();

private:
    QLabel* imgLogo;
    PictureButton* imgWeb;
    PictureButton* lnkWeb;
    QPushButton* btnChiudi;
};

} // namespace solvanta
