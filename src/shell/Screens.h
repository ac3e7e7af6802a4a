#pragma once
// The screen set as the screens see it: the platform, the data store, the hand-over between
// navigation screens, the start-up instance of each screen, and the few steps that cross from one
// module to another. The program's composition root (src/app) implements it; a screen
// uses the instances of its own module and of the modules below it, and reaches a screen
// of another module only through the navigation steps declared here.
#include "storage/ZipFile.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class QWidget;

namespace solvanta {

namespace server {
class Session;
}

namespace platform {
class Platform;
}

class DataStore;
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

// What the work log and the planner hold about one employee, for the employee's data export.
struct EmployeeData {
    QList<DescribedEntry> files;
    QStringList unreadable; // the files that could not be read, by name
};

// A line of the start menu's "Assenti questa settimana" and the calendar it opens.
struct WeekAbsence {
    QString line;
    QString dipendente;
    QString codFisc;
    QString cel;
    QString qualifica;
    int year = 0;
};

class Screens {
public:
    explicit Screens(platform::Platform& platform);
    virtual ~Screens();
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    platform::Platform& platform() const { return m_platform; }
    // Where every screen reads and writes the data; it outlives the screens. After a login on
    // a server, the session's store; otherwise the data folder's.
    virtual DataStore& store() const = 0;

    // Shows next first, then hides current (the hand-over between navigation screens).
    void handOver(NavigationScreen* current, NavigationScreen* next);
    // Ends the event loop; remembered so tests can see that the program was ended.
    void endProgram();
    bool programEnded() const { return m_ended; }

    // The server this run works on, a libpq address; empty means the data folder. Start-up
    // sets it (--server, else the remembered one); "Connessione al server" changes it.
    const QString& serverAddress() const { return m_serverAddress; }
    void setServerAddress(const QString& address) { m_serverAddress = address.trimmed(); }
    // After a login on the server: who logged in, where, and the store every screen works on
    // from then on. Null on a data folder and before the login. Outlives every screen.
    // Set only while no screen but the login holds anything of the store (its planner leases):
    // a session replaced or cleared (null) closes its store and its connection.
    server::Session* serverSession() const { return m_serverSession.get(); }
    void setServerSession(std::unique_ptr<server::Session> session);
    // A user who may only consult the data (the store says so): the screens offer no change.
    bool readOnlyUser() const;

    // The booking summary's last search text: it outlives every opening of the summary.
    QString& summarySearchText() { return m_summarySearchText; }

    // Navigation across modules.
    virtual void showEmployeeCard(NavigationScreen* from) = 0;
    virtual void showPlannerSelection(NavigationScreen* from) = 0;
    // The work log of the card shown in the employee card, as a dialog over owner.
    virtual void openWorkLog(QWidget* owner) = 0;
    // The card the work log is about: its trimmed name and its position (0: none).
    virtual QString cardEmployeeName() const = 0;
    virtual qint64 cardPosition() const = 0;
    // The work log of a card position and the planners and leave balances of a codice fiscale.
    virtual EmployeeData employeeDataElsewhere(qint64 position, const QString& codFisc) const = 0;
    // Who is away from today through the next 6 days. Reads the data and touches neither a
    // screen nor the set's state, so the start menu asks on a worker thread.
    virtual QList<WeekAbsence> weekAbsences(const QDate& today) const = 0;
    // The calendar of the line's employee and year; leaving it comes back to from.
    virtual void openWeekAbsence(const WeekAbsence& absence, NavigationScreen* from) = 0;

    virtual TfrmPassword* frmPassword() const = 0;
    virtual TfrmAllegaCartella* frmAllegaCartella() const = 0;
    virtual TfrmAnteprimaDipendenti* frmAnteprimaDipendenti() const = 0;
    virtual TfrmAvvio* frmAvvio() const = 0;
    virtual TfrmCambiaPassword* frmCambiaPassword() const = 0;
    virtual TfrmCodFisc* frmCodFisc() const = 0;
    virtual TfrmDipendenti* frmDipendenti() const = 0;
    virtual TfrmGuida* frmGuida() const = 0;
    virtual TfrmIban* frmIban() const = 0;
    virtual TfrmInfo* frmInfo() const = 0;
    virtual TfrmLavori_Svolti* frmLavori_Svolti() const = 0;
    virtual TfrmPartitaIva* frmPartitaIva() const = 0;
    virtual TfrmSlideshow_Dipendenti* frmSlideshow_Dipendenti() const = 0;
    virtual TfrmSplash* frmSplash() const = 0;
    virtual TfrmStampaDipendenti* frmStampaDipendenti() const = 0;
    virtual TfrmTrovaDipendenti* frmTrovaDipendenti() const = 0;
    virtual TfrmWebCam* frmWebCam() const = 0;
    virtual TfrmZoom* frmZoom() const = 0;
    virtual TfrmMenuCamere* frmMenuCamere() const = 0;
    virtual TfrmPlanning* frmPlanning() const = 0;
    virtual TfrmGiorno* frmGiorno() const = 0;
    virtual TfrmIntervallo* frmIntervallo() const = 0;
    virtual TfrmStampaPlanning* frmStampaPlanning() const = 0;
    virtual TfrmAnteprimaPlanning* frmAnteprimaPlanning() const = 0;
    virtual TfrmRiepPrenotazioni* frmRiepPrenotazioni() const = 0;
    virtual TfrmAssenze* frmAssenze() const = 0;

private:
    platform::Platform& m_platform;
    bool m_ended = false;
    QString m_summarySearchText;
    QString m_serverAddress;
    // Declared in the base, so it is destroyed after every screen of the set.
    std::unique_ptr<server::Session> m_serverSession;
};

} // namespace solvanta
