/*
 * Builds a fixed-size owned dialog that shows a logo picture, a white strip holding a picture and
 * a text link to the maker's site, and a close button. wireLink ties the link and its picture
 * together, so pressing either recolours the link and a click opens the site through the platform
 * shell. Both Chiudi and Escape end in close().
 */
#include "shell/TfrmSplash.h"

#include "platform/Platform.h"
#include "shell/Screens.h"
#include "shell/ShellPictures.h"
#include "shell/Widgets.h"

#include <QLabel>
#include <QPushButton>

namespace solvanta {

TfrmSplash::TfrmSplash(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::OwnedDialog, QStringLiteral("frmSplash"),
                   QStringLiteral(" Solvanta - © Solvanta Software. Tutti i diritti riservati."), QSize(661, 467),
                   Qt::white, QColor(0xFF352525))
{
    initShellPictures();

    imgLogo = pictureLabel(QStringLiteral("imgLogo"), QStringLiteral(":/shell/splash.svg"), QRect(18, 14, 625, 380),
                           this);

    // The link sits on a white strip: the background is dark down here.
    auto* strip = new ShapeWidget(QStringLiteral("shpWeb"), QRect(18, 410, 340, 40), Qt::white, this,
                                  QColor(0xFFC9DAEA), 8);
    // Positions here are relative to the strip, not the dialog, so the picture lands at 28,417 in
    // dialog coordinates (18+10, 410+7).
    imgWeb = new PictureButton(QStringLiteral("imgWeb"), QStringLiteral(":/shell/web.svg"), QRect(10, 7, 26, 26), strip);
    lnkWeb = linkLabel(QStringLiteral("lnkWeb"), makerSiteAddress(), QRect(44, 5, 290, 30), strip);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(533, 412, 110, 36);
    // With autoDefault off, the button does not become the dialog's default when it takes focus,
    // so Enter alone does not close the splash.
    btnChiudi->setAutoDefault(false);

    wireLink(lnkWeb, imgWeb, [this] { lnkWebClick(); });
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmSplash::btnChiudiClick);
    // Escape is routed to the same button, so it closes the dialog through btnChiudiClick.
    setEscapeButtons({btnChiudi});
}

void TfrmSplash::lnkWebClick()
{
    screens().platform().shell().open(makerSiteAddress());
}

void TfrmSplash::btnChiudiClick()
{
    close();
}

} // namespace solvanta
