#pragma once
// The guide: one help topic, and a link to the full guide as a PDF document.
#include "shell/HelpTexts.h"
#include "shell/ScreenBase.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace solvanta {

class PictureButton;

class TfrmGuida : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmGuida(Screens& screens, QWidget* parent = nullptr);

    void showTopic(HelpTopic topic);

private Q_SLOTS:
    void lnkWebClick();
    void btnChiudiClick();

private:
    QLabel* imgLogo;
    QLabel* lblTitolo;
    QPlainTextEdit* txtGuida;
    PictureButton* imgPDF;
    PictureButton* lnkWeb;
    QPushButton* btnChiudi;
};

// Opens a new guide owned by owner on the topic, modally, and destroys it when it closes.
void openGuide(Screens& screens, QWidget* owner, HelpTopic topic);

} // namespace solvanta
