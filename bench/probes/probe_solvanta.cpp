// Start-up as the program does it, ending once the login window has been painted.
#include "app/ScreenSet.h"
#include "platform/QtPlatform.h"
#include "shell/TfrmPassword.h"

#include <QApplication>

#include "FirstPaint.h"

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    solvanta::platform::QtPlatform platform;
    solvanta::ScreenSet screens(platform);
    quitOnFirstPaint(screens.frmPassword());
    screens.frmPassword()->present();
    return QApplication::exec();
}
