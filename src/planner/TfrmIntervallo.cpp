#include "planner/TfrmIntervallo.h"

#include "shell/Widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace solvanta {

TfrmIntervallo::TfrmIntervallo(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmIntervallo"),
                   QStringLiteral(" Registrazione giorni di ferie per intervallo di tempo"), QSize(778, 366))
{
    FormCreate();
}

void TfrmIntervallo::FormCreate()
{
    m_infCamera = new QLabel(this);
    m_lblAnnoInizio = new QLabel(this);
    m_lblAnnoFine = new QLabel(this);
    m_txtGiornoInizio = new QComboBox(this);
    m_txtMeseInizio = new QComboBox(this);
    m_txtGiornoFine = new QComboBox(this);
    m_txtMeseFine = new QComboBox(this);
    for (QComboBox* c : {m_txtGiornoInizio, m_txtMeseInizio, m_txtGiornoFine, m_txtMeseFine})
        c->setEditable(true);
}

void TfrmIntervallo::showEvent(QShowEvent* event) { DialogScreen::showEvent(event); }
bool TfrmIntervallo::eventFilter(QObject* watched, QEvent* event) { return DialogScreen::eventFilter(watched, event); }
void TfrmIntervallo::FormShow() {}
void TfrmIntervallo::txtGiornoInizioCanFocus() {}
void TfrmIntervallo::txtMeseInizioCanFocus() {}
void TfrmIntervallo::txtGiornoFineCanFocus() {}
void TfrmIntervallo::txtMeseFineCanFocus() {}
void TfrmIntervallo::txtGiornoInizioExit() {}
void TfrmIntervallo::txtMeseInizioExit() {}
void TfrmIntervallo::txtGiornoFineExit() {}
void TfrmIntervallo::txtMeseFineExit() {}
void TfrmIntervallo::cmdCancellaClick() {}
void TfrmIntervallo::cmdClipboardClick() {}
void TfrmIntervallo::btnChiudiClick() {}
void TfrmIntervallo::btnAnnullaClick() {}
void TfrmIntervallo::applyInterval() {}

} // namespace solvanta
