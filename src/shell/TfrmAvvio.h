#pragma once
// The start menu: the two modules, information, guide, the maker's site, exit.
#include "shell/ScreenBase.h"

class QLabel;

namespace solvanta {

class PictureButton;
class ShapeWidget;

class TfrmAvvio : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmAvvio(Screens& screens);

protected:
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void imgApp01Click();
    void imgApp02Click();
    void imgEsciClick();
    void imgSitoClick();
    void imgInfoClick();
    void imgCopyrightClick();
    void imgGuidaClick();

private:
    ShapeWidget* shpTop;
    ShapeWidget* shpBottom;
    QLabel* icoTitolo01;
    QLabel* imgSottotitolo;
    PictureButton* imgInfo;
    PictureButton* imgGuida;
    ShapeWidget* shpApp01;
    ShapeWidget* shpApp02;
    PictureButton* imgApp01;
    PictureButton* btnApp01;
    PictureButton* imgApp02;
    PictureButton* btnApp02;
    PictureButton* imgSito;
    PictureButton* imgCopyright;
    PictureButton* imgEsci;
};

} // namespace solvanta
