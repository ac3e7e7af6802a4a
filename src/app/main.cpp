// Solvanta: start-up. Software rendering, the Italian translation of Qt's own
// dialogs, the 26 screens in their fixed order, then the login window.
#include "platform/QtPlatform.h"
#include "app/ScreenSet.h"
#include "shell/TfrmPassword.h"
#include "storage/DataFolder.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    // The program ends only where the flow says so, never because a window was hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    QTranslator qtTranslator;
    // The copy staged beside the executable first, so a copied installation keeps it.
    if (qtTranslator.load(QStringLiteral("qtbase_it"), solvanta::dataPath(QStringLiteral("translations")))
        || qtTranslator.load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    solvanta::platform::QtPlatform platform;
    solvanta::ScreenSet screens(platform);
    screens.frmPassword()->present();
    return QApplication::exec();
}
