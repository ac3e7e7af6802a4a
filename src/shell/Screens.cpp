#include "shell/Screens.h"

#include "platform/Platform.h"
#include "shell/ScreenBase.h"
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

#include <QCoreApplication>

namespace solvanta {

Screens::Screens(platform::Platform& platform)
    : m_platform(platform)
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

Screens::~Screens()
{
    m_frmAssenze.reset();
    m_frmRiepPrenotazioni.reset();
    m_frmAnteprimaPlanning.reset();
    m_frmStampaPlanning.reset();
    m_frmIntervallo.reset();
    m_frmGiorno.reset();
    m_frmPlanning.reset();
    m_frmMenuCamere.reset();
    m_frmZoom.reset();
    m_frmWebCam.reset();
    m_frmTrovaDipendenti.reset();
    m_frmStampaDipendenti.reset();
    m_frmSplash.reset();
    m_frmSlideshow_Dipendenti.reset();
    m_frmPartitaIva.reset();
    m_frmLavori_Svolti.reset();
    m_frmInfo.reset();
    m_frmIban.reset();
    m_frmGuida.reset();
    m_frmDipendenti.reset();
    m_frmCodFisc.reset();
    m_frmCambiaPassword.reset();
    m_frmAvvio.reset();
    m_frmAnteprimaDipendenti.reset();
    m_frmAllegaCartella.reset();
    m_frmPassword.reset();
}

void Screens::handOver(NavigationScreen* current, NavigationScreen* next)
{
    next->present();
    if (current && current != next)
        current->hide();
}

void Screens::endProgram()
{
    m_ended = true;
    QCoreApplication::quit();
}

} // namespace solvanta
