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

#include <QCoreApplication>

namespace solvanta {

namespace {

// The screen in slot, built on the first call.
template <class T> T* built(std::unique_ptr<T>& slot, Screens& screens)
{
    if (!slot)
        slot = std::make_unique<T>(screens);
    return slot.get();
}

} // namespace

Screens::Screens(platform::Platform& platform)
    : m_platform(platform)
{
    // What the screens' creation handlers set for the whole process is in place from
    // start-up on, before any screen but the login exists.
    m_frmPassword = std::make_unique<TfrmPassword>(*this);
    applyProcessFormats();
}

TfrmPassword* Screens::frmPassword()
{
    return built(m_frmPassword, *this);
}

TfrmAllegaCartella* Screens::frmAllegaCartella()
{
    return built(m_frmAllegaCartella, *this);
}

TfrmAnteprimaDipendenti* Screens::frmAnteprimaDipendenti()
{
    return built(m_frmAnteprimaDipendenti, *this);
}

TfrmAvvio* Screens::frmAvvio()
{
    return built(m_frmAvvio, *this);
}

TfrmCambiaPassword* Screens::frmCambiaPassword()
{
    return built(m_frmCambiaPassword, *this);
}

TfrmCodFisc* Screens::frmCodFisc()
{
    return built(m_frmCodFisc, *this);
}

TfrmDipendenti* Screens::frmDipendenti()
{
    return built(m_frmDipendenti, *this);
}

TfrmGuida* Screens::frmGuida()
{
    return built(m_frmGuida, *this);
}

TfrmIban* Screens::frmIban()
{
    return built(m_frmIban, *this);
}

TfrmInfo* Screens::frmInfo()
{
    return built(m_frmInfo, *this);
}

TfrmLavori_Svolti* Screens::frmLavori_Svolti()
{
    return built(m_frmLavori_Svolti, *this);
}

TfrmPartitaIva* Screens::frmPartitaIva()
{
    return built(m_frmPartitaIva, *this);
}

TfrmSlideshow_Dipendenti* Screens::frmSlideshow_Dipendenti()
{
    return built(m_frmSlideshow_Dipendenti, *this);
}

TfrmSplash* Screens::frmSplash()
{
    return built(m_frmSplash, *this);
}

TfrmStampaDipendenti* Screens::frmStampaDipendenti()
{
    return built(m_frmStampaDipendenti, *this);
}

TfrmTrovaDipendenti* Screens::frmTrovaDipendenti()
{
    return built(m_frmTrovaDipendenti, *this);
}

TfrmWebCam* Screens::frmWebCam()
{
    return built(m_frmWebCam, *this);
}

TfrmZoom* Screens::frmZoom()
{
    return built(m_frmZoom, *this);
}

TfrmMenuCamere* Screens::frmMenuCamere()
{
    return built(m_frmMenuCamere, *this);
}

TfrmPlanning* Screens::frmPlanning()
{
    return built(m_frmPlanning, *this);
}

TfrmGiorno* Screens::frmGiorno()
{
    return built(m_frmGiorno, *this);
}

TfrmIntervallo* Screens::frmIntervallo()
{
    return built(m_frmIntervallo, *this);
}

TfrmStampaPlanning* Screens::frmStampaPlanning()
{
    return built(m_frmStampaPlanning, *this);
}

TfrmAnteprimaPlanning* Screens::frmAnteprimaPlanning()
{
    return built(m_frmAnteprimaPlanning, *this);
}

TfrmRiepPrenotazioni* Screens::frmRiepPrenotazioni()
{
    return built(m_frmRiepPrenotazioni, *this);
}

Screens::~Screens()
{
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
