#include "planner/TfrmPlanning.h"

#include "planner/DayTable.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "storage/Text.h"

#include <QCloseEvent>

namespace solvanta {

TfrmPlanning::TfrmPlanning(Screens& screens)
    : NavigationScreen(screens, Style::Work, QStringLiteral("frmPlanning"), QStringLiteral(" Solvanta - Marvento"),
                       QSize(1016, 713))
{
    for (int i = 0; i < kDaysInPlanner; ++i)
        m_days.append(QString());
}

QString TfrmPlanning::dayText(int position) const { return m_days.at(position); }
void TfrmPlanning::setDayText(int position, const QString& text) { m_days[position] = trimText(text); }
bool TfrmPlanning::isDayBooked(int position) const { return !m_days.at(position).isEmpty(); }
QString TfrmPlanning::annoText() const { return {}; }
QString TfrmPlanning::dipendenteText() const { return {}; }
QString TfrmPlanning::codFiscText() const { return {}; }
QString TfrmPlanning::qualificaText() const { return {}; }
QString TfrmPlanning::celText() const { return {}; }

void TfrmPlanning::closeEvent(QCloseEvent* event)
{
    event->accept();
    screens().handOver(this, screens().frmAvvio());
}

} // namespace solvanta
