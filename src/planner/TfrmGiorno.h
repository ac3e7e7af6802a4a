#pragma once
// The day booking dialog: books, changes or cancels the leave text of one day of the
// open calendar. The calendar fills the four controls below, then runs it modally.
#include "shell/ScreenBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace solvanta {

class PictureButton;

class TfrmGiorno : public DialogScreen {
    Q_OBJECT
public:
    explicit TfrmGiorno(Screens& screens, QWidget* parent = nullptr);

    // Set by the calendar before showing: the day key, the header texts and the day's text.
    QLabel* lblMemory() const { return m_lblMemory; }
    QLabel* infGiorno() const { return m_infGiorno; }
    QLabel* infCamera() const { return m_infCamera; }
    QLineEdit* txtPrenotazione() const { return m_txtPrenotazione; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void FormShow();
    void txtPrenotazioneChange();
    void txtPrenotazioneTyping();
    void cmdCancellaClick();
    void cmdClipboardClick();
    void btnChiudiClick();
    void btnAnnullaClick();

private:
    void FormCreate();
    void showBookedLook(bool booked);

    QLabel* m_lblMemory = nullptr;
    QLabel* m_infGiorno = nullptr;
    QLabel* m_infCamera = nullptr;
    QLineEdit* m_txtPrenotazione = nullptr;
    PictureButton* m_cmdClipboard = nullptr;
    PictureButton* m_cmdCancella = nullptr;
    QLabel* m_icoLibera = nullptr;
    QLabel* m_icnLibera = nullptr;
    QLabel* m_icoOccupata = nullptr;
    QLabel* m_icnOccupata = nullptr;
    QPushButton* m_btnChiudi = nullptr;
    QPushButton* m_btnAnnulla = nullptr;
};

} // namespace solvanta
