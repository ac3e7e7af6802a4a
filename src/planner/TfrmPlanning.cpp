/*
 * One employee's leave calendar for a year. Each day position has a hidden memo label holding its
 * booking text and two tiles at the same place, a free one and a booked one, of which only one is
 * visible. On each show that is not spontaneous, FormShow clears the days and copies the employee
 * from the selection screen. It then takes the planner lock and reads the year, writable or else
 * only for viewing, before shading weekends and holidays and loading the leave balance. Every
 * change to a day goes through setDayText, which keeps the memo, the tiles, the balance, the
 * spoken names and the keyboard grid in step. Closing saves the planner and the balance and asks
 * before losing changes that could not be written.
 */
#include "planner/TfrmPlanning.h"

#include "planner/BalancePanel.h"
#include "planner/DayCursor.h"
#include "planner/DayGrid.h"
#include "planner/DayNames.h"
#include "planner/PlannerList.h"
#include "planner/PlannerPictures.h"
#include "planner/TfrmAnteprimaPlanning.h"
#include "planner/TfrmGiorno.h"
#include "planner/TfrmIntervallo.h"
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmRiepPrenotazioni.h"
#include "planner/TfrmStampaPlanning.h"
#include "platform/Platform.h"
#include "shell/FieldBehaviour.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmGuida.h"
#include "shell/Widgets.h"
#include "storage/Text.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTimer>

#include <memory>

namespace solvanta {
namespace {

const QColor kPanelGrey(0xFFC8D6E3);
const QColor kCalendarTop(0xFF427AA8);
const QColor kBoxBorder(0xFFAFC3D6);
constexpr int kBoxRadius = 5;
// The tile of day d of month m sits at x = 166 + 26 * (d - 1) and y = 152 + 40 * (m - 1); 31
// December, for example, lands at (946, 592).
constexpr int kFirstRowY = 152;
constexpr int kRowPitch = 40;
constexpr int kTitleX = 24;
constexpr int kFirstTileX = 166;
constexpr int kTilePitch = 26;
const QString kReadOnlyCaption = QStringLiteral(" (sola lettura)");
const QString kReadOnlyHint = QStringLiteral("Planner aperto in sola lettura: le prenotazioni non possono essere modificate.");

// A white box with the common border colour and a radius of 5, used for every white area of the
// screen.
ShapeWidget* whiteBox(const QString& name, const QRect& geometry, QWidget* parent)
{
    return new ShapeWidget(name, geometry, Qt::white, parent, kBoxBorder, kBoxRadius);
}

} // namespace

TfrmPlanning::TfrmPlanning(Screens& screens)
    : NavigationScreen(screens, Style::Work, QStringLiteral("frmPlanning"), QStringLiteral(" Solvanta - Marvento"),
                       QSize(1016, 713))
{
    registerPlannerPictures();
    background()->setColors(kCalendarTop, Qt::white);
    auto* shpSfondo = new ShapeWidget(QStringLiteral("shpSfondo"), QRect(0, 0, 995, 692), kPanelGrey,
                                      panContainer(), Qt::transparent, 8);
    // The status line first: every other part wires its hints to panInfo.
    buildStatusBar();
    buildTopBar();
    buildHeader();
    buildCalendar();
    // The grey background is created first but lowered only now, so it stays behind every part
    // built afterwards.
    shpSfondo->lower();
    clearsHint(background(), m_panInfo);
    clearsHint(panContainer(), m_panInfo);
    clearsHint(shpSfondo, m_panInfo);
    // Last, because it sets the tooltips, hints and connections of the buttons built above.
    FormCreate();
}

void TfrmPlanning::buildTopBar()
{
    QWidget* pan = panContainer();
    auto* shpTitolo = whiteBox(QStringLiteral("shpTitolo"), QRect(8, 8, 215, 54), pan);
    auto* icoTitolo = new QLabel(shpTitolo);
    icoTitolo->setObjectName(QStringLiteral("icoTitolo"));
    icoTitolo->setGeometry(8, 8, 199, 38);
    setPictureWhenShown(icoTitolo, QStringLiteral(":/planner/icoTitolo.svg"));
    clearsHint(shpTitolo, m_panInfo);
    clearsHint(icoTitolo, m_panInfo);

    // Each command picture sits in its own 151-wide white box. The boxes start at x = 231, 390,
    // 549 and 708, a step of 159, which leaves 8 pixels between them.
    const auto commandBox = [&](const QString& box, const QString& name, int x) {
        auto* shp = whiteBox(box, QRect(x, 8, 151, 54), pan);
        clearsHint(shp, m_panInfo);
        // The picture's resource is named after the button, so "cmdStampa" loads
        // ":/planner/cmdStampa.svg".
        return new PictureButton(name, QStringLiteral(":/planner/%1.svg").arg(name), QRect(8, 6, 135, 43), shp);
    };
    m_cmdIntervallo = commandBox(QStringLiteral("shpIntervallo"), QStringLiteral("cmdIntervallo"), 231);
    m_cmdRiepilogo = commandBox(QStringLiteral("shpRiepilogo"), QStringLiteral("cmdRiepilogo"), 390);
    m_cmdAnteprima = commandBox(QStringLiteral("shpAnteprima"), QStringLiteral("cmdAnteprima"), 549);
    m_cmdStampa = commandBox(QStringLiteral("shpStampa"), QStringLiteral("cmdStampa"), 708);

    auto* shpControlli06 = whiteBox(QStringLiteral("shpControlli06"), QRect(867, 8, 120, 54), pan);
    clearsHint(shpControlli06, m_panInfo);
    m_cmdGuida = new PictureButton(QStringLiteral("cmdGuida"), QStringLiteral(":/planner/cmdGuida.svg"),
                                   QRect(16, 7, 37, 39), shpControlli06);
    m_cmdEsci = new PictureButton(QStringLiteral("cmdEsci"), QStringLiteral(":/planner/cmdEsci.svg"),
                                  QRect(67, 7, 37, 39), shpControlli06);
}

void TfrmPlanning::buildHeader()
{
    auto* bkgCamera = whiteBox(QStringLiteral("bkgCamera"), QRect(8, 70, 979, 68), panContainer());
    clearsHint(bkgCamera, m_panInfo);
    // Puts a caption 18 pixels high above a read-only edit with the same x and width, and names
    // the edit after the caption.
    const auto field = [bkgCamera](const QString& caption, const QString& label, const QString& name, int x,
                                   int width) {
        auto* title = new QLabel(caption, bkgCamera);
        title->setObjectName(label);
        title->setGeometry(x, 8, width, 18);
        title->setFont(designFont(QStringLiteral("Verdana"), 12));
        title->setStyleSheet(QStringLiteral("color: #1E3F80;"));
        auto* edit = new QLineEdit(bkgCamera);
        edit->setObjectName(name);
        edit->setGeometry(x, 28, width, 28);
        edit->setFont(designFont(QStringLiteral("Verdana"), 12, true));
        edit->setReadOnly(true);
        // The light fill and sky-blue border of a highlighted field without focus; these
        // read-only fields keep it whatever the focus.
        edit->setStyleSheet(QStringLiteral(
            "QLineEdit { background-color: #F0F8FF; border: 1px solid #87CEEB; padding: 1px 3px; color: #10213F; }"));
        nameAfterCaption(edit, title);
        return edit;
    };
    m_txtDipendente = field(QStringLiteral("Dipendente:"), QStringLiteral("titDipendente"),
                            QStringLiteral("txtDipendente"), 16, 206);
    m_txtCodFisc = field(QStringLiteral("Codice fiscale:"), QStringLiteral("titCodFisc"), QStringLiteral("txtCodFisc"),
                         236, 170);
    m_txtQualifica = field(QStringLiteral("Qualifica:"), QStringLiteral("titQualifica"),
                           QStringLiteral("txtQualifica"), 420, 200);
    m_txtCel = field(QStringLiteral("Tel. cellulare:"), QStringLiteral("titCel"), QStringLiteral("txtCel"), 634, 130);

    auto* icoAnno = new QLabel(bkgCamera);
    icoAnno->setObjectName(QStringLiteral("icoAnno"));
    icoAnno->setGeometry(781, 6, 190, 56);
    setPictureWhenShown(icoAnno, QStringLiteral(":/planner/icoAnno.svg"));
    // A child of the year picture, so the year is drawn over it; it reads "ANNO" until setHeader
    // puts the year in.
    m_txtAnno = new QLabel(QStringLiteral("ANNO"), icoAnno);
    m_txtAnno->setObjectName(QStringLiteral("txtAnno"));
    m_txtAnno->setGeometry(52, 0, 132, 56);
    m_txtAnno->setAlignment(Qt::AlignCenter);
    m_txtAnno->setFont(designFont(QStringLiteral("Verdana"), 23, true));
    m_txtAnno->setStyleSheet(QStringLiteral("color: #FFFF00;"));
}

void TfrmPlanning::buildCalendar()
{
    QWidget* pan = panContainer();
    auto* shpSezione01 = new ShapeWidget(QStringLiteral("shpSezione01"), QRect(8, 144, 979, 490), kCalendarTop,
                                         pan, QColor(0xFF9DB4CC), kBoxRadius);
    shpSezione01->setGradient(kCalendarTop, Qt::white);
    clearsHint(shpSezione01, m_panInfo);

    // Each of the four tile sets holds 31 pixmaps, indexed by day of the month minus one, and is
    // drawn at the screen's pixel ratio. The 5th of every month shows the same pixmap.
    const qreal ratio = qApp->devicePixelRatio();
    for (int d = 1; d <= 31; ++d) {
        m_freeTiles[d - 1] = drawDayTile(d, false, ratio);
        m_bookedTiles[d - 1] = drawDayTile(d, true, ratio);
        m_freeShadedTiles[d - 1] = drawDayTile(d, false, ratio, true);
        m_bookedShadedTiles[d - 1] = drawDayTile(d, true, ratio, true);
    }
    for (int m = 1; m <= 12; ++m) {
        auto* title = new QLabel(pan);
        title->setObjectName(QStringLiteral("tit") + monthCode(m));
        title->setGeometry(kTitleX, kFirstRowY + kRowPitch * (m - 1), kMonthTitleWidth, kTileHeight);
        title->setPixmap(drawMonthTitle(monthName(m), ratio));
        clearsHint(title, m_panInfo);
    }

    // The memo labels live in this hidden widget: they are never seen and only hold each day's
    // booking text.
    m_panMemGiorni = new QWidget(pan);
    m_panMemGiorni->setObjectName(QStringLiteral("panMemGiorni"));
    m_panMemGiorni->hide();
    for (const DayInfo& day : dayTable()) {
        // The day table's index counts from 1, while the arrays m_mem, m_lib and m_occ count from
        // 0.
        const int position = day.index - 1;
        const QRect place(kFirstTileX + kTilePitch * (day.day - 1), kFirstRowY + kRowPitch * (day.month - 1),
                          kTileWidth, kTileHeight);
        auto* mem = new QLabel(m_panMemGiorni);
        mem->setObjectName(QStringLiteral("mem") + day.suffix);
        m_mem[position] = mem;
        auto* lib = new PictureButton(QStringLiteral("lib") + day.suffix, QString(), place, pan);
        lib->setPixmap(m_freeTiles[day.day - 1]);
        auto* occ = new PictureButton(QStringLiteral("occ") + day.suffix, QString(), place, pan);
        occ->setPixmap(m_bookedTiles[day.day - 1]);
        // The booked tile starts hidden, so every day starts free until setDayText books it.
        occ->hide();
        // The keyboard reaches the days through the grid, not one tile at a time.
        lib->setFocusPolicy(Qt::NoFocus);
        occ->setFocusPolicy(Qt::NoFocus);
        m_lib[position] = lib;
        m_occ[position] = occ;
        for (PictureButton* tile : {lib, occ}) {
            connect(tile, &PictureButton::clicked, this, [this, position] {
                // A click also moves the keyboard's cursor to the day clicked.
                const QDate date = dateOfPosition(position);
                // The date is invalid when the shown year has no such day, as for 29 February in a
                // common year; the cursor then stays put, but occDayClick still runs and warns.
                if (date.isValid())
                    m_grid->placeCursor(date);
                occDayClick(position);
            });
            connect(tile, &PictureButton::mouseMoved, this, &TfrmPlanning::libGen_01MouseMove);
        }
    }
    // The grid uses the same origin, tile size and pitch as the tiles, so its cursor falls on
    // them.
    m_grid = new DayGrid(pan, QPoint(kFirstTileX, kFirstRowY), QSize(kTileWidth, kTileHeight),
                         QSize(kTilePitch, kRowPitch));
    nameControl(m_grid, QStringLiteral("Giorni dell'anno"),
                QStringLiteral("Frecce, Pagina su e giù, Inizio e Fine spostano il giorno; Maiuscole con le frecce "
                               "segna un intervallo; Invio o Spazio prenota; Canc cancella la prenotazione."));
    m_grid->setDayNamer([this](const QDate& date) {
        const int position = dayPosition(date.month(), date.day());
        // dayPosition is negative for a date outside the table, and then the grid gets an empty
        // name.
        return position < 0 ? QString() : m_lib[position]->accessibleName();
    });
    connect(m_grid, &DayGrid::activated, this, &TfrmPlanning::dayGridActivated);
    connect(m_grid, &DayGrid::deleteRequested, this, [this] {
        // deleteDay ignores a negative position and a free day.
        deleteDay(dayPosition(m_grid->cursorDay().month(), m_grid->cursorDay().day()));
    });
}

void TfrmPlanning::buildStatusBar()
{
    auto* shpInfo = new ShapeWidget(QStringLiteral("shpInfo"), QRect(8, 642, 979, 42), QColor(0xFF3030DD),
                                    panContainer(), Qt::transparent, kBoxRadius);
    m_panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), shpInfo);
    m_panInfo->setObjectName(QStringLiteral("panInfo"));
    // The right part of the band holds the leave balance; long hints wrap to two lines.
    m_panInfo->setGeometry(16, 0, 410, 42);
    m_panInfo->setWordWrap(true);
    m_panInfo->setFont(designFont(QStringLiteral("Tahoma"), 12));
    m_panInfo->setStyleSheet(QStringLiteral("color: white;"));
    m_panInfo->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cmdSalva = new PictureButton(QStringLiteral("cmdSalva"), QStringLiteral(":/planner/cmdSalva.svg"),
                                   QRect(913, 9, 24, 24), shpInfo);
    m_cmdNuovo = new PictureButton(QStringLiteral("cmdNuovo"), QStringLiteral(":/planner/cmdNuovo.svg"),
                                   QRect(943, 9, 24, 24), shpInfo);
    // Save and new are never shown; the same slots run from FormShow and closeEvent.
    m_cmdSalva->hide();
    m_cmdNuovo->hide();
    // The balance panel covers x = 436 to 906, just left of the save button at 913.
    m_balance = new BalancePanel(screens().store(), screens().platform().messages(), QRect(436, 4, 470, 34), shpInfo);
    connect(m_balance, &BalancePanel::boxClosed, this, &TfrmPlanning::focusDayGrid);
    // Holds "1" while a loaded year may be written; when it is empty, cmdSalvaClick writes
    // nothing.
    m_lblPosizione = new QLabel(panContainer());
    m_lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    m_lblPosizione->hide();
}

void TfrmPlanning::FormCreate()
{
    applyProcessFormats();
    // What each picture does, for the mouse's tooltip and the screen reader's name.
    m_cmdIntervallo->setToolTip(QStringLiteral("Prenota un intervallo"));
    // The words drawn in the pictures, which give them their Alt keys.
    m_cmdIntervallo->setCaption(QStringLiteral("Intervallo"));
    m_cmdRiepilogo->setCaption(QStringLiteral("Riepilogo"));
    m_cmdAnteprima->setCaption(QStringLiteral("Anteprima"));
    m_cmdStampa->setCaption(QStringLiteral("Stampa"));
    m_cmdRiepilogo->setToolTip(QStringLiteral("Riepilogo delle prenotazioni"));
    m_cmdAnteprima->setToolTip(QStringLiteral("Anteprima di stampa"));
    m_cmdStampa->setToolTip(QStringLiteral("Stampa il planning"));
    m_cmdGuida->setToolTip(QStringLiteral("Guida"));
    m_cmdEsci->setToolTip(QStringLiteral("Esci"));
    m_cmdSalva->setToolTip(QStringLiteral("Salva"));
    m_cmdNuovo->setToolTip(QStringLiteral("Nuova scheda"));
    m_txtDipendente->setMaxLength(50);
    m_txtCodFisc->setMaxLength(16);
    m_txtQualifica->setMaxLength(50);
    m_txtCel->setMaxLength(30);

    setHint(m_cmdIntervallo, m_panInfo, QStringLiteral("Prenota intervallo di tempo."));
    setHint(m_cmdRiepilogo, m_panInfo, QStringLiteral("Visualizza il riepilogo delle prenotazioni registrate."));
    setHint(m_cmdAnteprima, m_panInfo, QStringLiteral("Visualizza l'anteprima di stampa del planning corrente."));
    setHint(m_cmdStampa, m_panInfo, QStringLiteral("Stampa il planning corrente."));
    setHint(m_cmdGuida, m_panInfo, QStringLiteral("Visualizza la guida in linea."));
    setHint(m_cmdEsci, m_panInfo, QStringLiteral("Esci da questa schermata di lavoro."));
    setHint(m_cmdSalva, m_panInfo, QStringLiteral("Salva la scheda corrente in archivio."));
    setHint(m_cmdNuovo, m_panInfo, QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda."));

    connect(m_cmdIntervallo, &PictureButton::clicked, this, &TfrmPlanning::cmdIntervalloClick);
    connect(m_cmdRiepilogo, &PictureButton::clicked, this, &TfrmPlanning::cmdRiepilogoClick);
    connect(m_cmdAnteprima, &PictureButton::clicked, this, &TfrmPlanning::cmdAnteprimaClick);
    connect(m_cmdStampa, &PictureButton::clicked, this, &TfrmPlanning::cmdStampaClick);
    connect(m_cmdGuida, &PictureButton::clicked, this, &TfrmPlanning::cmdGuidaClick);
    connect(m_cmdEsci, &PictureButton::clicked, this, &TfrmPlanning::cmdEsciClick);
    connect(m_cmdSalva, &PictureButton::clicked, this, &TfrmPlanning::cmdSalvaClick);
    connect(m_cmdNuovo, &PictureButton::clicked, this, &TfrmPlanning::cmdNuovoClick);
}

QString TfrmPlanning::dayText(int position) const { return m_mem.at(position)->text(); }

// Trims the text; an empty result means the day is free. The balance usage, the spoken name and
// the grid are brought up to date only when the text changed and no load is running; FormShow does
// these once for all days after its load.
void TfrmPlanning::setDayText(int position, const QString& text)
{
    const QString trimmed = trimText(text);
    const bool booked = !trimmed.isEmpty();
    const bool changed = m_mem.at(position)->text() != trimmed;
    m_mem.at(position)->setText(trimmed);
    // Touch only what changes: a load sets 366 days, most of them as they already are.
    if (m_lib[position]->isHidden() != booked)
        m_lib[position]->setHidden(booked);
    if (m_occ[position]->isHidden() == booked)
        m_occ[position]->setHidden(!booked);
    if (changed && !m_loading) {
        m_balance->updateUsage(dayTexts());
        nameDay(position);
        m_grid->dayChanged(dateOfPosition(position));
    }
}

// The spoken name combines the year, the date, the booking text and the holiday name that
// showWorkingDays stores in the free tile's tooltip, so the shading must run before the names.
void TfrmPlanning::nameDay(int position)
{
    const DayInfo& day = dayTable()[std::size_t(position)];
    const QString name = calendarDayName(trimText(m_txtAnno->text()).toInt(), day.month, day.day,
                                         m_mem[position]->text(), m_lib[position]->toolTip());
    m_lib[position]->setAccessibleName(name);
    m_occ[position]->setAccessibleName(name);
}

// The texts come in day-position order, as the balance panel's updateUsage receives them.
QStringList TfrmPlanning::dayTexts() const
{
    QStringList texts;
    texts.reserve(kDaysInPlanner);
    for (const QLabel* mem : m_mem)
        texts.append(mem->text());
    return texts;
}

// m_shaded remembers each day's state, so a pixmap or tooltip is set only when it differs. An
// invalid date, such as 29 February of a common year, is never shaded and gets no tooltip.
void TfrmPlanning::showWorkingDays()
{
    for (int i = 0; i < kDaysInPlanner; ++i) {
        const QDate date = dateOfPosition(i);
        // One look-up per day: a day is shaded when it is a weekend or has a holiday's name.
        const QString name = date.isValid() ? m_workingCalendar.holidayName(date) : QString();
        const bool shaded = date.isValid() && (m_workingCalendar.isWeekend(date) || !name.isEmpty());
        if (shaded != m_shaded[i]) {
            m_shaded[i] = shaded;
            // The tile arrays are indexed by day of the month, not by position.
            const int d = dayTable()[std::size_t(i)].day - 1;
            m_lib[i]->setPixmap(shaded ? m_freeShadedTiles[d] : m_freeTiles[d]);
            m_occ[i]->setPixmap(shaded ? m_bookedShadedTiles[d] : m_bookedTiles[d]);
        }
        if (m_lib[i]->toolTip() != name) {
            m_lib[i]->setToolTip(name);
            m_occ[i]->setToolTip(name);
        }
    }
}

// A day counts as booked exactly when its booked tile is visible, which setDayText keeps in line
// with its text.
bool TfrmPlanning::isDayBooked(int position) const { return !m_occ.at(position)->isHidden(); }

QString TfrmPlanning::annoText() const { return m_txtAnno->text(); }
QString TfrmPlanning::dipendenteText() const { return m_txtDipendente->text(); }
QString TfrmPlanning::codFiscText() const { return m_txtCodFisc->text(); }
QString TfrmPlanning::qualificaText() const { return m_txtQualifica->text(); }
QString TfrmPlanning::celText() const { return m_txtCel->text(); }

// Called by the selection screen's preparePlanner; the read-only caption is added later by
// setReadOnly.
void TfrmPlanning::setHeader(const QString& year, const QString& dipendente, const QString& codFisc,
                             const QString& qualifica, const QString& cel)
{
    setWindowTitle(QStringLiteral(" Solvanta - Marvento anno ") + trimText(year));
    m_txtAnno->setText(trimText(year));
    m_txtDipendente->setText(trimText(dipendente));
    m_txtCodFisc->setText(trimText(codFisc));
    m_txtQualifica->setText(trimText(qualifica));
    m_txtCel->setText(trimText(cel));
}

// FormShow uses only whether this name is empty.
QString TfrmPlanning::plannerFile() const
{
    return trimText(screens().frmMenuCamere()->lblFile()->text());
}

// A year text that is not a number gives 0.
int TfrmPlanning::shownYear() const
{
    return trimText(m_txtAnno->text()).toInt();
}

void TfrmPlanning::showEvent(QShowEvent* event)
{
    // A window restored from the task bar keeps what it shows: only a new entry loads.
    if (!event->spontaneous())
        FormShow();
    NavigationScreen::showEvent(event);
}

void TfrmPlanning::FormShow()
{
    // 1098 controls change at once: no intermediate painting.
    panContainer()->setUpdatesEnabled(false);
    m_loading = true;
    // With m_loading set, this empties every day without updating the balance for each one; it
    // also clears the position.
    cmdNuovoClick();
    const TfrmMenuCamere* selection = screens().frmMenuCamere();
    m_txtDipendente->setText(trimText(selection->lblDipendente()->text()));
    m_txtCodFisc->setText(trimText(selection->lblCodFisc()->text()));
    m_txtQualifica->setText(trimText(selection->lblQualifica()->text()));
    m_txtCel->setText(trimText(selection->lblCel()->text()));
    // Set for now, and cleared further down when the year turns out not to be writable.
    m_lblPosizione->setText(QStringLiteral("1"));
    // The lock before the bookings are read: what is shown is then what this instance may write.
    const platform::Clock& clock = screens().platform().clock();
    DataStore& store = screens().store();
    const bool chosen = !plannerFile().isEmpty();
    QString inUse;
    // The lease from the previous visit is released before a new one is asked for.
    m_lock.reset();
    // A user who may only consult takes no lock and is told nothing: the caption says it.
    const bool consultOnly = screens().readOnlyUser();
    if (chosen && !consultOnly)
        m_lock = store.lockPlanner(m_txtCodFisc->text(), shownYear(), clock.now());
    // Without a lease, because no planner was chosen or the user may only consult, the state
    // counts as Unavailable.
    const PlannerLease::State lockState = m_lock ? m_lock->state() : PlannerLease::State::Unavailable;
    if (lockState == PlannerLease::State::Busy)
        inUse = plannerInUseWarning(m_txtDipendente->text(), trimText(m_txtAnno->text()), m_lock->holder(),
                                    clock.today());
    // A lock whose holder could not be written down was given back: nobody is kept out by it.
    const bool lockFailed = lockState == PlannerLease::State::Failed;
    if (lockState == PlannerLease::State::Busy || lockFailed)
        m_lock.reset();
    const bool busy = !inUse.isEmpty();
    // Writable needs all four: a chosen planner, a user who may write, no colleague holding the
    // lock and a lock that was recorded.
    bool writable = chosen && !consultOnly && !busy && !lockFailed;
    bool yearRead = true;
    // Why the year may not be read now (a restore replacing the files); shown as a warning.
    QString refusal;
    if (writable) {
        try {
            // A false result means the year has no record yet; the days stay empty from
            // cmdNuovoClick and the year is still writable.
            if (store.readPlanner(m_txtCodFisc->text(), shownYear(), m_record)) {
                for (int i = 0; i < kDaysInPlanner; ++i)
                    setDayText(i, m_record.text(TSchedaPlanning::dayField(i)));
            }
        } catch (const ArchiveError& error) {
            // Read-only from here: nothing typed could be kept.
            writable = false;
            m_lock.reset();
            if (error.isRefusal())
                refusal = error.cause();
        }
    }
    if (!writable) {
        // Only looked at: a planner that cannot be written still shows its bookings. While a
        // restore replaces the data the year is not read at all.
        yearRead = false;
        // A refusal skips the read entirely.
        if (chosen && refusal.isEmpty()) {
            const PlannerKey key{trimText(m_txtCodFisc->text()), shownYear()};
            const PlannerTexts texts = store.plannerYears({key}).value(key);
            yearRead = texts.readable;
            // The loop is also bounded by the list read, so a shorter list leaves the remaining
            // days empty.
            for (int i = 0; i < kDaysInPlanner && i < texts.days.size(); ++i)
                setDayText(i, texts.days.at(i));
        }
        // Without a position, leaving writes nothing: what the file holds stays intact.
        m_lblPosizione->clear();
    }
    // A year this instance should have been able to write and could not.
    const bool failed = !consultOnly && !busy && !writable;
    // Loading ends here, so any setDayText from now on updates the balance and the names.
    m_loading = false;
    setReadOnly(!writable);
    const int year = shownYear();
    try {
        m_workingCalendar = WorkingCalendar(store.closures());
    } catch (const ArchiveError&) {
        // Without the office's closures the national holidays still show.
        m_workingCalendar = WorkingCalendar();
    }
    showWorkingDays();
    for (int i = 0; i < kDaysInPlanner; ++i)
        nameDay(i);
    // The lambda captures its own copy of the calendar, taken after the closures were loaded.
    const WorkingCalendar calendar = m_workingCalendar;
    m_balance->load(m_txtCodFisc->text(), year, [calendar](const QDate& d) { return calendar.isWorkingDay(d); },
                    yearRead);
    m_balance->updateUsage(dayTexts());
    m_grid->placeCursor(openingCursorDay(year, screens().platform().clock().today()));
    panContainer()->setUpdatesEnabled(true);
    focusDayGrid();
    const int unreadableYear = m_balance->unreadableYear();
    if (busy || failed || !yearRead || unreadableYear != 0) {
        // Over the calendar once it is on the screen: the user sees what is read-only.
        QTimer::singleShot(0, this, [this, inUse, failed, yearRead, refusal, unreadableYear] {
            if (!isVisible())
                return;
            platform::Messages& messages = screens().platform().messages();
            if (!inUse.isEmpty())
                messages.notice(platform::NoticeKind::Warning, inUse);
            // The user must know that this year cannot be changed, or was not read.
            if (!refusal.isEmpty())
                messages.notice(platform::NoticeKind::Warning, refusal);
            else if (failed || !yearRead)
                messages.notice(platform::NoticeKind::Error, archiveMessage());
            if (unreadableYear != 0)
                messages.notice(platform::NoticeKind::Warning, unreadableBalanceWarning(unreadableYear));
            focusDayGrid();
        });
    }
}

QString TfrmPlanning::unreadableBalanceWarning(int year) const
{
    return QStringLiteral("Attenzione: il planning di %1 per l'anno %2 non si può leggere: il residuo dell'anno "
                          "precedente e i giorni residui non sono calcolati.")
        .arg(m_txtDipendente->text())
        .arg(year);
}

// The caption is removed before it is added, so repeated calls never stack " (sola lettura)".
// Leaving read-only clears the hint only when it is the read-only one.
void TfrmPlanning::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    QString title = windowTitle();
    if (title.endsWith(kReadOnlyCaption))
        title.chop(kReadOnlyCaption.size());
    setWindowTitle(readOnly ? title + kReadOnlyCaption : title);
    m_balance->setReadOnly(readOnly);
    if (readOnly)
        m_panInfo->setText(kReadOnlyHint);
    else if (m_panInfo->text() == kReadOnlyHint)
        m_panInfo->clear();
}

bool TfrmPlanning::lockStillOurs() const
{
    // True when no lease is held. When one is held, its stillOurs answers.
    return !m_lock || m_lock->stillOurs();
}

QDate TfrmPlanning::dateOfPosition(int position) const
{
    const DayInfo& day = dayTable().at(position);
    // Invalid for 29 February when the shown year is common.
    return QDate(trimText(m_txtAnno->text()).toInt(), day.month, day.day);
}

void TfrmPlanning::focusDayGrid()
{
    m_grid->setFocus(Qt::OtherFocusReason);
}

void TfrmPlanning::runDialog(QDialog& dialog)
{
    // Every dialog runs modally here, and the focus goes back to the grid when it closes.
    screens().platform().dialogs().runModal(dialog);
    focusDayGrid();
}

void TfrmPlanning::cmdNuovoClick()
{
    for (int i = 0; i < kDaysInPlanner; ++i)
        setDayText(i, QString());
    m_lblPosizione->clear();
    m_txtDipendente->setFocus(Qt::OtherFocusReason);
}

// Returns true when there is nothing to write (read-only, or no position) or the write succeeded.
// It returns false when the lease is no longer ours or the archive throws, and it records the
// cause only for a refusal.
bool TfrmPlanning::cmdSalvaClick()
{
    if (m_readOnly)
        return true;
    const QString position = trimText(m_lblPosizione->text());
    if (position.isEmpty())
        return true; // nothing loaded, nothing to write
    // A colleague took the year over after this lock went stale: their bookings win.
    if (!lockStillOurs())
        return false;
    m_record.setText(plan::Dipendente, m_txtDipendente->text());
    m_record.setText(plan::CodFisc, m_txtCodFisc->text());
    m_record.setText(plan::Qualifica, m_txtQualifica->text());
    m_record.setText(plan::Cel, m_txtCel->text());
    for (int i = 0; i < kDaysInPlanner; ++i)
        m_record.setText(TSchedaPlanning::dayField(i), m_mem[i]->text());
    try {
        // The year is the planner's one record.
        screens().store().writePlanner(m_txtCodFisc->text(), shownYear(), m_record);
        // The year has a record now, so later saves also write.
        m_lblPosizione->setText(QStringLiteral("1"));
        return true;
    } catch (const ArchiveError& error) {
        if (error.isRefusal())
            m_refusal = error.cause();
        return false;
    }
}

void TfrmPlanning::closeEvent(QCloseEvent* event)
{
    // The planner first, then the typed balance values; a read-only calendar writes nothing.
    m_refusal.clear();
    const bool plannerSaved = cmdSalvaClick();
    // A read-only calendar counts its balance as saved; when the lease is lost, balanceSaved stays
    // false and the user is asked.
    bool balanceSaved = m_readOnly;
    if (!balanceSaved && lockStillOurs()) {
        try {
            m_balance->save();
            balanceSaved = true;
        } catch (const ArchiveError& error) {
            // A planner that failed outright is what the user is told about.
            if (error.isRefusal() && (plannerSaved || !m_refusal.isEmpty()))
                m_refusal = error.cause();
        }
    }
    if (!plannerSaved || !balanceSaved) {
        platform::Messages& messages = screens().platform().messages();
        // Refused (a restore under way, a colleague holding the file): the bookings stay on
        // the screen for a later try.
        if (!m_refusal.isEmpty())
            messages.notice(platform::NoticeKind::Warning, m_refusal);
        else
            messages.notice(platform::NoticeKind::Error, archiveMessage());
        // Answering no keeps the screen open with its bookings.
        if (messages.answeredNo(QStringLiteral(
                "Le prenotazioni non sono state salvate. Uscire comunque perdendo le modifiche?"))) {
            event->ignore();
            focusDayGrid();
            return;
        }
    }
    event->accept();
    // The lease is released before the hand-over.
    m_lock.reset();
    NavigationScreen* next = m_returnScreen ? m_returnScreen : screens().frmAvvio();
    // The return screen is used once; the next close goes to the start screen unless it is set
    // again.
    m_returnScreen = nullptr;
    screens().handOver(this, next);
}

void TfrmPlanning::cmdEsciClick()
{
    close();
}

void TfrmPlanning::occDayClick(int position)
{
    if (m_readOnly)
        return;
    const DayInfo& day = dayTable().at(position);
    const QString year = trimText(m_txtAnno->text());
    // 29 February is checked against the shown year before the dialog opens, and a common year
    // only gets a warning.
    if (day.month == 2 && day.day == 29) {
        const QString date = leapDayText(year);
        if (!isExistingDate(date)) {
            screens().platform().messages().notice(platform::NoticeKind::Warning, missingDateWarning(date));
            focusDayGrid();
            return;
        }
    }
    // The dialog belongs to this call and is destroyed when the modal run ends.
    auto dialog = std::make_unique<TfrmGiorno>(screens(), this);
    dialog->lblMemory()->setText(day.key);
    dialog->infGiorno()->setText(dayHeading(day, year));
    dialog->infCamera()->setText(leaveOwnerHeading(m_txtDipendente->text()));
    dialog->txtPrenotazione()->setText(trimText(m_mem[position]->text()));
    runDialog(*dialog);
}

void TfrmPlanning::deleteDay(int position)
{
    // Nothing to do when read-only, for a position outside the table or for a day that is free.
    if (m_readOnly || position < 0 || !isDayBooked(position))
        return;
    const DayInfo& day = dayTable().at(position);
    const QString question = QStringLiteral("Cancellare la prenotazione del %1 %2 %3?")
                                 .arg(day.day)
                                 .arg(day.monthName, trimText(m_txtAnno->text()));
    // Any answer other than no clears the booking.
    if (!screens().platform().messages().answeredNo(question))
        setDayText(position, QString());
    focusDayGrid();
}

void TfrmPlanning::dayGridActivated()
{
    const QDate cursor = m_grid->cursorDay();
    if (m_grid->hasRange()) {
        const QDate anchor = m_grid->anchorDay();
        // The range is ordered whichever end was marked first: an anchor on 10 March with the
        // cursor on 2 March opens 2 to 10 March.
        openIntervalDialog(std::min(anchor, cursor), std::max(anchor, cursor));
        // Afterwards the cursor is placed again on the day it was on.
        m_grid->placeCursor(cursor);
        return;
    }
    occDayClick(dayPosition(cursor.month(), cursor.day()));
}

void TfrmPlanning::cmdIntervalloClick()
{
    // Invalid dates leave all four drop-downs empty.
    openIntervalDialog(QDate(), QDate());
}

void TfrmPlanning::openIntervalDialog(const QDate& first, const QDate& last)
{
    if (m_readOnly)
        return;
    auto dialog = std::make_unique<TfrmIntervallo>(screens(), this);
    const QString year = trimText(m_txtAnno->text());
    dialog->lblAnnoInizio()->setText(year);
    dialog->lblAnnoFine()->setText(year);
    dialog->infCamera()->setText(leaveOwnerHeading(m_txtDipendente->text()));
    // A marked range sets the four drop-downs as a pick from their lists would.
    const std::pair<QComboBox*, int> picks[] = {
        {dialog->txtGiornoInizio(), first.isValid() ? first.day() - 1 : -1},
        {dialog->txtMeseInizio(), first.isValid() ? first.month() - 1 : -1},
        {dialog->txtGiornoFine(), last.isValid() ? last.day() - 1 : -1},
        {dialog->txtMeseFine(), last.isValid() ? last.month() - 1 : -1},
    };
    for (const auto& [box, index] : picks) {
        box->setCurrentIndex(index);
        if (index < 0)
            box->setEditText(QString());
    }
    runDialog(*dialog);
}

void TfrmPlanning::cmdRiepilogoClick()
{
    const auto dialog = std::make_unique<TfrmRiepPrenotazioni>(screens(), this);
    runDialog(*dialog);
}

void TfrmPlanning::cmdAnteprimaClick()
{
    const auto dialog = std::make_unique<TfrmAnteprimaPlanning>(screens(), this);
    runDialog(*dialog);
}

void TfrmPlanning::cmdStampaClick()
{
    const auto dialog = std::make_unique<TfrmStampaPlanning>(screens(), this);
    runDialog(*dialog);
}

void TfrmPlanning::cmdGuidaClick()
{
    openGuide(screens(), this, HelpTopic::Planner);
    focusDayGrid();
}

void TfrmPlanning::libGen_01MouseMove()
{
    // The tiles' mouse movement shows either the read-only notice or how to book a day.
    m_panInfo->setText(m_readOnly ? kReadOnlyHint
                                  : QStringLiteral("Fai clic sul numero del giorno per inserire o cancellare una prenotazione."));
}

} // namespace solvanta
