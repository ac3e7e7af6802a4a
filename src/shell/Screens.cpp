#include "shell/Screens.h"

#include "shell/ScreenBase.h"

#include <QCoreApplication>

namespace solvanta {

Screens::Screens(platform::Platform& platform)
    : m_platform(platform)
{
}

Screens::~Screens() = default;

void Screens::handOver(NavigationScreen* current, NavigationScreen* next)
{
    next->present();
    if (current && current != next)
        current->hide();
}

void Screens::endProgram()
{
    m_ended = true;
    QCoreApplication::quit();
}

} // namespace solvanta
