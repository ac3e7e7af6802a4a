#pragma once
// The composition root: owns the data store and the screens and wires the navigation
// between modules. Start-up builds the login screen and sets the process-wide formats; every
// other screen is built on its first access, so a screen never opened costs nothing. main()
// owns the one instance.
#include "shell/Screens.h"
#include "storage/DataStore.h"

#include <memory>

namespace solvanta {

class ScreenSet final : public Screens {
public:
    // The screens on store; without one, on the folder store of dataFolder(). A login on a
    // server puts the session's store in its place until the session ends.
    explicit ScreenSet(platform::Platform& platform, std::unique_ptr<DataStore> store = {});
    ~ScreenSet() override;

    DataStore& store() const override;

    void showEmployeeCard(NavigationScreen* from) override;
    void showPlannerSelection(NavigationScreen* from) override;
    void openWorkLog(QWidget* owner) override;
    QString cardEmployeeName() const override;
    qint64 cardPosition() const override;
    EmployeeData employeeDataElsewhere(qint64 position, const QString& codFisc) const override;
    QList<WeekAbsence> weekAbsences(const QDate& today) const override;
    void openWeekAbsence(const WeekAbsence& absence, NavigationScreen* from) override;

    TfrmPassword* frmPassword() const override;
    TfrmAllegaCartella* frmAllegaCartella() const override;
    TfrmAnteprimaDipendenti* frmAnteprimaDipendenti() const override;
    TfrmAvvio* frmAvvio() const override;
    TfrmCambiaPassword* frmCambiaPassword() const override;
    TfrmCodFisc* frmCodFisc() const override;
    TfrmDipendenti* frmDipendenti() const override;
    TfrmGuida* frmGuida() const override;
    TfrmIban* frmIban() const override;
    TfrmInfo* frmInfo() const override;
    TfrmLavori_Svolti* frmLavori_Svolti() const override;
    TfrmPartitaIva* frmPartitaIva() const override;
    TfrmSlideshow_Dipendenti* frmSlideshow_Dipendenti() const override;
    TfrmSplash* frmSplash() const override;
    TfrmStampaDipendenti* frmStampaDipendenti() const override;
    TfrmTrovaDipendenti* frmTrovaDipendenti() const override;
    TfrmWebCam* frmWebCam() const override;
    TfrmZoom* frmZoom() const override;
    TfrmMenuCamere* frmMenuCamere() const override;
    TfrmPlanning* frmPlanning() const override;
    TfrmGiorno* frmGiorno() const override;
    TfrmIntervallo* frmIntervallo() const override;
    TfrmStampaPlanning* frmStampaPlanning() const override;
    TfrmAnteprimaPlanning* frmAnteprimaPlanning() const override;
    TfrmRiepPrenotazioni* frmRiepPrenotazioni() const override;
    TfrmAssenze* frmAssenze() const override;

private:
    // The screen in slot, built on the first call; the accessors are const to the screens
    // that ask, building is the set's own business.
    template <class T> T* built(std::unique_ptr<T>& slot) const;

    // Declared before the screens, so it is destroyed after them.
    std::unique_ptr<DataStore> m_store;
    // Declared in the fixed order of the screen set and destroyed in reverse: a screen may
    // still reach the ones declared before it while it is destroyed. Mutable: built on first access.
    mutable std::unique_ptr<TfrmPassword> m_frmPassword;
    mutable std::unique_ptr<TfrmAllegaCartella> m_frmAllegaCartella;
    mutable std::unique_ptr<TfrmAnteprimaDipendenti> m_frmAnteprimaDipendenti;
    mutable std::unique_ptr<TfrmAvvio> m_frmAvvio;
    mutable std::unique_ptr<TfrmCambiaPassword> m_frmCambiaPassword;
    mutable std::unique_ptr<TfrmCodFisc> m_frmCodFisc;
    mutable std::unique_ptr<TfrmDipendenti> m_frmDipendenti;
    mutable std::unique_ptr<TfrmGuida> m_frmGuida;
    mutable std::unique_ptr<TfrmIban> m_frmIban;
    mutable std::unique_ptr<TfrmInfo> m_frmInfo;
    mutable std::unique_ptr<TfrmLavori_Svolti> m_frmLavori_Svolti;
    mutable std::unique_ptr<TfrmPartitaIva> m_frmPartitaIva;
    mutable std::unique_ptr<TfrmSlideshow_Dipendenti> m_frmSlideshow_Dipendenti;
    mutable std::unique_ptr<TfrmSplash> m_frmSplash;
    mutable std::unique_ptr<TfrmStampaDipendenti> m_frmStampaDipendenti;
    mutable std::unique_ptr<TfrmTrovaDipendenti> m_frmTrovaDipendenti;
    mutable std::unique_ptr<TfrmWebCam> m_frmWebCam;
    mutable std::unique_ptr<TfrmZoom> m_frmZoom;
    mutable std::unique_ptr<TfrmMenuCamere> m_frmMenuCamere;
    mutable std::unique_ptr<TfrmPlanning> m_frmPlanning;
    mutable std::unique_ptr<TfrmGiorno> m_frmGiorno;
    mutable std::unique_ptr<TfrmIntervallo> m_frmIntervallo;
    mutable std::unique_ptr<TfrmStampaPlanning> m_frmStampaPlanning;
    mutable std::unique_ptr<TfrmAnteprimaPlanning> m_frmAnteprimaPlanning;
    mutable std::unique_ptr<TfrmRiepPrenotazioni> m_frmRiepPrenotazioni;
    mutable std::unique_ptr<TfrmAssenze> m_frmAssenze;
};

} // namespace solvanta
