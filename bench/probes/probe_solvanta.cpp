// Start-up as the program does it, ending as soon as the login window is on screen.
#include "platform/QtPlatform.h"
#include "app/ScreenSet.h"
#include "shell/TfrmPassword.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    solvanta::platform::QtPlatform platform;
    solvanta::ScreenSet screens(platform);
    screens.frmPassword()->present();
    // Quit once the events that show the window have been handled.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
