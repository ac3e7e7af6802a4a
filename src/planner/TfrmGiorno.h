#pragma once
// The day booking dialog: books, changes or cancels the leave text of one day of the
// open calendar. The calendar fills the four controls below, then runs it modally.
#include "shell/ScreenBase.h"

#include <QRect>

class QLabel;
class QLineEdit;
class QPushButton;

namespace solvanta {

class PictureButton;
class ShapeWidget;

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

// Pieces the two booking dialogs share: the leave-text strip with its two picture
// buttons, the header bar, the command buttons and the pictures.
namespace booking {

void initResources();

struct TextRow {
    ShapeWidget* strip;       // effPrenotazione
    QLineEdit* field;         // txtPrenotazione, at most 50 characters
    PictureButton* clipboard; // cmdClipboard
    PictureButton* clear;     // cmdCancella
};
TextRow makeTextRow(QWidget* parent, const QRect& strip);

// A centred Verdana 14 label (name, design text) on a coloured bar (barName).
QLabel* makeBar(QWidget* parent, const QString& barName, const QRect& geometry, QColor fill,
                const QString& name, const QString& text, QColor textColor);
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QString& icon,
                        const QRect& geometry);
QLabel* makePicture(QWidget* parent, const QString& name, const QString& resource, const QRect& geometry);
QLabel* makeHiddenLabel(QWidget* parent, const QString& name);

} // namespace booking

} // namespace solvanta
