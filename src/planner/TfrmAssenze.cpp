/*
 * Shows a month of absences: one row per employee, a column per day, and a column of booked
 * working days. showMonth resets AbsenceTableModel with the month's days and asks the store for
 * every planner's month in one request. loadSlice then turns people into rows in batches of about
 * 80 ms, queuing itself on the event loop until none remain. m_generation ties each queued slice
 * to the month it began with, and showMonth, openCalendar and closeEvent bump it so that stale
 * slices do nothing. Exports and printing call finishLoading first so they see every row, and
 * opening a planner sets m_keepMonth so the same month comes back.
 */
#include "planner/TfrmAssenze.h"

#include "planner/AbsenceReport.h"
#include "planner/DayNames.h"
#include "planner/LeaveBalance.h"
#include "planner/PlannerPictures.h"
#include "planner/TfrmFestivita.h"
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmPlanning.h"
#include "planner/TfrmScadenze.h"
#include "platform/Platform.h"
#include "reports/ReportActionDialog.h"
#include "shell/FieldBehaviour.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"
#include "storage/DataStore.h"
#include "storage/DayTable.h"
#include "storage/Text.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>

namespace solvanta {
namespace {

const QColor kTitleBlue(0xFF2853A2);
const QColor kPaleBlue(0xFFDEEAF3);
// These shades serve the grid cells, the day headers and the legend squares alike, so the legend
// matches the grid.
const QColor kWeekendShade(0xFFE1E1E1);
const QColor kHolidayShade(0xFFF6D4C6);
const QColor kBooked(0xFFC4D8F2);
const QColor kUnreadable(0xFFB22222);
// Reading stops for the event loop after this long, so the screen never freezes.
constexpr int kSliceMilliseconds = 80;
const QString kYearWarning = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
// openCalendar shows this when the chosen row's person has no planner, instead of opening the
// planning screen.
const QString kUnsafeCodeWarning = QStringLiteral(
    "Attenzione: il codice fiscale del dipendente contiene caratteri non ammessi nel nome di un file.");

QLabel* label(const QString& name, const QString& text, const QRect& geometry, QWidget* parent, int pixels,
              bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setFont(designFont(QStringLiteral("Verdana"), pixels, bold));
    return l;
}

// A small square of a shade and its meaning, for the legend under the grid.
void legendEntry(const QString& name, const QColor& colour, const QString& text, int x, QWidget* parent)
{
    // The square sits at y 40 and is 14 high; the label sits at y 37 and is 20 high, so both
    // centre on 47. The label starts 20 to the right of the square.
    new ShapeWidget(name + QStringLiteral("Colore"), QRect(x, 40, 14, 14), colour, parent, QColor(0xFF9DB4CC));
    label(name, text, QRect(x + 20, 37, 170, 20), parent, 11);
}

QString dateText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// --- the grid's model -------------------------------------------------------------------

void AbsenceTableModel::startMonth(int year, int month, QList<MonthDay> days)
{
    // This is a full reset rather than an insert because the column count follows the month's
    // length. The old rows go with the old AbsenceMonth, and new rows arrive later through
    // appendRows.
    beginResetModel();
    m_month = AbsenceMonth{};
    m_month.year = year;
    m_month.month = month;
    m_month.days = std::move(days);
    endResetModel();
}

void AbsenceTableModel::appendRows(const QList<AbsenceRow>& rows)
{
    // beginInsertRows needs last ≥ first, and an empty batch would pass first − 1 as last.
    if (rows.isEmpty())
        return;
    // New rows go after the current ones: with 10 rows, a batch of 5 becomes rows 10 to 14.
    const int first = int(m_month.rows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_month.rows.append(rows);
    endInsertRows();
}

int AbsenceTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_month.rows.size());
}

int AbsenceTableModel::columnCount(const QModelIndex& parent) const
{
    // Column 0 is the name, columns 1 to dayCount are the days, and dayCount + 1 is the total, so
    // a 31-day month has 33 columns. A valid parent has no columns, since the table is flat.
    return parent.isValid() ? 0 : int(m_month.days.size()) + 2;
}

QVariant AbsenceTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_month.rows.size())
        return {};
    const AbsenceRow& row = m_month.rows.at(index.row());
    const int column = index.column();
    const int dayCount = int(m_month.days.size());
    if (column == 0) {
        const PlannerEmployee& card = row.person.card;
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return card.dipendente;
        if (role == Qt::ToolTipRole)
            return QStringLiteral("%1\nC.F. %2\n%3").arg(card.dipendente, card.codFisc, card.qualifica);
        return {};
    }
    // The total column shows the count of booked working days, or "illeggibile" in red when the
    // planner could not be read; in that case the tooltip gives the error and the file name for
    // the year.
    if (column == dayCount + 1) {
        switch (role) {
        case Qt::DisplayRole:
            return row.planner.readable ? QString::number(row.bookedWorkingDays) : QStringLiteral("illeggibile");
        case Qt::AccessibleTextRole:
            return row.person.card.dipendente
                 + (row.planner.readable
                        ? QStringLiteral(", giorni lavorativi prenotati nel mese: %1").arg(row.bookedWorkingDays)
                        : QStringLiteral(", file delle ferie illeggibile"));
        case Qt::ToolTipRole:
            if (!row.planner.readable)
                return QStringLiteral("Il file delle ferie non può essere letto (%1):\n%2")
                    .arg(row.planner.error, m_store.plannerName(row.person.card.codFisc, m_month.year));
            return QStringLiteral("Giorni lavorativi prenotati nel mese");
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::ForegroundRole:
            return row.planner.readable ? QVariant() : QVariant(kUnreadable);
        case Qt::FontRole:
            return designFont(QStringLiteral("Verdana"), row.planner.readable ? 11 : 10, row.planner.readable);
        default:
            return {};
        }
    }
    const MonthDay& day = m_month.days.at(column - 1);
    // Column c shows day c − 1 of the month. QList::value gives an empty string past the planner's
    // end, so an unread or short planner shows blank cells.
    const QString text = row.planner.days.value(column - 1);
    switch (role) {
    case Qt::DisplayRole:
        return shortLeaveText(text);
    case Qt::AccessibleTextRole:
        return overviewCellName(row.person.card.dipendente, day.date, text, day.holiday);
    case Qt::ToolTipRole: {
        QStringList lines;
        if (!text.isEmpty())
            lines.append(text);
        lines.append(weekdayName(day.date) + u' ' + dateText(day.date));
        if (!day.holiday.isEmpty())
            lines.append(day.holiday);
        return lines.join(u'\n');
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::FontRole:
        return designFont(QStringLiteral("Verdana"), 9);
    // A holiday outranks a weekend, and both outrank a booking: a booked Saturday shows the
    // weekend shade, though its text is still visible.
    case Qt::BackgroundRole:
        if (!day.holiday.isEmpty())
            return kHolidayShade;
        if (day.weekend)
            return kWeekendShade;
        return text.isEmpty() ? QVariant() : QVariant(kBooked);
    default:
        return {};
    }
}

QVariant AbsenceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    const int dayCount = int(m_month.days.size());
    if (section == 0 || section == dayCount + 1) {
        if (role == Qt::DisplayRole)
            return section == 0 ? QStringLiteral("Dipendente") : QStringLiteral("Giorni");
        if (role == Qt::ToolTipRole && section != 0)
            return QStringLiteral("Giorni lavorativi prenotati nel mese");
        return {};
    }
    if (section < 0 || section > dayCount)
        return {};
    const MonthDay& day = m_month.days.at(section - 1);
    switch (role) {
    case Qt::DisplayRole:
        // The day number sits over the weekday's initial on two lines, which the 38-pixel header
        // height leaves room for.
        return QStringLiteral("%1\n%2").arg(day.date.day()).arg(weekdayInitial(day.date));
    case Qt::ToolTipRole: {
        QString tip = weekdayName(day.date) + u' ' + dateText(day.date);
        if (!day.holiday.isEmpty())
            tip += u'\n' + day.holiday;
        return tip;
    }
    case Qt::BackgroundRole:
        if (!day.holiday.isEmpty())
            return kHolidayShade;
        return day.weekend ? QVariant(kWeekendShade) : QVariant();
    default:
        return {};
    }
}

// --- the screen ---------------------------------------------------------------------

TfrmAssenze::TfrmAssenze(Screens& screens)
    : NavigationScreen(screens, Style::Work, QStringLiteral("frmAssenze"),
                       QStringLiteral(" Solvanta - Riepilogo assenze"), QSize(1016, 713))
{
    registerPlannerPictures();
    buildControls();
    applyProcessFormats();
}

void TfrmAssenze::buildControls()
{
    background()->setColors(kTitleBlue, Qt::white);
    QWidget* pan = panContainer();

    auto* shpTitle = new ShapeWidget(QStringLiteral("shpTitle"), QRect(8, 8, 979, 100), kTitleBlue, pan,
                                     Qt::transparent, 6);
    auto* bkgTitle = new ShapeWidget(QStringLiteral("bkgTitle"), QRect(6, 6, 967, 60), Qt::white, shpTitle,
                                     Qt::transparent, 4);
    auto* icoLetto = new QLabel(bkgTitle);
    icoLetto->setObjectName(QStringLiteral("icoLetto"));
    icoLetto->setGeometry(14, 5, 50, 50);
    setPictureWhenShown(icoLetto, QStringLiteral(":/planner/icoLetto.svg"));
    QLabel* lblTitolo = label(QStringLiteral("lblTitolo"), QStringLiteral("Riepilogo assenze del personale"),
                              QRect(80, 10, 700, 40), bkgTitle, 26, true);
    lblTitolo->setStyleSheet(QStringLiteral("color: #2853A2;"));
    QLabel* lblInformazioni = label(
        QStringLiteral("lblInformazioni"),
        QStringLiteral("Scegliere il mese e l'anno. Un doppio clic su un dipendente apre il suo planning."),
        QRect(20, 72, 940, 22), shpTitle, 12);
    lblInformazioni->setStyleSheet(QStringLiteral("color: #FFFF00;"));

    // The month row and the actions.
    auto* shpMese = new ShapeWidget(QStringLiteral("shpMese"), QRect(8, 116, 979, 52), kPaleBlue, pan,
                                    Qt::transparent, 6);
    QLabel* titMese = label(QStringLiteral("titMese"), QStringLiteral("Mese:"), QRect(16, 12, 54, 28), shpMese, 14);
    // Item i is month i + 1; FormShow, showMonth and the change slot all rely on that order.
    m_cboMese = new QComboBox(shpMese);
    m_cboMese->setObjectName(QStringLiteral("cboMese"));
    m_cboMese->setGeometry(72, 12, 136, 28);
    m_cboMese->setFont(designFont(QStringLiteral("Verdana"), 13, true));
    for (int m = 1; m <= 12; ++m)
        m_cboMese->addItem(monthTitle(m));
    m_cboMese->setMaxVisibleItems(12);
    QLabel* titAnno = label(QStringLiteral("titAnno"), QStringLiteral("Anno:"), QRect(222, 12, 54, 28), shpMese, 14);
    m_txtAnno = new QLineEdit(shpMese);
    m_txtAnno->setObjectName(QStringLiteral("txtAnno"));
    m_txtAnno->setGeometry(278, 12, 72, 28);
    m_txtAnno->setFont(designFont(QStringLiteral("Verdana"), 14, true));
    m_txtAnno->setAlignment(Qt::AlignCenter);
    // Four characters is the most allowed, and yearIsComplete counts a year as chosen only at
    // exactly four.
    m_txtAnno->setMaxLength(4);
    m_txtAnno->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 1px solid #7F9DB9; border-radius: 3px; }"
                       "QLineEdit:focus { border: 2px solid #2853A2; }"));

    m_btnFestivita = dialogButton(QStringLiteral("btnFestivita"), QStringLiteral("Festività e chiusure…"),
                                  QRect(374, 12, 178, 28), shpMese);
    m_btnEsportaCsv = dialogButton(QStringLiteral("btnEsportaCsv"), QStringLiteral("Esporta CSV…"),
                                   QRect(560, 12, 128, 28), shpMese);
    m_btnAnteprima = dialogButton(QStringLiteral("btnAnteprima"), QStringLiteral("Anteprima"),
                                  QRect(696, 12, 112, 28), shpMese);
    m_btnStampa = dialogButton(QStringLiteral("btnStampa"), QStringLiteral("Stampa…"), QRect(816, 12, 100, 28),
                               shpMese);

    // The grid.
    auto* bkgGriglia = new ShapeWidget(QStringLiteral("bkgGriglia"), QRect(8, 176, 979, 420), kPaleBlue, pan,
                                       Qt::transparent, 6);
    // The model keeps the store so it can name a planner's file in its tooltip.
    m_model = new AbsenceTableModel(screens().store(), this);
    m_grdAssenze = new QTableView(bkgGriglia);
    m_grdAssenze->setObjectName(QStringLiteral("grdAssenze"));
    m_grdAssenze->setGeometry(12, 12, 955, 396);
    m_grdAssenze->setModel(m_model);
    m_grdAssenze->setFont(designFont(QStringLiteral("Verdana"), 10));
    m_grdAssenze->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdAssenze->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdAssenze->setSelectionMode(QAbstractItemView::SingleSelection);
    // The arrows move between the cells; Tab goes on to the next control.
    m_grdAssenze->setTabKeyNavigation(false);
    m_grdAssenze->setWordWrap(false);
    m_grdAssenze->setTextElideMode(Qt::ElideRight);
    m_grdAssenze->verticalHeader()->hide();
    m_grdAssenze->verticalHeader()->setDefaultSectionSize(22);
    m_grdAssenze->horizontalHeader()->setFont(designFont(QStringLiteral("Verdana"), 10, true));
    m_grdAssenze->horizontalHeader()->setMinimumSectionSize(10);
    // The widths are fixed; showMonth sets them again each time the model resets for a month.
    m_grdAssenze->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grdAssenze->horizontalHeader()->setFixedHeight(38);
    m_grdAssenze->horizontalHeader()->setHighlightSections(false);
    m_grdAssenze->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grdAssenze->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grdAssenze->setStyleSheet(QStringLiteral(
        "QTableView { background: white; gridline-color: #C8D4E2; border: 1px solid #9DB4CC;"
        " selection-background-color: #2853A2; selection-color: white; }"
        "QTableView::item { padding: 0px 1px; }"
        "QHeaderView::section { background: #EEF3F8; color: #1D3F7E; border: none;"
        " border-right: 1px solid #C8D4E2; border-bottom: 1px solid #9DB4CC; padding: 0px; }"));
    // The filter opens the highlighted row's planner on Return or Enter.
    m_grdAssenze->installEventFilter(this);

    // The bottom band: the legend, what was read, and the exit picture.
    auto* bkgBianco04 = new ShapeWidget(QStringLiteral("bkgBianco04"), QRect(8, 604, 979, 80), Qt::white, pan,
                                        Qt::transparent, 6);
    label(QStringLiteral("titLegenda"), QStringLiteral("Legenda:"), QRect(20, 37, 80, 20), bkgBianco04, 11, true);
    legendEntry(QStringLiteral("lblPrenotato"), kBooked, QStringLiteral("giorno prenotato"), 100, bkgBianco04);
    legendEntry(QStringLiteral("lblFestivo"), kHolidayShade, QStringLiteral("festività o chiusura"), 260,
                bkgBianco04);
    legendEntry(QStringLiteral("lblSabato"), kWeekendShade, QStringLiteral("sabato e domenica"), 440, bkgBianco04);
    // Every loadSlice writes this with the count read so far.
    m_lblStato = label(QStringLiteral("lblStato"), QString(), QRect(20, 10, 596, 22), bkgBianco04, 12, true);
    m_lblStato->setStyleSheet(QStringLiteral("color: #1D3F7E;"));
    m_btnScadenze = dialogButton(QStringLiteral("btnScadenze"), QStringLiteral("Scadenze ferie…"),
                                 QRect(624, 8, 184, 28), bkgBianco04);
    m_btnScadenze->setToolTip(QStringLiteral("I giorni di ferie residui di ogni anno e la loro scadenza di legge"));
    m_btnEsportaSaldi = dialogButton(QStringLiteral("btnEsportaSaldi"), QStringLiteral("Esporta saldi ferie…"),
                                     QRect(624, 42, 184, 28), bkgBianco04);
    m_imgEsci = new PictureButton(QStringLiteral("imgEsci"), QStringLiteral(":/planner/imgEsci.svg"),
                                  QRect(979 - 17 - 140, 7, 140, 67), bkgBianco04);

    nameAfterCaption(m_cboMese, titMese);
    nameAfterCaption(m_txtAnno, titAnno);
    nameControl(m_grdAssenze, QStringLiteral("Assenze del mese"),
                QStringLiteral("Una riga per dipendente, una colonna per giorno; Invio o doppio clic apre il planning."));
    m_imgEsci->setToolTip(QStringLiteral("Esci"));
    m_imgEsci->setCaption(QStringLiteral("Esci"));

    attachPickOnlyFilter(m_cboMese, m_txtAnno);
    attachDigitFilter(m_txtAnno, m_grdAssenze);
    // The filter watches the field's focus-out to catch an incomplete year.
    m_txtAnno->installEventFilter(this);

    connect(m_cboMese, &QComboBox::currentIndexChanged, this, &TfrmAssenze::cboMeseChange);
    connect(m_txtAnno, &QLineEdit::textChanged, this, &TfrmAssenze::txtAnnoChange);
    connect(m_grdAssenze, &QTableView::doubleClicked, this, &TfrmAssenze::grdAssenzeDblClick);
    connect(m_btnFestivita, &QPushButton::clicked, this, &TfrmAssenze::btnFestivitaClick);
    connect(m_btnEsportaCsv, &QPushButton::clicked, this, &TfrmAssenze::btnEsportaCsvClick);
    connect(m_btnEsportaSaldi, &QPushButton::clicked, this, &TfrmAssenze::btnEsportaSaldiClick);
    connect(m_btnScadenze, &QPushButton::clicked, this, &TfrmAssenze::btnScadenzeClick);
    connect(m_btnAnteprima, &QPushButton::clicked, this, &TfrmAssenze::btnAnteprimaClick);
    connect(m_btnStampa, &QPushButton::clicked, this, &TfrmAssenze::btnStampaClick);
    connect(m_imgEsci, &PictureButton::clicked, this, &TfrmAssenze::imgEsciClick);
}

void TfrmAssenze::showEvent(QShowEvent* event)
{
    // Only shows that the program asks for run FormShow. A spontaneous show from the window
    // system, such as a restore after minimising, leaves the month and the rows as they are.
    if (!event->spontaneous())
        FormShow();
    NavigationScreen::showEvent(event);
}

void TfrmAssenze::FormShow()
{
    // m_keepMonth, set by openCalendar, keeps the chosen month when the screen returns. Otherwise
    // the clock's month and year are set with signals blocked, so neither change slot loads a
    // month before showMonth does.
    if (!m_keepMonth) {
        const QDate today = screens().platform().clock().today();
        const QSignalBlocker monthBlocker(m_cboMese);
        const QSignalBlocker yearBlocker(m_txtAnno);
        m_cboMese->setCurrentIndex(today.month() - 1);
        m_txtAnno->setText(today.toString(QStringLiteral("yyyy")));
    }
    // Cleared so that the next plain show starts from today again.
    m_keepMonth = false;
    // true re-reads the people from the archive.
    showMonth(true);
    m_cboMese->setFocus(Qt::OtherFocusReason);
}

WorkingCalendar TfrmAssenze::officeCalendar() const
{
    try {
        return WorkingCalendar(screens().store().closures());
    } catch (const ArchiveError&) {
        // Without the office's closures the national holidays still show.
        return WorkingCalendar();
    }
}

int TfrmAssenze::chosenYear() const
{
    // toInt gives 0 for text that is not a number.
    return m_txtAnno->text().toInt();
}

bool TfrmAssenze::yearIsComplete() const
{
    return m_txtAnno->text().size() == 4;
}

void TfrmAssenze::showMonth(bool reloadPeople)
{
    const int year = chosenYear();
    const int month = m_cboMese->currentIndex() + 1;
    DataStore& store = screens().store();
    // People are read again when asked, or when none are held. If some archive cards cannot be
    // read, a warning shows, but the rows still come from the cards that were read.
    if (reloadPeople || m_people.isEmpty()) {
        bool complete = true;
        m_people = absencePeople(store, readArchiveCards(store, &complete));
        if (!complete)
            screens().platform().messages().notice(platform::NoticeKind::Warning, archiveMessage());
    }
    const WorkingCalendar calendar = officeCalendar();
    // A new generation stops any slices still queued for the previous month, and m_next starts
    // again from the first person.
    ++m_generation;
    m_next = 0;
    // The month of every planner in one request; the rows take them as they are shown.
    m_planners = store.plannerMonths(plannerCodes(m_people), year, month);
    m_model->startMonth(year, month, monthDays(year, month, calendar));
    QHeaderView* header = m_grdAssenze->horizontalHeader();
    const int dayCount = int(m_model->month().days.size());
    // 31 days fit without a horizontal scroll bar.
    header->resizeSection(0, 152);
    for (int c = 1; c <= dayCount; ++c)
        header->resizeSection(c, 23);
    // 152 + 31 × 23 + 70 = 935 pixels, which leaves 20 of the view's 955 for its frame and
    // vertical scroll bar.
    header->resizeSection(dayCount + 1, 70);
    // The first batch is read at once, and the rest through the event loop.
    loadSlice();
}

void TfrmAssenze::loadSlice()
{
    const AbsenceMonth& month = m_model->month();
    QElapsedTimer clock;
    clock.start();
    QList<AbsenceRow> batch;
    // The batch always takes at least one person, then keeps going until 80 ms have passed: a slow
    // disk yields one row per slice, while a fast one may read every row in the first slice.
    while (m_next < m_people.size() && (batch.isEmpty() || clock.elapsed() < kSliceMilliseconds)) {
        const AbsencePerson& person = m_people.at(m_next++);
        // A person without a planner gets an empty PlannerMonth and takes nothing from m_planners.
        batch.append(absenceRow(person, person.hasPlanner ? m_planners->next() : PlannerMonth(), month.days));
    }
    m_model->appendRows(batch);

    int withBookings = 0;
    // This counts every row loaded so far, not just this batch.
    for (const AbsenceRow& row : month.rows)
        withBookings += row.hasBookings() ? 1 : 0;
    QString state = QStringLiteral("%1 %2: %3 dipendenti, %4 con assenze nel mese")
                        .arg(monthTitle(month.month))
                        .arg(month.year)
                        .arg(month.rows.size())
                        .arg(withBookings);
    if (isLoading()) {
        state += QStringLiteral(" (lettura in corso…)");
        const int generation = m_generation;
        // A zero timer lets the event loop paint and take input between slices. The captured
        // generation makes the queued call do nothing if showMonth, openCalendar or closeEvent has
        // moved on, and the isLoading check covers a finishLoading that ran in between.
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == m_generation && isLoading())
                loadSlice();
        });
    }
    m_lblStato->setText(state);
    // The wait cursor lasts only while rows remain to be read.
    setBusy(isLoading());
}

void TfrmAssenze::setBusy(bool busy)
{
    // Qt stacks override cursors and needs one restore per set, so only a real change calls
    // either; repeated loadSlice calls therefore cannot pile up cursors.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

TfrmAssenze::~TfrmAssenze()
{
    // A screen destroyed in the middle of loading still gives back the wait cursor.
    setBusy(false);
}

void TfrmAssenze::finishLoading()
{
    // Reads every remaining slice now, without the event loop; slices already queued then find
    // nothing left to read.
    while (isLoading())
        loadSlice();
}

void TfrmAssenze::cboMeseChange()
{
    // A partial year such as "20" leaves the grid on the month it already shows, and the people
    // are not read again.
    if (yearIsComplete())
        showMonth(false);
}

void TfrmAssenze::txtAnnoChange()
{
    if (yearIsComplete())
        showMonth(false);
}

bool TfrmAssenze::eventFilter(QObject* watched, QEvent* event)
{
    // m_warningYear blocks a second warning until the deferred refocus has run, and isVisible
    // keeps focus changes on a hidden screen quiet.
    if (watched == m_txtAnno && event->type() == QEvent::FocusOut && !m_warningYear && isVisible()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // These are moves by the user or the program; a window switch, a popup or any other reason
        // passes without a warning.
        const bool userMove = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                           || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason
                           || reason == Qt::OtherFocusReason;
        if (userMove && !yearIsComplete()) {
            // The grid keeps the month it shows; the field gets the focus back.
            m_warningYear = true;
            screens().platform().messages().notice(platform::NoticeKind::Warning, kYearWarning);
            // The refocus is deferred so that the focus move under way finishes first; the field
            // then takes the focus back and the guard is cleared.
            QTimer::singleShot(0, m_txtAnno, [this] {
                m_txtAnno->setFocus(Qt::OtherFocusReason);
                m_warningYear = false;
            });
        }
    }
    if (watched == m_grdAssenze && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key is consumed so the view does not also act on it; with no current cell it passes
        // on.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grdAssenze->currentIndex().isValid()) {
            grdAssenzeDblClick(m_grdAssenze->currentIndex());
            return true;
        }
    }
    return NavigationScreen::eventFilter(watched, event);
}

void TfrmAssenze::grdAssenzeDblClick(const QModelIndex& index)
{
    if (index.isValid())
        openCalendar(index.row());
}

void TfrmAssenze::openCalendar(int row)
{
    const AbsenceMonth& month = m_model->month();
    if (row < 0 || row >= month.rows.size())
        return;
    const AbsencePerson person = month.rows.at(row).person;
    // A row without a planner gets the warning and stays on this screen.
    if (!person.hasPlanner) {
        screens().platform().messages().notice(platform::NoticeKind::Warning, kUnsafeCodeWarning);
        return;
    }
    // The rest of the month is read again when the overview comes back.
    ++m_generation;
    // Marks every person as read, so no slice reads more while the planning screen is shown.
    m_next = m_people.size();
    // The planner is prepared for the employee's card, with the shown year as text, before the
    // handover.
    screens().frmMenuCamere()->preparePlanner(person.card, QString::number(month.year));
    screens().frmPlanning()->setReturnScreen(this);
    // This makes FormShow keep this month on return instead of today's.
    m_keepMonth = true;
    screens().handOver(this, screens().frmPlanning());
}

void TfrmAssenze::btnFestivitaClick()
{
    // The dialog works on the shown month's year. Only a save reloads, since closures change the
    // shading and the working-day counts.
    TfrmFestivita dialog(screens(), this, m_model->month().year);
    screens().platform().dialogs().runModal(dialog);
    if (dialog.saved())
        showMonth(false);
}

void TfrmAssenze::btnEsportaCsvClick()
{
    // Every row must be loaded before the export; an empty path means the save was cancelled.
    finishLoading();
    const AbsenceMonth& month = m_model->month();
    platform::Platform& platform = screens().platform();
    const QString path = platform.dialogs().saveFile(this, QStringLiteral("Esporta le assenze del mese"),
                                                     QStringLiteral("File CSV (*.csv)"),
                                                     absenceCsvFileName(month.year, month.month),
                                                     QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    // A failed write shows a warning and skips the check for unread planners.
    if (!writeFileSafely(path, absenceCsv(month))) {
        platform.messages().notice(platform::NoticeKind::Warning,
                                   notWrittenWarning(path));
        return;
    }
    // The consultant must not take an incomplete month for a whole one.
    QStringList unread;
    for (const AbsenceRow& row : month.rows) {
        if (!row.planner.readable)
            unread.append(row.person.card.dipendente);
    }
    if (!unread.isEmpty())
        platform.messages().notice(platform::NoticeKind::Warning,
                                   QStringLiteral("Attenzione: il file è stato scritto, ma non contiene le assenze "
                                                  "di questi dipendenti, il cui planning non si può leggere: %1.")
                                       .arg(unread.join(QStringLiteral(", "))));
}

void TfrmAssenze::btnEsportaSaldiClick()
{
    // Loading finishes first, so the balances cover every employee in the grid.
    finishLoading();
    const AbsenceMonth& month = m_model->month();
    platform::Platform& platform = screens().platform();
    const QString path = platform.dialogs().saveFile(this, QStringLiteral("Esporta i saldi ferie dell'anno"),
                                                     QStringLiteral("File CSV (*.csv)"),
                                                     balanceCsvFileName(month.year), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    QList<AbsencePerson> people;
    for (const AbsenceRow& row : month.rows)
        people.append(row.person);
    QList<BalanceRow> rows;
    try {
        // An archive error aborts before any file is written, with the same archive warning that
        // showMonth uses.
        rows = readBalanceRows(screens().store(), people, month.year, officeCalendar());
    } catch (const ArchiveError&) {
        platform.messages().notice(platform::NoticeKind::Warning, archiveMessage());
        return;
    }
    if (!writeFileSafely(path, balanceCsv(rows))) {
        platform.messages().notice(platform::NoticeKind::Warning,
                                   notWrittenWarning(path));
        return;
    }
    // Empty cells must not pass for figures someone forgot: the planners behind them are named.
    QStringList unread;
    for (const BalanceRow& row : rows) {
        // A nonzero unreadableYear names the year whose planner could not be read.
        if (row.unreadableYear != 0)
            unread.append(QStringLiteral("%1 (anno %2)").arg(trimText(row.card.dipendente)).arg(row.unreadableYear));
    }
    if (!unread.isEmpty())
        platform.messages().notice(platform::NoticeKind::Warning,
                                   QStringLiteral("Attenzione: il file è stato scritto, ma i saldi di questi "
                                                  "dipendenti sono incompleti perché il loro planning non si può "
                                                  "leggere: %1.")
                                       .arg(unread.join(QStringLiteral(", "))));
}

void TfrmAssenze::btnScadenzeClick()
{
    TfrmScadenze dialog(screens(), this);
    screens().platform().dialogs().runModal(dialog);
}

void TfrmAssenze::print(bool preview)
{
    // Every row is loaded first, so the report covers the whole month.
    finishLoading();
    reports::showOrPrint(screens(), this, absenceReportTemplate(m_model->month()), QStringLiteral("repAssenze"),
                         preview ? reports::ReportActionDialog::Output::Preview
                                 : reports::ReportActionDialog::Output::Print,
                         m_printFile);
}

void TfrmAssenze::btnAnteprimaClick()
{
    print(true);
}

void TfrmAssenze::btnStampaClick()
{
    print(false);
}

void TfrmAssenze::imgEsciClick()
{
    close();
}

void TfrmAssenze::closeEvent(QCloseEvent* event)
{
    event->accept();
    // The new generation and m_next end any reading, so no slice runs after the handover; the
    // empty loadSlice that follows only refreshes the status and the cursor.
    ++m_generation;
    m_next = m_people.size();
    loadSlice(); // restores the cursor
    screens().handOver(this, screens().frmMenuCamere());
}

} // namespace solvanta
