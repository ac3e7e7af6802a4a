/*
 * Cycles through the card photos on a timer while the viewer is shown. The position last shown is
 * kept as text in the hidden `lblPosizione`. Each tick passes that position and the archive's card
 * count to `card::slideshowStep`, which says whether to show a position, go back to 0, or report
 * an empty archive. Showing the window starts the timer from the placeholder picture; hiding it
 * stops the timer.
 */
#include "registry/TfrmSlideshow_Dipendenti.h"

#include "platform/Platform.h"
#include "registry/CardRules.h"
#include "shell/Screens.h"
#include "storage/DataStore.h"

#include <QLabel>
#include <QShowEvent>
#include <QTimer>

namespace solvanta {

TfrmSlideshow_Dipendenti::TfrmSlideshow_Dipendenti(Screens& screens, QWidget* parent)
    : PhotoViewer(screens, parent, QStringLiteral("frmSlideshow_Dipendenti"),
                  QStringLiteral(" Slide show foto dipendenti"))
    , m_lblPosizione(new QLabel(this))
    , m_imgBianco(new PhotoFrame(QStringLiteral("imgBianco"), this))
    , m_timer(new QTimer(this))
{
    applyProcessFormats();
    m_lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    m_lblPosizione->hide();
    // The hidden frame only holds the placeholder picture, used before the first tick and for
    // cards without a photo.
    m_imgBianco->setPicture(waitingPicture());
    m_imgBianco->hide();
    m_timer->setObjectName(QStringLiteral("Timer"));
    // The first real photo appears only after one full interval.
    m_timer->setInterval(6000);
    connect(m_timer, &QTimer::timeout, this, &TfrmSlideshow_Dipendenti::TimerTimer);
}

void TfrmSlideshow_Dipendenti::showEvent(QShowEvent* event)
{
    PhotoViewer::showEvent(event);
    // Only shows the program itself causes restart the cycle; a show from the window system does
    // not.
    if (!event->spontaneous())
        FormShow();
}

void TfrmSlideshow_Dipendenti::hideEvent(QHideEvent* event)
{
    // A hide coming from the window system leaves the timer running.
    if (!event->spontaneous())
        m_timer->stop();
    PhotoViewer::hideEvent(event);
}

void TfrmSlideshow_Dipendenti::FormShow()
{
    imgFoto()->setPicture(m_imgBianco->picture());
    m_timer->start();
}

// Works in two phases. First it computes the step and updates the position label, the only part
// guarded against archive errors. Then it acts on the step. An empty label counts as 0. On
// `Rewind` the label goes back to 0 while the picture stays, so the last card's photo remains for
// one more tick.
void TfrmSlideshow_Dipendenti::TimerTimer()
{
    auto& messages = screens().platform().messages();
    card::SlideStep step;
    try {
        if (m_lblPosizione->text().isEmpty())
            m_lblPosizione->setText(QStringLiteral("0"));
        step = card::slideshowStep(m_lblPosizione->text(), screens().store().cardCount());
        switch (step.kind) {
        case card::SlideStep::Kind::EmptyArchive:
            m_lblPosizione->clear();
            break;
        case card::SlideStep::Kind::Show:
            m_lblPosizione->setText(QString::number(step.position));
            break;
        case card::SlideStep::Kind::Rewind:
            m_lblPosizione->setText(QStringLiteral("0"));
            break;
        }
    } catch (const ArchiveError&) {
        // The timer stands still while the box is open: ticks inside the box's own event
        // loop would otherwise stack one more box per tick. Afterwards the next tick tries
        // the archive again.
        m_timer->stop();
        messages.notice(platform::NoticeKind::Error, archiveMessage());
        // Restarted only if the window is still open; a window closed meanwhile keeps the timer
        // stopped.
        if (isVisible())
            m_timer->start();
        return;
    }

    switch (step.kind) {
    case card::SlideStep::Kind::EmptyArchive:
        // Stopped before the message box, so no further tick can fire while the box is open and
        // the window is closing.
        m_timer->stop();
        messages.notice(platform::NoticeKind::Information, card::emptyArchiveMessage());
        close();
        break;
    case card::SlideStep::Kind::Show: {
        const QImage photo = loadPhoto(screens().store(), step.position);
        // A card with no photo shows the placeholder rather than an empty frame.
        imgFoto()->setPicture(photo.isNull() ? m_imgBianco->picture() : photo);
        break;
    }
    case card::SlideStep::Kind::Rewind:
        break;
    }
}

} // namespace solvanta
