#include "planner/TfrmGiorno.h"

#include "shell/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace solvanta {

TfrmGiorno::TfrmGiorno(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmGiorno"),
                   QStringLiteral(" Registrazione giorno di ferie"), QSize(660, 425))
{
    FormCreate();
}

void TfrmGiorno::FormCreate()
{
    m_lblMemory = new QLabel(this);
    m_infGiorno = new QLabel(this);
    m_infCamera = new QLabel(this);
    m_txtPrenotazione = new QLineEdit(this);
}

void TfrmGiorno::showEvent(QShowEvent* event) { DialogScreen::showEvent(event); }
bool TfrmGiorno::eventFilter(QObject* watched, QEvent* event) { return DialogScreen::eventFilter(watched, event); }
void TfrmGiorno::FormShow() {}
void TfrmGiorno::txtPrenotazioneChange() {}
void TfrmGiorno::txtPrenotazioneTyping() {}
void TfrmGiorno::cmdCancellaClick() {}
void TfrmGiorno::cmdClipboardClick() {}
void TfrmGiorno::btnChiudiClick() {}
void TfrmGiorno::btnAnnullaClick() {}
void TfrmGiorno::showBookedLook(bool) {}

} // namespace solvanta
