#pragma once
// The screen set: one instance of each of the 25 screen classes, kept until the program
// ends. Start-up builds the login screen and sets the process-wide formats; every other
// screen is built on first access, so a screen never opened costs nothing. Navigation
// screens reach each other through it; dialogs are created per opening by the screen
// that opens them.
#include <QString>

#include <memory>

namespace solvanta {

namespace platform {
class Platform;
}

class NavigationScreen;
class TfrmPassword;
class TfrmAllegaCartella;
class TfrmAnteprimaDipendenti;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmCodFisc;
class TfrmDipendenti;
class TfrmGuida;
class TfrmIban;
class TfrmInfo;
class TfrmLavori_Svolti;
class TfrmPartitaIva;
class TfrmSlideshow_Dipendenti;
class TfrmSplash;
class TfrmStampaDipendenti;
class TfrmTrovaDipendenti;
class TfrmWebCam;
class TfrmZoom;
class TfrmMenuCamere;
class TfrmPlanning;
class TfrmGiorno;
class TfrmIntervallo;
class TfrmStampaPlanning;
class TfrmAnteprimaPlanning;
class TfrmRiepPrenotazioni;

class Screens {
public:
    explicit Screens(platform::Platform& platform);
    ~Screens();
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    platform::Platform& platform() const { return m_platform; }

    // Shows next first, then hides current (the hand-over between navigation screens).
    void handOver(NavigationScreen* current, NavigationScreen* next);
    // Ends the event loop; remembered so tests can see that the program was ended.
    void endProgram();
    bool programEnded() const { return m_ended; }

    // The booking summary's last search text: it outlives every opening of the summary.
    QString& summarySearchText() { return m_summarySearchText; }

    TfrmPassword* frmPassword();
    TfrmAllegaCartella* frmAllegaCartella();
    TfrmAnteprimaDipendenti* frmAnteprimaDipendenti();
    TfrmAvvio* frmAvvio();
    TfrmCambiaPassword* frmCambiaPassword();
    TfrmCodFisc* frmCodFisc();
    TfrmDipendenti* frmDipendenti();
    TfrmGuida* frmGuida();
    TfrmIban* frmIban();
    TfrmInfo* frmInfo();
    TfrmLavori_Svolti* frmLavori_Svolti();
    TfrmPartitaIva* frmPartitaIva();
    TfrmSlideshow_Dipendenti* frmSlideshow_Dipendenti();
    TfrmSplash* frmSplash();
    TfrmStampaDipendenti* frmStampaDipendenti();
    TfrmTrovaDipendenti* frmTrovaDipendenti();
    TfrmWebCam* frmWebCam();
    TfrmZoom* frmZoom();
    TfrmMenuCamere* frmMenuCamere();
    TfrmPlanning* frmPlanning();
    TfrmGiorno* frmGiorno();
    TfrmIntervallo* frmIntervallo();
    TfrmStampaPlanning* frmStampaPlanning();
    TfrmAnteprimaPlanning* frmAnteprimaPlanning();
    TfrmRiepPrenotazioni* frmRiepPrenotazioni();

private:
    platform::Platform& m_platform;
    bool m_ended = false;
    QString m_summarySearchText;
    // Declared in the fixed order of the screen set; built on first access, destroyed in
    // reverse order of declaration.
    std::unique_ptr<TfrmPassword> m_frmPassword;
    std::unique_ptr<TfrmAllegaCartella> m_frmAllegaCartella;
    std::unique_ptr<TfrmAnteprimaDipendenti> m_frmAnteprimaDipendenti;
    std::unique_ptr<TfrmAvvio> m_frmAvvio;
    std::unique_ptr<TfrmCambiaPassword> m_frmCambiaPassword;
    std::unique_ptr<TfrmCodFisc> m_frmCodFisc;
    std::unique_ptr<TfrmDipendenti> m_frmDipendenti;
    std::unique_ptr<TfrmGuida> m_frmGuida;
    std::unique_ptr<TfrmIban> m_frmIban;
    std::unique_ptr<TfrmInfo> m_frmInfo;
    std::unique_ptr<TfrmLavori_Svolti> m_frmLavori_Svolti;
    std::unique_ptr<TfrmPartitaIva> m_frmPartitaIva;
    std::unique_ptr<TfrmSlideshow_Dipendenti> m_frmSlideshow_Dipendenti;
    std::unique_ptr<TfrmSplash> m_frmSplash;
    std::unique_ptr<TfrmStampaDipendenti> m_frmStampaDipendenti;
    std::unique_ptr<TfrmTrovaDipendenti> m_frmTrovaDipendenti;
    std::unique_ptr<TfrmWebCam> m_frmWebCam;
    std::unique_ptr<TfrmZoom> m_frmZoom;
    std::unique_ptr<TfrmMenuCamere> m_frmMenuCamere;
    std::unique_ptr<TfrmPlanning> m_frmPlanning;
    std::unique_ptr<TfrmGiorno> m_frmGiorno;
    std::unique_ptr<TfrmIntervallo> m_frmIntervallo;
    std::unique_ptr<TfrmStampaPlanning> m_frmStampaPlanning;
    std::unique_ptr<TfrmAnteprimaPlanning> m_frmAnteprimaPlanning;
    std::unique_ptr<TfrmRiepPrenotazioni> m_frmRiepPrenotazioni;
};

} // namespace solvanta
