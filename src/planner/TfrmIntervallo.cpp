/*
 * Books one leave text on every day of a range, using the same text row and buttons as the day
 * dialog. Each end of the range is a group of day and month pick-lists, a year label and a hidden
 * label for the composed date. An event filter runs a focus-in rule and a focus-out rule on each
 * pick-list: focus-in drops the list index, focus-out empties text that is not a valid day or
 * month. "Applica e chiudi" passes all the texts to interval::check. After a passed check and a
 * confirmation, it writes the trimmed text to each day position in the range and accepts.
 */
#include "planner/TfrmIntervallo.h"

#include "planner/Interval.h"
#include "planner/TfrmGiorno.h"
#include "planner/TfrmPlanning.h"
#include "platform/Platform.h"
#include "shell/FieldBehaviour.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"
#include "storage/Text.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace solvanta {
namespace {

// The combo style, including the drop-down arrow drawn from the dialog resources.
const QString kComboStyle = QStringLiteral(
    "QComboBox { color: #10263F; background: #FFFFFF; border: 1px solid #7F9DB9; border-radius: 4px;"
    " padding: 1px 6px; font: bold 12px \"Verdana\"; }"
    "QComboBox:focus { border: 1px solid #2F5F8A; }"
    "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: top right; width: 24px;"
    " border-left: 1px solid #C9D6E3; background: #EEF3F8; border-top-right-radius: 4px;"
    " border-bottom-right-radius: 4px; }"
    "QComboBox::down-arrow { image: url(:/planner_dialogs/freccia.svg); width: 12px; height: 8px; }"
    "QComboBox QAbstractItemView { selection-background-color: #4682B4; selection-color: #FFFFFF; }");

const QString kGroupStyle = QStringLiteral(
    "QGroupBox { color: #1F3A5A;"
    " background: #F7F7F7; border: 1px solid #B5B5B5; border-radius: 6px; margin-top: 10px; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0 2px; }");

// A drop-down whose value can only be picked from its list.
QComboBox* makePickList(QWidget* parent, const QString& name, const QStringList& items, const QRect& geometry)
{
    // The combo is editable, so its edit part shows the text. NoInsert keeps typed text out of the
    // list, and no completer suggests items.
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(items);
    combo->setMaxVisibleItems(12);
    combo->setGeometry(geometry);
    combo->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    combo->setStyleSheet(kComboStyle);
    // Nothing may reach the edit part except a pick from the list.
    combo->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    combo->lineEdit()->setAcceptDrops(false);
    // It starts with no item chosen and an empty edit part.
    combo->setCurrentIndex(-1);
    return combo;
}

QLabel* makeText(QWidget* parent, const QString& name, const QString& text, const QRect& geometry, int pixels,
                 bool bold, QColor color)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(designFont(QStringLiteral("Verdana"), pixels, bold));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    return label;
}

// The four controls of one end of the interval. date is hidden and receives the composed date from
// the check.
struct DateGroup {
    QComboBox* day;
    QComboBox* month;
    QLabel* year;
    QLabel* date;
};

// One group box: "Giorno:" and "Mese:" drop-downs, the year, the hidden composed date.
DateGroup makeDateGroup(QWidget* parent, const QString& group, const QString& title, const QRect& geometry,
                        const QString& suffix)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(group);
    box->setGeometry(geometry);
    box->setStyleSheet(kGroupStyle);
    box->setFont(designFont(QStringLiteral("Verdana"), 13, true));

    QStringList days;
    // The days are padded to two digits: 7 becomes "07". All 31 are offered for every month; the
    // check decides whether a date exists.
    for (int d = 1; d <= 31; ++d)
        days.append(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    // Gennaio is item 0 and Dicembre is item 11.
    const QStringList months{
        QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
        QStringLiteral("Aprile"),  QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
        QStringLiteral("Luglio"),  QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
        QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre")};

    const QColor titleColor(0xFF1F3A5A);
    QLabel* titGiorno = makeText(box, QStringLiteral("titGiorno") + suffix, QStringLiteral("Giorno:"),
                                 QRect(18, 30, 80, 18), 12, false, titleColor);
    QLabel* titMese = makeText(box, QStringLiteral("titMese") + suffix, QStringLiteral("Mese:"), QRect(106, 30, 80, 18),
                               12, false, titleColor);
    DateGroup g{};
    g.day = makePickList(box, QStringLiteral("txtGiorno") + suffix, days, QRect(18, 52, 76, 34));
    g.month = makePickList(box, QStringLiteral("txtMese") + suffix, months, QRect(106, 52, 172, 34));
    // The captions say "Giorno" and "Mese" in both groups: the names say which end too.
    titGiorno->setBuddy(g.day);
    titMese->setBuddy(g.month);
    // With suffix "Inizio" the names become "Giorno di inizio" and "Mese di inizio".
    nameControl(g.day, QStringLiteral("Giorno di ") + suffix.toLower());
    nameControl(g.month, QStringLiteral("Mese di ") + suffix.toLower());
    // The label starts as "ANNO". applyInterval reads its text as the year.
    g.year = makeText(box, QStringLiteral("lblAnno") + suffix, QStringLiteral("ANNO"), QRect(284, 50, 74, 38),
                      18, true, QColor(0xFF1F3A5A));
    g.year->setAlignment(Qt::AlignCenter);
    g.date = booking::makeHiddenLabel(box, QStringLiteral("lblData") + suffix);
    return g;
}

} // namespace

TfrmIntervallo::TfrmIntervallo(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmIntervallo"),
                   QStringLiteral(" Registrazione giorni di ferie per intervallo di tempo"), QSize(778, 366),
                   QColor(0xFFEBEAEA), QColor(0xFFEBEAEA))
{
    booking::initResources();

    m_infCamera
        = booking::makeBar(this, QStringLiteral("recCamera"), QRect(0, 0, 778, 40), QColor(0xFF000080),
                           QStringLiteral("infCamera"), QStringLiteral("Dipendente"), Qt::white);
    makeText(this, QStringLiteral("lblCampo03"),
             QStringLiteral("Indicare l'intervallo di tempo relativo al periodo da prenotare."),
             QRect(20, 52, 738, 20), 13, false, QColor(0xFF1F3A5A));

    // The two groups differ only in title, place and name suffix.
    const DateGroup start
        = makeDateGroup(this, QStringLiteral("grpDataInizio"), QStringLiteral(" Data inizio intervallo: "),
                        QRect(20, 78, 364, 112), QStringLiteral("Inizio"));
    const DateGroup end
        = makeDateGroup(this, QStringLiteral("grpDataFine"), QStringLiteral(" Data fine intervallo: "),
                        QRect(394, 78, 364, 112), QStringLiteral("Fine"));
    m_txtGiornoInizio = start.day;
    m_txtMeseInizio = start.month;
    m_lblAnnoInizio = start.year;
    m_lblDataInizio = start.date;
    m_txtGiornoFine = end.day;
    m_txtMeseFine = end.month;
    m_lblAnnoFine = end.year;
    m_lblDataFine = end.date;

    makeText(this, QStringLiteral("lblCampo02"),
             QStringLiteral("Indicare la tipologia di ferie nel campo sottostante."), QRect(20, 204, 738, 20),
             13, false, QColor(0xFF1F3A5A));
    const booking::TextRow row = booking::makeTextRow(this, QRect(20, 228, 738, 50));
    m_txtPrenotazione = row.field;
    m_cmdClipboard = row.clipboard;
    m_cmdCancella = row.clear;

    m_btnAnnulla
        = booking::makeButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"),
                              QStringLiteral(":/planner_dialogs/annulla.svg"), QRect(20, 310, 150, 36));
    m_btnChiudi
        = booking::makeButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Applica e chiudi"),
                              QStringLiteral(":/planner_dialogs/applica.svg"), QRect(588, 310, 170, 36));
    m_lblMemory = booking::makeHiddenLabel(this, QStringLiteral("lblMemory"));

    attachHalo(m_txtGiornoInizio, QStringLiteral("effGiornoInizio"));
    attachHalo(m_txtMeseInizio, QStringLiteral("effMeseInizio"));
    attachHalo(m_txtGiornoFine, QStringLiteral("effGiornoFine"));
    attachHalo(m_txtMeseFine, QStringLiteral("effMeseFine"));
    // Each pick-list is paired with the control after it, in the order start day, start month, end
    // day, end month, leave text.
    attachPickOnlyFilter(m_txtGiornoInizio, m_txtMeseInizio);
    attachPickOnlyFilter(m_txtMeseInizio, m_txtGiornoFine);
    attachPickOnlyFilter(m_txtGiornoFine, m_txtMeseFine);
    attachPickOnlyFilter(m_txtMeseFine, m_txtPrenotazione);
    // Enter in the leave text goes on to "Applica e chiudi".
    setEnterChain(m_txtPrenotazione, m_btnChiudi);
    // Enter on a focused button presses it: the end of the Enter chain is "Applica e chiudi".
    pressOnEnter(m_btnChiudi);
    pressOnEnter(m_btnAnnulla);
    // Each pick-list is listed with its focus-in and focus-out member functions. eventFilter finds
    // the rule by the watched object.
    m_pickListRules = {{
        {m_txtGiornoInizio, &TfrmIntervallo::txtGiornoInizioCanFocus, &TfrmIntervallo::txtGiornoInizioExit},
        {m_txtMeseInizio, &TfrmIntervallo::txtMeseInizioCanFocus, &TfrmIntervallo::txtMeseInizioExit},
        {m_txtGiornoFine, &TfrmIntervallo::txtGiornoFineCanFocus, &TfrmIntervallo::txtGiornoFineExit},
        {m_txtMeseFine, &TfrmIntervallo::txtMeseFineCanFocus, &TfrmIntervallo::txtMeseFineExit},
    }};
    // The filter is installed on each combo itself, so its focus events reach eventFilter.
    for (const PickListRule& rule : m_pickListRules)
        rule.field->installEventFilter(this);

    connect(m_cmdCancella, &PictureButton::clicked, this, &TfrmIntervallo::cmdCancellaClick);
    connect(m_cmdClipboard, &PictureButton::clicked, this, &TfrmIntervallo::cmdClipboardClick);
    connect(m_btnChiudi, &QPushButton::clicked, this, &TfrmIntervallo::btnChiudiClick);
    connect(m_btnAnnulla, &QPushButton::clicked, this, &TfrmIntervallo::btnAnnullaClick);
    setEscapeButtons({m_btnAnnulla});

    FormCreate();
}

void TfrmIntervallo::FormCreate()
{
    applyProcessFormats();
    m_txtPrenotazione->setMaxLength(50);
}

void TfrmIntervallo::showEvent(QShowEvent* event)
{
    DialogScreen::showEvent(event);
    FormShow();
}

void TfrmIntervallo::FormShow()
{
    m_txtPrenotazione->setFocus(Qt::OtherFocusReason);
}

bool TfrmIntervallo::eventFilter(QObject* watched, QEvent* event)
{
    // Focus-in runs the rule's canFocus function and focus-out runs its exit function. The event
    // always goes on to the base filter, and its result is returned, so nothing is consumed here.
    const bool focusIn = event->type() == QEvent::FocusIn;
    // Opening and closing the drop-down's own list is no change of focus.
    if ((focusIn || event->type() == QEvent::FocusOut)
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        for (const PickListRule& rule : m_pickListRules) {
            if (rule.field == watched) {
                (this->*(focusIn ? rule.canFocus : rule.exit))();
                break;
            }
        }
    }
    return DialogScreen::eventFilter(watched, event);
}

// Drops the chosen list index but keeps the visible text. For example, "05" picked at index 4
// becomes index -1 with "05" still shown.
void TfrmIntervallo::resetListSelection(QComboBox* field)
{
    const QString text = field->currentText();
    field->setCurrentIndex(-1);
    field->setEditText(text);
}

void TfrmIntervallo::txtGiornoInizioCanFocus()
{
    resetListSelection(m_txtGiornoInizio);
}
void TfrmIntervallo::txtMeseInizioCanFocus()
{
    resetListSelection(m_txtMeseInizio);
}
void TfrmIntervallo::txtGiornoFineCanFocus()
{
    resetListSelection(m_txtGiornoFine);
}
void TfrmIntervallo::txtMeseFineCanFocus()
{
    resetListSelection(m_txtMeseFine);
}

namespace {

// Invalid text leaves the pick-list with no index and an empty edit part. Valid text is left
// untouched.
void emptyUnless(QComboBox* field, bool valid)
{
    if (!valid) {
        field->setCurrentIndex(-1);
        field->setEditText(QString());
    }
}

} // namespace

void TfrmIntervallo::txtGiornoInizioExit()
{
    // Each focus-out rule checks its own field: days with isDayText, months with isMonthText.
    emptyUnless(m_txtGiornoInizio, interval::isDayText(m_txtGiornoInizio->currentText()));
}
void TfrmIntervallo::txtMeseInizioExit()
{
    emptyUnless(m_txtMeseInizio, interval::isMonthText(m_txtMeseInizio->currentText()));
}
void TfrmIntervallo::txtGiornoFineExit()
{
    emptyUnless(m_txtGiornoFine, interval::isDayText(m_txtGiornoFine->currentText()));
}
void TfrmIntervallo::txtMeseFineExit()
{
    emptyUnless(m_txtMeseFine, interval::isMonthText(m_txtMeseFine->currentText()));
}

void TfrmIntervallo::cmdCancellaClick()
{
    m_txtPrenotazione->clear();
    m_txtPrenotazione->setFocus(Qt::OtherFocusReason);
}

void TfrmIntervallo::cmdClipboardClick()
{
    copyToClipboard(m_txtPrenotazione, screens().platform().messages(), screens().platform().clipboard());
}

void TfrmIntervallo::btnChiudiClick()
{
    // Nothing unexpected may escape the handler; the checks leave no such case.
    try {
        // The dialog closes only inside applyInterval, so an exception caught here leaves it open.
        applyInterval();
    } catch (...) {
    }
}

void TfrmIntervallo::btnAnnullaClick()
{
    reject();
}

void TfrmIntervallo::applyInterval()
{
    // The composed dates are cleared, then set from the outcome even when the check fails.
    m_lblDataInizio->clear();
    m_lblDataFine->clear();
    applyProcessFormats();

    // The check gets the raw texts, including both year labels. It returns the verdict, the
    // message, the kind of message box, the field to focus and the composed dates.
    const interval::Outcome outcome = interval::check(
        interval::Input{m_txtGiornoInizio->currentText(), m_txtMeseInizio->currentText(),
                        m_lblAnnoInizio->text(), m_txtGiornoFine->currentText(), m_txtMeseFine->currentText(),
                        m_lblAnnoFine->text(), m_txtPrenotazione->text()});
    m_lblDataInizio->setText(outcome.dataInizio);
    m_lblDataFine->setText(outcome.dataFine);

    platform::Messages& messages = screens().platform().messages();
    if (outcome.failed != interval::Check::Passed) {
        // Plain and Warning choose the kind of message box. Field::None leaves the focus where it
        // is.
        if (outcome.box == interval::Box::Plain)
            messages.plain(outcome.message);
        else
            messages.notice(platform::NoticeKind::Warning, outcome.message);
        QWidget* target = nullptr;
        switch (outcome.focus) {
        case interval::Field::GiornoInizio:
            target = m_txtGiornoInizio;
            break;
        case interval::Field::MeseInizio:
            target = m_txtMeseInizio;
            break;
        case interval::Field::GiornoFine:
            target = m_txtGiornoFine;
            break;
        case interval::Field::MeseFine:
            target = m_txtMeseFine;
            break;
        case interval::Field::Prenotazione:
            target = m_txtPrenotazione;
            break;
        case interval::Field::None:
            break;
        }
        if (target)
            target->setFocus(Qt::OtherFocusReason);
        return;
    }

    // Answering No leaves the dialog open with every field as it was.
    if (messages.answeredNo(interval::confirmationText(outcome.dataInizio, outcome.dataFine)))
        return;

    // The text is trimmed once, and the same text goes to every day.
    const QString text = trimText(m_txtPrenotazione->text());
    TfrmPlanning* planning = screens().frmPlanning();
    // The positions come from the start and end dates, with the start date's year passed in. Each
    // day is written separately through setDayText.
    for (const int position : interval::dayPositionsInRange(outcome.start, outcome.end, outcome.start.year()))
        planning->setDayText(position, text);
    // accept() runs only after every day of the range is written.
    accept();
}

} // namespace solvanta
