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

const QString kAllowanceMessage = QStringLiteral(
    "Attenzione: i giorni di ferie spettanti devono essere un numero da 0 a 366 con al massimo un "
    "decimale (per esempio 26 oppure 22,5).");
const QString kCarriedMessage = QStringLiteral(
    "Attenzione: il residuo dell'anno precedente deve essere un numero da -366 a 366 con al massimo un "
    "decimale (per esempio 4 oppure -2,5).");

const QString kTypedStyle = QStringLiteral(
    "QLineEdit { background: #FFFFFF; border: 1px solid #87CEEB; border-radius: 3px; padding: 0 3px;"
    " color: #10213F; }"
    "QLineEdit:focus { background: #FFFF00; }");
const QString kComputedStyle = QStringLiteral(
    "QLineEdit { background: #FFFFFF; border: 1px solid #87CEEB; border-radius: 3px; padding: 0 3px;"
    " color: #8A8A8A; }"
    "QLineEdit:focus { background: #FFFF00; }");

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

BalancePanel::BalancePanel(platform::Messages& messages, const QRect& geometry, QWidget* parent)
    : QWidget(parent)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("panSaldo"));
    setGeometry(geometry);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#panSaldo { background: #FFFFFF; border-radius: 5px; }"));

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
    m_txtResiduo->setToolTip(
        QStringLiteral("Giorni residui dell'anno precedente (in grigio: calcolati dal planning dell'anno prima)"));
    m_lblUsati->setToolTip(QStringLiteral("Giorni lavorativi prenotati come ferie"));
    m_lblResidui->setToolTip(QStringLiteral("Spettanti + residuo anno precedente - usati"));

    connect(m_txtSpettanti, &QLineEdit::editingFinished, this, &BalancePanel::commitAllowance);
    connect(m_txtResiduo, &QLineEdit::editingFinished, this, &BalancePanel::commitCarriedOver);
}

void BalancePanel::load(const QString& codFisc, int year, const leave::WorkingDayTest& isWorkingDay)
{
    m_codFisc = codFisc;
    m_year = year;
    m_isWorkingDay = isWorkingDay;
    m_prefixes = leave::countedPrefixes(calendarIniPath());
    m_stored = leave::readTyped(balancesIniPath(), codFisc, year);
    m_typed = m_stored;
    m_computedCarry = leave::computedCarriedOver(leave::folderSources(codFisc, isWorkingDay, m_prefixes), year);
    m_usage = {};
    showValues();
}

void BalancePanel::updateUsage(const QStringList& dayTexts)
{
    if (!m_isWorkingDay)
        return;
    m_usage = leave::countUsage(dayTexts, m_year, m_isWorkingDay, m_prefixes);
    showValues();
}

leave::Balance BalancePanel::balance() const
{
    return leave::balanceOf(m_typed, m_computedCarry, m_usage.usedDays);
}

void BalancePanel::setReadOnly(bool readOnly)
{
    m_txtSpettanti->setReadOnly(readOnly);
    m_txtResiduo->setReadOnly(readOnly);
}

bool BalancePanel::save()
{
    if (m_typed == m_stored)
        return true;
    if (!leave::writeTyped(balancesIniPath(), m_codFisc, m_year, m_typed))
        return false;
    m_stored = m_typed;
    return true;
}

void BalancePanel::showValues()
{
    const leave::Balance b = balance();
    m_txtSpettanti->setText(m_typed.allowance ? leave::formatDays(*m_typed.allowance) : QString());
    m_txtResiduo->setText(leave::formatDays(b.carriedOver));
    m_txtResiduo->setStyleSheet(m_typed.carriedOver ? kTypedStyle : kComputedStyle);
    m_lblUsati->setText(leave::formatDays(b.used));
    m_lblResidui->setText(leave::formatDays(b.left()));
}

void BalancePanel::commitAllowance()
{
    // A box takes the focus from the field: that second "finished" is not a new value.
    if (m_inBox || !m_txtSpettanti->isModified())
        return;
    m_txtSpettanti->setModified(false);
    const QString text = m_txtSpettanti->text().trimmed();
    if (text.isEmpty()) {
        m_typed.allowance.reset();
    } else if (const auto days = leave::parseAllowance(text)) {
        m_typed.allowance = *days;
    } else {
        m_inBox = true;
        showValues();
        m_messages.notice(platform::NoticeKind::Warning, kAllowanceMessage);
        m_inBox = false;
        Q_EMIT boxClosed();
        return;
    }
    showValues();
}

void BalancePanel::commitCarriedOver()
{
    if (m_inBox || !m_txtResiduo->isModified())
        return;
    m_txtResiduo->setModified(false);
    const QString text = m_txtResiduo->text().trimmed();
    if (text.isEmpty()) {
        m_typed.carriedOver.reset();
    } else if (const auto days = leave::parseCarriedOver(text)) {
        m_typed.carriedOver = *days;
    } else {
        m_inBox = true;
        showValues();
        m_messages.notice(platform::NoticeKind::Warning, kCarriedMessage);
        m_inBox = false;
        Q_EMIT boxClosed();
        return;
    }
    showValues();
}

} // namespace solvanta
