/*
 * Implements the shared part of the screen set: owning the server session, the read-only test, the
 * hand-over between screens and ending the program.
 */
#include "shell/Screens.h"

#include "server/Session.h"
#include "shell/ScreenBase.h"
#include "storage/DataStore.h"

#include <QCoreApplication>

namespace solvanta {

Screens::Screens(platform::Platform& platform)
    : m_platform(platform)
{
}

Screens::~Screens() = default;

void Screens::setServerSession(std::unique_ptr<server::Session> session)
{
    m_serverSession = std::move(session);
}

bool Screens::readOnlyUser() const
{
    return (m_serverSession && m_serverSession->isReadOnly()) || store().isReadOnly();
}

void Screens::handOver(NavigationScreen* current, NavigationScreen* next)
{
    // The next screen is shown before the current one is hidden, so a screen stays visible
    // throughout; handing over to itself only presents it again.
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
