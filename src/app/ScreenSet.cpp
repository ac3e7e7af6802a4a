/*
 * Builds each screen on its first request and owns it, so all screens share one instance per type.
 * It answers store() with a live server session's store when one exists, and otherwise with its
 * own store. It also serves requests that cross modules: handing the user from one screen to
 * another, reading the employee card without building it, and gathering one employee's work log,
 * booked absences and leave balances into CSV files, where each source that cannot be read is
 * named in place of its file. Only the login screen is built at start-up.
 */
#include "app/ScreenSet.h"

#include "platform/Platform.h"
#include "server/ServerStore.h"
#include "server/Session.h"
#include "shell/ScreenBase.h"
#include "shell/Widgets.h"
#include "planner/LeaveExport.h"
#include "planner/WorkingDays.h"
#include "storage/FolderStore.h"
#include "storage/Text.h"
#include "worklog/WorkLog.h"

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
#include "planner/LeaveSources.h"

namespace solvanta {

template <class T> T* ScreenSet::built(std::unique_ptr<T>& slot) const
{
    // Screens take a non-const ScreenSet, while the accessors are const; the cast lets a const
    // accessor build the screen. Every later call returns the same object.
    if (!slot)
        slot = std::make_unique<T>(const_cast<ScreenSet&>(*this));
    return slot.get();
}

// A null store falls back to a folder store on dataFolder().
ScreenSet::ScreenSet(platform::Platform& platform, std::unique_ptr<DataStore> store)
    : Screens(platform)
    , m_store(store ? std::move(store) : std::make_unique<FolderStore>(dataFolder()))
{
    // Runs before any screen is constructed.
    setDefaultFontInDesignPixels();
    // What the screens' creation handlers set for the whole process is in place from
    // start-up on, before any screen but the login exists.
    m_frmPassword = std::make_unique<TfrmPassword>(*this);
    applyProcessFormats();
}

DataStore& ScreenSet::store() const
{
    // A live session's store takes precedence; m_store is left untouched, so it is used again once
    // there is no session.
    if (const server::Session* session = serverSession())
        return session->store();
    return *m_store;
}

TfrmPassword* ScreenSet::frmPassword() const
{
    // Already built by the constructor, so this only returns it.
    return built(m_frmPassword);
}

TfrmAllegaCartella* ScreenSet::frmAllegaCartella() const
{
    return built(m_frmAllegaCartella);
}

TfrmAnteprimaDipendenti* ScreenSet::frmAnteprimaDipendenti() const
{
    return built(m_frmAnteprimaDipendenti);
}

TfrmAvvio* ScreenSet::frmAvvio() const
{
    return built(m_frmAvvio);
}

TfrmCambiaPassword* ScreenSet::frmCambiaPassword() const
{
    return built(m_frmCambiaPassword);
}

TfrmCodFisc* ScreenSet::frmCodFisc() const
{
    return built(m_frmCodFisc);
}

TfrmDipendenti* ScreenSet::frmDipendenti() const
{
    return built(m_frmDipendenti);
}

TfrmGuida* ScreenSet::frmGuida() const
{
    return built(m_frmGuida);
}

TfrmIban* ScreenSet::frmIban() const
{
    return built(m_frmIban);
}

TfrmInfo* ScreenSet::frmInfo() const
{
    return built(m_frmInfo);
}

TfrmLavori_Svolti* ScreenSet::frmLavori_Svolti() const
{
    return built(m_frmLavori_Svolti);
}

TfrmPartitaIva* ScreenSet::frmPartitaIva() const
{
    return built(m_frmPartitaIva);
}

TfrmSlideshow_Dipendenti* ScreenSet::frmSlideshow_Dipendenti() const
{
    return built(m_frmSlideshow_Dipendenti);
}

TfrmSplash* ScreenSet::frmSplash() const
{
    return built(m_frmSplash);
}

TfrmStampaDipendenti* ScreenSet::frmStampaDipendenti() const
{
    return built(m_frmStampaDipendenti);
}

TfrmTrovaDipendenti* ScreenSet::frmTrovaDipendenti() const
{
    return built(m_frmTrovaDipendenti);
}

TfrmWebCam* ScreenSet::frmWebCam() const
{
    return built(m_frmWebCam);
}

TfrmZoom* ScreenSet::frmZoom() const
{
    return built(m_frmZoom);
}

TfrmMenuCamere* ScreenSet::frmMenuCamere() const
{
    return built(m_frmMenuCamere);
}

TfrmPlanning* ScreenSet::frmPlanning() const
{
    return built(m_frmPlanning);
}

TfrmGiorno* ScreenSet::frmGiorno() const
{
    return built(m_frmGiorno);
}

TfrmIntervallo* ScreenSet::frmIntervallo() const
{
    return built(m_frmIntervallo);
}

TfrmStampaPlanning* ScreenSet::frmStampaPlanning() const
{
    return built(m_frmStampaPlanning);
}

TfrmAnteprimaPlanning* ScreenSet::frmAnteprimaPlanning() const
{
    return built(m_frmAnteprimaPlanning);
}

TfrmRiepPrenotazioni* ScreenSet::frmRiepPrenotazioni() const
{
    return built(m_frmRiepPrenotazioni);
}

TfrmAssenze* ScreenSet::frmAssenze() const
{
    return built(m_frmAssenze);
}

// Defined here, where every screen header is included, because the unique_ptr members must destroy
// complete types.
ScreenSet::~ScreenSet() = default;

void ScreenSet::showEmployeeCard(NavigationScreen* from)
{
    // Builds the card on first use before handing over to it.
    handOver(from, frmDipendenti());
}

void ScreenSet::showPlannerSelection(NavigationScreen* from)
{
    handOver(from, frmMenuCamere());
}

void ScreenSet::openWorkLog(QWidget* owner)
{
    // A fresh dialog on each call, not the cached m_frmLavori_Svolti; it is destroyed when this
    // method returns.
    TfrmLavori_Svolti dialog(*this, owner);
    platform().dialogs().runModal(dialog);
}

QString ScreenSet::cardEmployeeName() const
{
    // A card never opened shows no employee: asking does not build it.
    const TfrmDipendenti* card = m_frmDipendenti.get();
    return card ? trimText(card->field(emp::Dipendente)->text()) : QString();
}

qint64 ScreenSet::cardPosition() const
{
    const TfrmDipendenti* card = m_frmDipendenti.get();
    // As with the name, a card never built gives 0 and stays unbuilt.
    return card ? card->position() : 0;
}

EmployeeData ScreenSet::employeeDataElsewhere(qint64 position, const QString& codFisc) const
{
    EmployeeData data;
    const DataStore& store = this->store();
    const QString workLog = QStringLiteral("lavori.csv");
    // An unreadable work log does not stop the gathering: its file name goes into unreadable and
    // the other sources are still read.
    try {
        data.files.append({{workLog, workLogCsv(readActivities(store, position))},
                           QStringLiteral("le attività registrate nei lavori svolti (data, attività, luogo, orario, "
                                          "totale ore)")});
    } catch (const ArchiveError&) {
        data.unreadable.append(workLog);
    }
    WorkingCalendar calendar;
    try {
        calendar = WorkingCalendar(store.closures());
    } catch (const ArchiveError&) {
        // Without the office's closures the national holidays still count.
    }
    // The calendar is captured by value, so the test holds its own copy.
    const leave::WorkingDayTest working = [calendar](const QDate& d) { return calendar.isWorkingDay(d); };
    const EmployeeLeave leave = readEmployeeLeave(store, codFisc);
    const leave::Sources sources
        = leave::bookSources(leave.book, codFisc, working, leave::countedPrefixes(store.countedLeaveKinds()));
    for (const int year : leave.plannerYears) {
        const leave::YearTexts days = sources.dayTexts(year);
        // A planner year whose days cannot be read is named by the CSV name it would have had.
        if (!days) {
            data.unreadable.append(plannerYearCsvName(year));
            continue;
        }
        const QByteArray csv = plannerYearCsv(year, *days);
        // A year whose CSV comes out empty adds no file and is not named as unreadable.
        if (!csv.isEmpty())
            data.files.append({{plannerYearCsvName(year), csv},
                               QStringLiteral("i giorni di assenza prenotati nel %1 (data, giorno, tipologia)").arg(year)});
    }
    QList<int> unreadableYears;
    // The balance file is always added; years it could not fill are collected in unreadableYears.
    data.files.append({{QStringLiteral("saldi.csv"), employeeBalanceCsv(sources, leave.years, unreadableYears)},
                       QStringLiteral("i saldi ferie di ogni anno (spettanti, residuo dell'anno precedente, usati, "
                                      "residui)")});
    // The balance's empty cells are named too, beside the planners already named.
    for (const int year : std::as_const(unreadableYears))
        data.unreadable.append(QStringLiteral("saldi.csv (anno %1)").arg(year));
    return data;
}

QList<WeekAbsence> ScreenSet::weekAbsences(const QDate& today) const
{
    QList<WeekAbsence> lines;
    // Each booking becomes a line that also carries the card's name, code, phone, role and the
    // booking's year, which openWeekAbsence needs to open the planner without reading the card
    // again.
    for (const WeekBooking& b : readWeekBookings(store(), today))
        lines.append({weekBookingLine(b, today), b.card.dipendente, b.card.codFisc, b.card.cel, b.card.qualifica,
                      b.date.year()});
    return lines;
}

void ScreenSet::openWeekAbsence(const WeekAbsence& absence, NavigationScreen* from)
{
    // The planner menu prepares the planner for this employee and year, given as text, before the
    // handover.
    frmMenuCamere()->preparePlanner({absence.dipendente, absence.codFisc, absence.cel, absence.qualifica},
                                    QString::number(absence.year));
    // Set before the handover, so leaving the planner returns to the screen that opened it.
    frmPlanning()->setReturnScreen(from);
    handOver(from, frmPlanning());
}

} // namespace solvanta
