#pragma once
// The composition root: creates the screens in their fixed order, owns them and wires
// the navigation between modules. main() owns the one instance.
#include "shell/Screens.h"

#include <memory>

namespace solvanta {

class ScreenSet final : public Screens {
public:
    explicit ScreenSet(platform::Platform& platform);
    ~ScreenSet() override;

    void showEmployeeCard(NavigationScreen* from) override;
    void showPlannerSelection(NavigationScreen* from) override;
    void openWorkLog(QWidget* owner) override;
    QString cardEmployeeName() const override;
    qint64 cardPosition() const override;

    TfrmPassword* frmPassword() const override { return m_frmPassword.get(); }
    TfrmAllegaCartella* frmAllegaCartella() const override { return m_frmAllegaCartella.get(); }
    TfrmAnteprimaDipendenti* frmAnteprimaDipendenti() const override { return m_frmAnteprimaDipendenti.get(); }
    TfrmAvvio* frmAvvio() const override { return m_frmAvvio.get(); }
    TfrmCambiaPassword* frmCambiaPassword() const override { return m_frmCambiaPassword.get(); }
    TfrmCodFisc* frmCodFisc() const override { return m_frmCodFisc.get(); }
    TfrmDipendenti* frmDipendenti() const override { return m_frmDipendenti.get(); }
    TfrmGuida* frmGuida() const override { return m_frmGuida.get(); }
    TfrmIban* frmIban() const override { return m_frmIban.get(); }
    TfrmInfo* frmInfo() const override { return m_frmInfo.get(); }
    TfrmLavori_Svolti* frmLavori_Svolti() const override { return m_frmLavori_Svolti.get(); }
    TfrmPartitaIva* frmPartitaIva() const override { return m_frmPartitaIva.get(); }
    TfrmSlideshow_Dipendenti* frmSlideshow_Dipendenti() const override { return m_frmSlideshow_Dipendenti.get(); }
    TfrmSplash* frmSplash() const override { return m_frmSplash.get(); }
    TfrmStampaDipendenti* frmStampaDipendenti() const override { return m_frmStampaDipendenti.get(); }
    TfrmTrovaDipendenti* frmTrovaDipendenti() const override { return m_frmTrovaDipendenti.get(); }
    TfrmWebCam* frmWebCam() const override { return m_frmWebCam.get(); }
    TfrmZoom* frmZoom() const override { return m_frmZoom.get(); }
    TfrmMenuCamere* frmMenuCamere() const override { return m_frmMenuCamere.get(); }
    TfrmPlanning* frmPlanning() const override { return m_frmPlanning.get(); }
    TfrmGiorno* frmGiorno() const override { return m_frmGiorno.get(); }
    TfrmIntervallo* frmIntervallo() const override { return m_frmIntervallo.get(); }
    TfrmStampaPlanning* frmStampaPlanning() const override { return m_frmStampaPlanning.get(); }
    TfrmAnteprimaPlanning* frmAnteprimaPlanning() const override { return m_frmAnteprimaPlanning.get(); }
    TfrmRiepPrenotazioni* frmRiepPrenotazioni() const override { return m_frmRiepPrenotazioni.get(); }
    TfrmAssenze* frmAssenze() const override { return m_frmAssenze.get(); }

private:
    // Declared in creation order, so they are destroyed in reverse: a screen may still reach
    // the ones created before it while it is destroyed.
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
