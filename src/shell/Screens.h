#pragma once
// The screen set: one instance of each of the 26 screen classes, created at start-up
// in a fixed order and kept until the program ends. Navigation screens reach each
// other through it; dialogs are created per opening by the screen that opens them.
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
class TfrmAssenze;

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

    TfrmPassword* frmPassword() const { return m_frmPassword.get(); }
    TfrmAllegaCartella* frmAllegaCartella() const { return m_frmAllegaCartella.get(); }
    TfrmAnteprimaDipendenti* frmAnteprimaDipendenti() const { return m_frmAnteprimaDipendenti.get(); }
    TfrmAvvio* frmAvvio() const { return m_frmAvvio.get(); }
    TfrmCambiaPassword* frmCambiaPassword() const { return m_frmCambiaPassword.get(); }
    TfrmCodFisc* frmCodFisc() const { return m_frmCodFisc.get(); }
    TfrmDipendenti* frmDipendenti() const { return m_frmDipendenti.get(); }
    TfrmGuida* frmGuida() const { return m_frmGuida.get(); }
    TfrmIban* frmIban() const { return m_frmIban.get(); }
    TfrmInfo* frmInfo() const { return m_frmInfo.get(); }
    TfrmLavori_Svolti* frmLavori_Svolti() const { return m_frmLavori_Svolti.get(); }
    TfrmPartitaIva* frmPartitaIva() const { return m_frmPartitaIva.get(); }
    TfrmSlideshow_Dipendenti* frmSlideshow_Dipendenti() const { return m_frmSlideshow_Dipendenti.get(); }
    TfrmSplash* frmSplash() const { return m_frmSplash.get(); }
    TfrmStampaDipendenti* frmStampaDipendenti() const { return m_frmStampaDipendenti.get(); }
    TfrmTrovaDipendenti* frmTrovaDipendenti() const { return m_frmTrovaDipendenti.get(); }
    TfrmWebCam* frmWebCam() const { return m_frmWebCam.get(); }
    TfrmZoom* frmZoom() const { return m_frmZoom.get(); }
    TfrmMenuCamere* frmMenuCamere() const { return m_frmMenuCamere.get(); }
    TfrmPlanning* frmPlanning() const { return m_frmPlanning.get(); }
    TfrmGiorno* frmGiorno() const { return m_frmGiorno.get(); }
    TfrmIntervallo* frmIntervallo() const { return m_frmIntervallo.get(); }
    TfrmStampaPlanning* frmStampaPlanning() const { return m_frmStampaPlanning.get(); }
    TfrmAnteprimaPlanning* frmAnteprimaPlanning() const { return m_frmAnteprimaPlanning.get(); }
    TfrmRiepPrenotazioni* frmRiepPrenotazioni() const { return m_frmRiepPrenotazioni.get(); }
    TfrmAssenze* frmAssenze() const { return m_frmAssenze.get(); }

private:
    platform::Platform& m_platform;
    bool m_ended = false;
    QString m_summarySearchText;
    // Declared in creation order; destroyed in reverse.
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
    std::unique_ptr<TfrmAssenze> m_frmAssenze;
};

} // namespace solvanta
