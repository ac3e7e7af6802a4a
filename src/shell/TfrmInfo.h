#pragma once
// Information about the program, with the maker's e-mail address as a link.
#include "shell/ScreenBase.h"

class QLabel;
class QPushButton;

namespace solvanta {

class PictureButton;

QString makerEmailAddress();

class TfrmInfo : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmInfo(Screens& screens, QWidget* parent = nullptr);

private Q_SLOTS:
    void lnkWebClick();
    void btnChiudiClick();

private:
    QLabel* imgLogo;
    QLabel* imgInformazioni;
    PictureButton* imgEmail;
    PictureButton* lnkWeb;
    QPushButton* btnChiudi;
};

} // namespace solvanta
