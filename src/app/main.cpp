// Solvanta: start-up. The command line first (no window needed for --version, --help and the
// server commands), then the one application object, the data folder, the Italian translation
// of Qt's own dialogs, the 26 screens in their fixed order and the login window.
#include "app/ScreenSet.h"
#include "app/ServerTransfer.h"
#include "platform/QtPlatform.h"
#include "server/Session.h"
#include "shell/StartUp.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmCartellaDati.h"
#include "shell/TfrmPassword.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace {

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// A data folder given on the command line: checked before any window, so a script without
// a display gets the message too. False when it cannot be used.
bool useGivenDataFolder(const QString& given)
{
    using namespace solvanta;
    const QString folder = QDir(given).absolutePath();
    const FolderProblem problem = prepareDataFolder(folder);
    if (problem != FolderProblem::None) {
        print(stderr, folderProblemText(given, problem) + u'\n');
        return false;
    }
    setDataFolder(folder);
    return true;
}

// The installed form's data folder, asked once; false when the question was cancelled.
bool settleInstalledDataFolder(solvanta::platform::Platform& platform)
{
    using namespace solvanta;
    QSettings settings;
    const std::optional<QString> folder = installedDataFolder(platform, settings);
    if (!folder)
        return false;
    setDataFolder(*folder);
    return true;
}

// The installation check: types the password into the login window, presses OK and reports
// whether the start menu opened. A box shown on the way is printed and closed.
void checkLogin(solvanta::Screens& screens, const QString& password)
{
    auto* closer = new QTimer(QCoreApplication::instance());
    QObject::connect(closer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            for (const QLabel* label : box->findChildren<QLabel*>())
                print(stderr, label->text() + u'\n');
            box->close();
        }
    });
    closer->start(200);
    QTimer::singleShot(0, [&screens, password] {
        solvanta::TfrmPassword* login = screens.frmPassword();
        auto* field = login->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        auto* ok = login->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        if (field && ok) {
            field->setText(password);
            ok->click();
        }
        const bool loggedIn = screens.frmAvvio()->isVisible();
        const solvanta::server::Session* session = screens.serverSession();
        const QString where = session ? solvanta::server::archiveText(*session) : solvanta::dataFolder();
        print(loggedIn ? stdout : stderr, loggedIn ? QStringLiteral("Accesso riuscito: %1\n").arg(where)
                                                   : QStringLiteral("Accesso non riuscito\n"));
        QCoreApplication::exit(loggedIn ? 0 : 1);
    });
}

// The server commands: no window, only the core application that finds the database driver.
int runServerCommand(int argc, char** argv, const solvanta::StartOptions& options)
{
    using Action = solvanta::StartOptions::Action;
    QCoreApplication app(argc, argv);
    switch (options.action) {
    case Action::PrepareServer:
        return solvanta::runPrepareServer(options.serverUri);
    case Action::CopyToServer:
        return solvanta::runCopyToServer(options.copyFolder, options.serverUri);
    case Action::CopyToFolder:
        return solvanta::runCopyToFolder(options.copyFolder, options.serverUri);
    default:
        return 2;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const solvanta::StartOptions options = solvanta::parseArguments(arguments);
    switch (options.action) {
    case solvanta::StartOptions::Action::Version:
        print(stdout, solvanta::versionText() + u'\n');
        return 0;
    case solvanta::StartOptions::Action::Help:
        print(stdout, solvanta::helpText());
        return 0;
    case solvanta::StartOptions::Action::Error:
        print(stderr, options.error + u'\n');
        return 2;
    case solvanta::StartOptions::Action::PrepareServer:
    case solvanta::StartOptions::Action::CopyToServer:
    case solvanta::StartOptions::Action::CopyToFolder:
        return runServerCommand(argc, argv, options);
    case solvanta::StartOptions::Action::Run:
        break;
    }
    if (!options.dataFolder.isEmpty() && !useGivenDataFolder(options.dataFolder))
        return 2;

    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QCoreApplication::setOrganizationName(QStringLiteral("Solvanta"));
    QCoreApplication::setApplicationName(QStringLiteral("Solvanta"));
    QApplication app(argc, argv);
    // The program ends only where the flow says so, never because a window was hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    // Before the data folder question, the one window shown before the screen set exists.
    solvanta::setDefaultFontInDesignPixels();

    QTranslator qtTranslator;
    // The copy shipped with the program first, so a copied installation keeps it.
    if (qtTranslator.load(QStringLiteral("qtbase_it"), solvanta::readOnlyFolder() + QStringLiteral("/translations"))
        || qtTranslator.load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    solvanta::platform::QtPlatform platform;
    // --server, else the remembered server; empty: the data folder, as always.
    const QString server = solvanta::serverAtStart(options, QSettings());
    // On a server the data is the database's: no folder is asked for. Portable, or a folder
    // given on the command line: settled already.
    if (server.isEmpty()) {
        if (options.dataFolder.isEmpty() && solvanta::isInstalledForm(solvanta::programFolder())
            && !settleInstalledDataFolder(platform))
            return 0;
        solvanta::seedPasswordStore(solvanta::readOnlyFolder(), solvanta::dataFolder());
    }

    solvanta::ScreenSet screens(platform);
    screens.setServerAddress(server);
    screens.frmPassword()->present();
    if (!options.loginPassword.isEmpty())
        checkLogin(screens, options.loginPassword);
    return QApplication::exec();
}
