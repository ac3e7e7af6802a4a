/*
 * Runs the calendar's leave-balance strip: two editable fields for the typed allowance and
 * carried-over days, and two labels for the used and remaining days. load sets the employee, year
 * and working-day test, reads the stored typed values and works out the carried-over days from
 * earlier years; updateUsage recounts the used days. Every change is redrawn through showValues,
 * which derives all four figures from balance(). An edit only updates m_typed when editing
 * finishes; save writes to the shared file just when m_typed differs from m_stored, the copy of
 * the last read or successful write. While warn's message box is open, m_inBox blocks the second
 * commit that the box's focus change would otherwise cause.
 */
#include "planner/BalancePanel.h"

#include "platform/Platform.h"
#include "shell/KeyboardAccess.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace solvanta {
namespace {

// Shown when parseAllowance refuses the text; warn has already put back the last accepted value,
// so the bad text does not stay in the field.
const QString kAllowanceMessage = QStringLiteral(
    "Attenzione: i giorni di ferie spettanti devono essere un numero da 0 a 366 con al massimo un "
    "decimale (per esempio 26 oppure 22,5).");
const QString kCarriedMessage = QStringLiteral(
    "Attenzione: il residuo dell'anno precedente deve essere un numero da -366 a 366 con al massimo un "
    "decimale (per esempio 4 oppure -2,5).");

// Differs from kComputedStyle only in the text colour: dark for a typed value, grey for one
// computed from earlier years; both turn yellow while focused.
const QString kTypedStyle = QStringLiteral(
    "QLineEdit { background: #FFFFFF; border: 1px solid #87CEEB; border-radius: 3px; padding: 0 3px;"
    " color: #10213F; }"
    "QLineEdit:focus { background: #FFFF00; }");
const QString kComputedStyle = QStringLiteral(
    "QLineEdit { background: #FFFFFF; border: 1px solid #87CEEB; border-radius: 3px; padding: 0 3px;"
    " color: #8A8A8A; }"
    "QLineEdit:focus { background: #FFFF00; }");

// Tooltips for known figures; showValues swaps in an "unreadable" text when a figure is empty.
const QString kResiduoTip
    = QStringLiteral("Giorni residui dell'anno precedente (in grigio: calcolati dal planning dell'anno prima)");
const QString kUsatiTip = QStringLiteral("Giorni lavorativi prenotati come ferie");
const QString kResiduiTip = QStringLiteral("Spettanti + residuo anno precedente - usati");
// Shown on the remaining days when the used and carried-over days are both known but balance()
// still gives no remaining figure.
const QString kNothingKnownTip
    = QStringLiteral("Indicare i giorni spettanti o il residuo dell'anno precedente per conoscere i residui");

// A value typed for such a code could never be stored: it is refused at once rather than lost on leaving.
QString unstorableMessage(const QString& codFisc)
{
    // Trimmed, so a code made only of spaces is reported as missing rather than quoted.
    const QString cf = codFisc.trimmed();
    const QString why = cf.isEmpty() ? QStringLiteral("il dipendente non ha il codice fiscale")
                                     : QStringLiteral("il codice fiscale \"%1\" contiene parentesi quadre o "
                                                      "caratteri non ammessi in un nome di file")
                                           .arg(cf);
    return QStringLiteral("Attenzione: i giorni di ferie di questo dipendente non possono essere salvati, perché "
                          "%1. Correggere il codice fiscale nella scheda del dipendente.")
        .arg(why);
}

// A right-aligned label filling the panel's 34 px height, so that its text ends just left of the
// field or figure placed after it.
QLabel* caption(const QString& name, const QString& text, int x, int width, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(x, 0, width, 34);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(designFont(QStringLiteral("Verdana"), 11, false));
    label->setStyleSheet(QStringLiteral("color: #1E3F80;"));
    return label;
}

} // namespace

// Lays out the four captions and their fields or figures from left to right at fixed x positions,
// with no layout manager.
BalancePanel::BalancePanel(platform::Messages& messages, const QRect& geometry, QWidget* parent)
    : QWidget(parent)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("panSaldo"));
    setGeometry(geometry);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#panSaldo { background: #FFFFFF; border-radius: 5px; }"));

    // Max length 6 is enough for the widest valid entry, for example "-366,5".
    const auto field = [this](const QString& name, int x) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setGeometry(x, 5, 50, 24);
        edit->setFont(designFont(QStringLiteral("Verdana"), 12, true));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setMaxLength(6);
        edit->setStyleSheet(kTypedStyle);
        return edit;
    };
    const auto value = [this](const QString& name, int x) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setGeometry(x, 5, 44, 24);
        label->setFont(designFont(QStringLiteral("Verdana"), 12, true));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("color: #10213F;"));
        return label;
    };
    // Each value starts 2 to 6 px after its caption ends: "Spettanti" spans 0 to 70 and its field
    // starts at 76.
    QLabel* titSpettanti = caption(QStringLiteral("titSpettanti"), QStringLiteral("Spettanti"), 0, 70, this);
    m_txtSpettanti = field(QStringLiteral("txtSpettanti"), 76);
    nameAfterCaption(m_txtSpettanti, titSpettanti);
    QLabel* titResiduo = caption(QStringLiteral("titResiduo"), QStringLiteral("Residuo a.p."), 128, 92, this);
    m_txtResiduo = field(QStringLiteral("txtResiduo"), 226);
    nameAfterCaption(m_txtResiduo, titResiduo);
    caption(QStringLiteral("titUsati"), QStringLiteral("Usati"), 278, 42, this);
    m_lblUsati = value(QStringLiteral("lblUsati"), 322);
    caption(QStringLiteral("titResidui"), QStringLiteral("Residui"), 366, 56, this);
    m_lblResidui = value(QStringLiteral("lblResidui"), 424);
    m_txtSpettanti->setToolTip(QStringLiteral("Giorni di ferie spettanti nell'anno"));

    // editingFinished fires on Return and on focus loss; each commit slot then checks isModified,
    // so leaving a field without typing changes nothing.
    connect(m_txtSpettanti, &QLineEdit::editingFinished, this, &BalancePanel::commitAllowance);
    connect(m_txtResiduo, &QLineEdit::editingFinished, this, &BalancePanel::commitCarriedOver);
}

// m_typed starts equal to m_stored, so save has nothing to write until a field is edited.
void BalancePanel::load(const QString& codFisc, int year, const leave::WorkingDayTest& isWorkingDay, bool yearRead)
{
    m_codFisc = codFisc;
    m_year = year;
    m_isWorkingDay = isWorkingDay;
    m_yearRead = yearRead;
    m_prefixes = leave::countedPrefixes(calendarIniPath());
    m_stored = leave::readTyped(balancesIniPath(), codFisc, year);
    m_typed = m_stored;
    // Planners are read only when a typed allowance of the year before asks for it.
    m_carry = leave::computedCarriedOver(leave::folderSources(codFisc, isWorkingDay, m_prefixes), year);
    // Cleared so that a previous employee's or year's counts do not show until updateUsage runs.
    m_usage = {};
    showValues();
}

void BalancePanel::updateUsage(const QStringList& dayTexts)
{
    // Ignored until load has supplied a working-day test, or when that test is empty.
    if (!m_isWorkingDay)
        return;
    m_usage = leave::countUsage(dayTexts, m_year, m_isWorkingDay, m_prefixes);
    showValues();
}

leave::Balance BalancePanel::balance() const
{
    // When the shown year's planner was unreadable, no used count is passed, so balanceOf leaves
    // the used and remaining days unknown.
    return leave::balanceOf(m_typed, m_carry, m_yearRead ? std::optional<int>(m_usage.usedDays) : std::nullopt);
}

void BalancePanel::setReadOnly(bool readOnly)
{
    m_txtSpettanti->setReadOnly(readOnly);
    m_txtResiduo->setReadOnly(readOnly);
}

// No edit means no file access. m_stored moves on only after a successful write, so a failed save
// is retried later from the same base.
SharedWrite BalancePanel::save()
{
    if (m_typed == m_stored)
        return SharedWrite::Written;
    const SharedWrite written = leave::writeTyped(balancesIniPath(), m_codFisc, m_year, m_stored, m_typed);
    if (written == SharedWrite::Written)
        m_stored = m_typed;
    return written;
}

// The allowance field shows only what was typed; the carried-over field shows the balance's
// figure, which may be typed or computed.
void BalancePanel::showValues()
{
    const auto shown = [](const std::optional<int>& tenths) {
        return tenths ? leave::formatDays(*tenths) : QString();
    };
    const leave::Balance b = balance();
    m_txtSpettanti->setText(shown(m_typed.allowance));
    m_txtResiduo->setText(shown(b.carriedOver));
    m_txtResiduo->setStyleSheet(m_typed.carriedOver ? kTypedStyle : kComputedStyle);
    m_lblUsati->setText(shown(b.used));
    m_lblResidui->setText(shown(b.left));
    // An empty figure says why on the pointer.
    const QString unreadable = QStringLiteral("Non calcolabile: il planning del %1 non si può leggere");
    // Each empty figure names the planner year that blocked it. When no remaining days are shown,
    // an unknown used count points to the current year; otherwise an unknown carried-over figure
    // points to m_carry.unreadableYear.
    m_txtResiduo->setToolTip(b.carriedOver ? kResiduoTip : unreadable.arg(m_carry.unreadableYear));
    m_lblUsati->setToolTip(b.used ? kUsatiTip : unreadable.arg(m_year));
    m_lblResidui->setToolTip(b.left          ? kResiduiTip
                             : !b.used        ? unreadable.arg(m_year)
                             : !b.carriedOver ? unreadable.arg(m_carry.unreadableYear)
                                              : kNothingKnownTip);
}

// Checks run in order: empty text clears the value even for an unstorable code; any other text for
// an unstorable code is refused before parsing and the old value is redrawn; unparsable text warns
// and returns.
void BalancePanel::commitAllowance()
{
    // A box takes the focus from the field: that second "finished" is not a new value.
    if (m_inBox || !m_txtSpettanti->isModified())
        return;
    // Cleared before any warning, so a later editingFinished with no new typing is ignored.
    m_txtSpettanti->setModified(false);
    const QString text = m_txtSpettanti->text().trimmed();
    if (text.isEmpty()) {
        m_typed.allowance.reset();
    } else if (!leave::canStoreTyped(m_codFisc)) {
        warn(unstorableMessage(m_codFisc));
    } else if (const auto days = leave::parseAllowance(text)) {
        m_typed.allowance = *days;
    } else {
        warn(kAllowanceMessage);
        return;
    }
    showValues();
}

// Same order of checks as commitAllowance: empty clears, an unstorable code refuses, bad text
// warns and returns.
void BalancePanel::commitCarriedOver()
{
    if (m_inBox || !m_txtResiduo->isModified())
        return;
    m_txtResiduo->setModified(false);
    const QString text = m_txtResiduo->text().trimmed();
    if (text.isEmpty()) {
        m_typed.carriedOver.reset();
    } else if (!leave::canStoreTyped(m_codFisc)) {
        warn(unstorableMessage(m_codFisc));
    } else if (const auto days = leave::parseCarriedOver(text)) {
        m_typed.carriedOver = *days;
    } else {
        warn(kCarriedMessage);
        return;
    }
    showValues();
}

// showValues runs before the box, so the field already shows the last accepted value while the
// warning is read. m_inBox is true only for the duration of the notice call; boxClosed is emitted
// after the flag is reset.
void BalancePanel::warn(const QString& text)
{
    m_inBox = true;
    showValues();
    m_messages.notice(platform::NoticeKind::Warning, text);
    m_inBox = false;
    Q_EMIT boxClosed();
}

} // namespace solvanta
