#include "planner/TfrmMenuCamere.h"

#include "planner/TfrmPlanning.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "storage/Text.h"

#include <QCloseEvent>
#include <QLabel>

namespace solvanta {

TfrmMenuCamere::TfrmMenuCamere(Screens& screens)
    : NavigationScreen(screens, Style::Work, QStringLiteral("frmMenuCamere"), QStringLiteral(" Solvanta - Marvento"),
                       QSize(1016, 713))
    , m_lblMemory(new QLabel(QStringLiteral("avvio"), panContainer()))
{
    m_lblMemory->setObjectName(QStringLiteral("lblMemory"));
    m_lblMemory->hide();
}

void TfrmMenuCamere::closeEvent(QCloseEvent* event)
{
    event->accept();
    NavigationScreen* next = trimText(m_lblMemory->text()) == QLatin1String("planning")
                                 ? static_cast<NavigationScreen*>(screens().frmPlanning())
                                 : static_cast<NavigationScreen*>(screens().frmAvvio());
    screens().handOver(this, next);
}

} // namespace solvanta
