#pragma once
#include "registry/Photo.h"

class QLabel;
class QTimer;

namespace solvanta {

// Shows the photos of all cards in archive order, one per timer tick, round and round.
class TfrmSlideshow_Dipendenti : public PhotoViewer {
    Q_OBJECT
public:
    explicit TfrmSlideshow_Dipendenti(Screens& screens, QWidget* parent = nullptr);

    // The tick timer (6000 ms); tests shorten its interval.
    QTimer* timer() const { return m_timer; }
    QLabel* lblPosizione() const { return m_lblPosizione; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private Q_SLOTS:
    void FormShow();
    void TimerTimer();

private:
    QLabel* m_lblPosizione;
    PhotoFrame* m_imgBianco;
    QTimer* m_timer;
};

} // namespace solvanta
