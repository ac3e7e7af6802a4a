#include "app/ScreenSet.h"

#include "platform/Platform.h"
#include "shell/ScreenBase.h"
#include "storage/Text.h"

#include <QLineEdit>
#include "shell/TfrmPassword.h"
#include "registry/TfrmAllegaCartella.h"
#include "registry/TfrmAnteprimaDipendenti.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmCambiaPassword.h"
#include "checks/TfrmCodFisc.h"
#include "registry/TfrmDipendenti.h"
#include "shell/TfrmGuida.h"
#include "checks/TfrmIban.h"
#include "shell/TfrmInfo.h"
#include "worklog/TfrmLavori_Svolti.h"
#include "checks/TfrmPartitaIva.h"
#include "registry/TfrmSlideshow_Dipendenti.h"
#include "shell/TfrmSplash.h"
#include "registry/TfrmStampaDipendenti.h"
#include "registry/TfrmTrovaDipendenti.h"
#include "registry/TfrmWebCam.h"
#include "registry/TfrmZoom.h"
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmPlanning.h"
#include "planner/TfrmGiorno.h"
#include "planner/TfrmIntervallo.h"
#include "planner/TfrmStampaPlanning.h"
#include "planner/TfrmAnteprimaPlanning.h"
#include "planner/TfrmRiepPrenotazioni.h"
#include "planner/TfrmAssenze.h"

namespace solvanta {

ScreenSet::ScreenSet(platform::Platform& platform)
    : Screens(platform)
{
    // The creation order is fixed: creation handlers set the process-wide formats.
    m_frmPassword = std::make_unique<TfrmPassword>(*this);
    m_frmAllegaCartella = std::make_unique<TfrmAllegaCartella>(*this);
    m_frmAnteprimaDipendenti = std::make_unique<TfrmAnteprimaDipendenti>(*this);
    m_frmAvvio = std::make_unique<TfrmAvvio>(*this);
    m_frmCambiaPassword = std::make_unique<TfrmCambiaPassword>(*this);
    m_frmCodFisc = std::make_unique<TfrmCodFisc>(*this);
    m_frmDipendenti = std::make_unique<TfrmDipendenti>(*this);
    m_frmGuida = std::make_unique<TfrmGuida>(*this);
    m_frmIban = std::make_unique<TfrmIban>(*this);
    m_frmInfo = std::make_unique<TfrmInfo>(*this);
    m_frmLavori_Svolti = std::make_unique<TfrmLavori_Svolti>(*this);
    m_frmPartitaIva = std::make_unique<TfrmPartitaIva>(*this);
    m_frmSlideshow_Dipendenti = std::make_unique<TfrmSlideshow_Dipendenti>(*this);
    m_frmSplash = std::make_unique<TfrmSplash>(*this);
    m_frmStampaDipendenti = std::make_unique<TfrmStampaDipendenti>(*this);
    m_frmTrovaDipendenti = std::make_unique<TfrmTrovaDipendenti>(*this);
    m_frmWebCam = std::make_unique<TfrmWebCam>(*this);
    m_frmZoom = std::make_unique<TfrmZoom>(*this);
    m_frmMenuCamere = std::make_unique<TfrmMenuCamere>(*this);
    m_frmPlanning = std::make_unique<TfrmPlanning>(*this);
    m_frmGiorno = std::make_unique<TfrmGiorno>(*this);
    m_frmIntervallo = std::make_unique<TfrmIntervallo>(*this);
    m_frmStampaPlanning = std::make_unique<TfrmStampaPlanning>(*this);
    m_frmAnteprimaPlanning = std::make_unique<TfrmAnteprimaPlanning>(*this);
    m_frmRiepPrenotazioni = std::make_unique<TfrmRiepPrenotazioni>(*this);
    m_frmAssenze = std::make_unique<TfrmAssenze>(*this);
}

ScreenSet::~ScreenSet() = default;

void ScreenSet::showEmployeeCard(NavigationScreen* from)
{
    handOver(from, frmDipendenti());
}

void ScreenSet::showPlannerSelection(NavigationScreen* from)
{
    handOver(from, frmMenuCamere());
}

void ScreenSet::openWorkLog(QWidget* owner)
{
    TfrmLavori_Svolti dialog(*this, owner);
    platform().dialogs().runModal(dialog);
}

QString ScreenSet::cardEmployeeName() const
{
    const TfrmDipendenti* card = frmDipendenti();
    return card ? trimText(card->field(emp::Dipendente)->text()) : QString();
}

qint64 ScreenSet::cardPosition() const
{
    const TfrmDipendenti* card = frmDipendenti();
    return card ? card->position() : 0;
}

} // namespace solvanta
