#pragma once
// The planner calendar: one employee's year on one screen, twelve month rows of day
// tiles. It loads the planner file whenever it is shown and saves it whenever it is
// left; in between, its hidden day labels and tiles are the only copy of the bookings,
// which the booking dialogs change through setDayText and the summary and printing read.
#include "planner/DayTable.h"
#include "planner/PlannerRecord.h"
#include "planner/WorkingDays.h"
#include "shell/ScreenBase.h"
#include "storage/PlannerLock.h"

#include <QPixmap>

#include <array>
#include <memory>

class QDialog;
class QLabel;
class QLineEdit;

namespace solvanta {

class BalancePanel;
class DayGrid;
class PictureButton;

class TfrmPlanning : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmPlanning(Screens& screens);

    // Day state by 0-based position in dayTable(): the hidden label mem<Mon>_<dd>.
    QString dayText(int position) const;
    // The one place that changes a day: label := trimmed text, tiles switched to match.
    void setDayText(int position, const QString& text);
    // Whether the booked-day picture occ<Mon>_<dd> is visible.
    bool isDayBooked(int position) const;

    // Texts of the header: txtAnno, txtDipendente, txtCodFisc, txtQualifica, txtCel.
    QString annoText() const;
    QString dipendenteText() const;
    QString codFiscText() const;
    QString qualificaText() const;
    QString celText() const;

    // What the selection screen hands over before showing this screen: the caption and
    // the header fields.
    void setHeader(const QString& year, const QString& dipendente, const QString& codFisc,
                   const QString& qualifica, const QString& cel);
    // Where leaving leads next time instead of the start menu (once).
    void setReturnScreen(NavigationScreen* screen) { m_returnScreen = screen; }

    // The day grid that takes the keyboard (grdGiorni).
    DayGrid* dayGrid() const { return m_grid; }
    // The leave balance of the shown year (panSaldo).
    BalancePanel* balancePanel() const { return m_balance; }
    // Weekends, holidays and closures of the shown year.
    const WorkingCalendar& workingCalendar() const { return m_workingCalendar; }
    QStringList dayTexts() const;
    // Shown without being changed: a colleague has the year open, or it could not be read.
    bool isReadOnly() const { return m_readOnly; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void FormShow();
    void cmdEsciClick();
    // False when the year could not be written.
    bool cmdSalvaClick();
    void cmdNuovoClick();
    // What a click on a day's tile, Enter or Space does: the day booking dialog.
    void occDayClick(int position);
    // Delete on a day: frees it after the confirmation.
    void deleteDay(int position);
    void cmdIntervalloClick();
    void dayGridActivated();
    void cmdRiepilogoClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdGuidaClick();
    void libGen_01MouseMove();

private:
    void FormCreate();
    void buildTopBar();
    void buildHeader();
    void buildCalendar();
    void buildStatusBar();
    QString plannerFile() const;
    // The interval dialog, its four drop-downs empty or set to a range of this year.
    void openIntervalDialog(const QDate& first, const QDate& last);
    // Runs a dialog or box opened from here, then gives the keyboard back to the day grid.
    void runDialog(QDialog& dialog);
    void focusDayGrid();
    QDate dateOfPosition(int position) const;
    // Shades the tiles of the days that are not working days and names holidays in tooltips.
    void showWorkingDays();
    // The day's name for screen readers, on both its tiles: date, booking, holiday.
    void nameDay(int position);
    void setReadOnly(bool readOnly);
    // False when a colleague has taken the planner's lock since this calendar took it.
    bool lockStillOurs() const;
    // The box about an earlier year whose planner cannot be read, so that the balance is not known.
    QString unreadableBalanceWarning(int year) const;

    NavigationScreen* m_returnScreen = nullptr;
    QLineEdit* m_txtDipendente = nullptr;
    QLineEdit* m_txtCodFisc = nullptr;
    QLineEdit* m_txtQualifica = nullptr;
    QLineEdit* m_txtCel = nullptr;
    QLabel* m_txtAnno = nullptr;
    QLabel* m_panInfo = nullptr;
    QLabel* m_lblPosizione = nullptr;
    QWidget* m_panMemGiorni = nullptr;
    PictureButton* m_cmdIntervallo = nullptr;
    PictureButton* m_cmdRiepilogo = nullptr;
    PictureButton* m_cmdAnteprima = nullptr;
    PictureButton* m_cmdStampa = nullptr;
    PictureButton* m_cmdGuida = nullptr;
    PictureButton* m_cmdEsci = nullptr;
    PictureButton* m_cmdSalva = nullptr;
    PictureButton* m_cmdNuovo = nullptr;
    DayGrid* m_grid = nullptr;
    BalancePanel* m_balance = nullptr;
    WorkingCalendar m_workingCalendar;
    // While a year loads, the balance is counted once at the end.
    bool m_loading = false;
    bool m_readOnly = false;
    // The shown year's planner, held from opening to leaving (none while read-only).
    std::unique_ptr<PlannerLock> m_lock;
    std::array<bool, kDaysInPlanner> m_shaded{};
    std::array<QPixmap, 31> m_freeShadedTiles;
    std::array<QPixmap, 31> m_bookedShadedTiles;
    std::array<QLabel*, kDaysInPlanner> m_mem{};
    std::array<PictureButton*, kDaysInPlanner> m_lib{};
    std::array<PictureButton*, kDaysInPlanner> m_occ{};
    // One picture per numeral and look, shared by every tile that shows it.
    std::array<QPixmap, 31> m_freeTiles;
    std::array<QPixmap, 31> m_bookedTiles;
    TSchedaPlanning m_record;
};

} // namespace solvanta
