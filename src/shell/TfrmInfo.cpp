/*
 * Shows the program's information window: a banner, a picture holding the information, and the
 * maker's e-mail address as a link that starts a message. makerEmailAddress supplies both the
 * link's caption and the mailto target, so the two always agree.
 */
#include "shell/TfrmInfo.h"

#include "platform/Platform.h"
#include "shell/Screens.h"
#include "shell/ShellPictures.h"
#include "shell/Widgets.h"

#include <QLabel>
#include <QPushButton>

namespace solvanta {

QString makerEmailAddress()
{
    return QStringLiteral("info@solvanta.it");
}

TfrmInfo::TfrmInfo(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmInfo"), QStringLiteral(" Informazioni su Solvanta"),
                   QSize(473, 579))
{
    initShellPictures();

    auto* box = new ShapeWidget(QStringLiteral("shpLogo"), QRect(15, 14, 443, 74), Qt::white, this,
                                QColor(0xFFC9DAEA), 8);
    imgLogo = pictureLabel(QStringLiteral("imgLogo"), QStringLiteral(":/shell/banner_info.svg"),
                           QRect(10, 7, 423, 60), box);
    imgInformazioni = pictureLabel(QStringLiteral("imgInformazioni"), QStringLiteral(":/shell/info_area.svg"),
                                   QRect(15, 100, 443, 400), this);

    imgEmail = new PictureButton(QStringLiteral("imgEmail"), QStringLiteral(":/shell/email.svg"), QRect(17, 530, 30, 22),
                                 this);
    // The caption is the bare address; only lnkWebClick adds the mailto: prefix.
    lnkWeb = linkLabel(QStringLiteral("lnkWeb"), makerEmailAddress(), QRect(55, 526, 270, 30), this);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setGeometry(348, 523, 110, 36);
    // As in the guide, the close button does not take Enter just because it has focus.
    btnChiudi->setAutoDefault(false);

    // Clicking either the envelope picture or the address runs lnkWebClick.
    wireLink(lnkWeb, imgEmail, [this] { lnkWebClick(); });
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmInfo::btnChiudiClick);
    setEscapeButtons({btnChiudi});
}

void TfrmInfo::lnkWebClick()
{
    // The whole mailto: string is quoted before it goes to the shell opener, the same way the
    // guide quotes its PDF path.
    screens().platform().shell().open(QStringLiteral("\"mailto:") + makerEmailAddress() + u'"');
}

void TfrmInfo::btnChiudiClick()
{
    close();
}

} // namespace solvanta
