/*
 * One dialog class serves both the card's print and preview screens; Look and Output supply their
 * differences. On each non-spontaneous show, it copies the card's photo, or the stand-by picture
 * when there is none, into the hidden imgLogo. The action then fills the card template from the
 * card's 25 fields and that picture.
 */
#include "registry/CardPrintDialog.h"

#include "platform/Platform.h"
#include "registry/CardReport.h"
#include "registry/DialogParts.h"
#include "registry/Photo.h"
#include "registry/TfrmDipendenti.h"
#include "reports/Report.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSvgRenderer>

namespace solvanta {
namespace {

// The stand-by picture, drawn at the photo frame's size.
QImage standbyPicture()
{
    QImage image(307, 394, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(dialogparts::resource(QStringLiteral("standby.svg")));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Renders the SVG over the white image, across the painter's whole device.
    renderer.render(&p);
    return image;
}

} // namespace

CardPrintDialog::CardPrintDialog(Screens& screens, QWidget* parent, Output output, const Look& look)
    : ReportActionDialog(screens, parent, output, look.objectName, look.caption, look.failureMessage,
                         cardreport::cardTemplate(), QColor(0xFF427AA8))
    , imgLogo(new PhotoFrame(QStringLiteral("imgLogo"), this))
    , imgTemp(new PhotoFrame(QStringLiteral("imgTemp"), this))
    , btnStampa(
          dialogparts::button(QStringLiteral("btnStampa"), look.actionText, QRect(188, 233, 166, 42), this))
    , btnAnnulla(dialogparts::button(
          QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(10, 233, 166, 42), this))
{
    dialogparts::initPictures();

    auto* panel = new ShapeWidget(
        QStringLiteral("panLogo"), QRect(10, 10, 344, 210), Qt::white, this, QColor(0xFF87A9C9), 6);
    dialogparts::picture(
        QStringLiteral("imgDecorazione"), look.pictureResource, QRect(10, 10, 324, 190), panel);

    // Both frames stay hidden: they only hold pictures, and the decoration panel is what the user
    // sees.
    imgLogo->setGeometry(10, 10, 80, 100);
    imgLogo->hide();
    imgTemp->setGeometry(10, 10, 80, 100);
    // imgTemp keeps the stand-by picture for FormShow to fall back on.
    imgTemp->setPicture(standbyPicture());
    imgTemp->hide();

    connect(btnStampa, &QPushButton::clicked, this, &CardPrintDialog::btnStampaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &CardPrintDialog::btnAnnullaClick);
    FormCreate();
}

void CardPrintDialog::FormCreate()
{
    applyProcessFormats();
}

void CardPrintDialog::showEvent(QShowEvent* event)
{
    DialogScreen::showEvent(event);
    // Spontaneous shows, such as restoring a minimised window, leave the picture as it was.
    if (!event->spontaneous())
        FormShow();
}

void CardPrintDialog::FormShow()
{
    const TfrmDipendenti* card = screens().frmDipendenti();
    const QImage photo = card ? card->photo() : QImage();
    // A card screen that is not open, or a card without a photo, yields a null image, so the
    // stand-by picture is used instead.
    imgLogo->setPicture(photo.isNull() ? imgTemp->picture() : photo);
}

bool CardPrintDialog::fillReport(reports::Report& report)
{
    const TfrmDipendenti* card = screens().frmDipendenti();
    if (!card)
        return false;
    std::array<QString, cardreport::kTextCount> texts;
    for (int i = 0; i < cardreport::kTextCount; ++i)
        texts[std::size_t(i)] = card->field(i)->text();
    // setPicture runs only when every text object was found; a false result from either step makes
    // fillReport return false.
    return cardreport::fillCardReport(report.design(), texts)
        && report.setPicture(cardreport::photoObjectName(), imgLogo->picture());
}

void CardPrintDialog::btnStampaClick()
{
    runAction();
}

void CardPrintDialog::btnAnnullaClick()
{
    close();
}

} // namespace solvanta
