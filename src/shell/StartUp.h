#pragma once
// Start-up decisions that need no window: the command line, and which data folder to use.
#include <QString>
#include <QStringList>

class QSettings;

namespace solvanta {

struct StartOptions {
    enum class Action { Run, Version, Help, Error, PrepareServer, CopyToServer, CopyToFolder };
    Action action = Action::Run;
    QString dataFolder;     // --cartella-dati: this run only, never remembered
    QString loginPassword;  // --prova-accesso: log in, report and end (installation check)
    QString serverUri;      // --server (this run only), or the address given to --prepara-server
    QString copyFolder;     // --copia-sul-server / --copia-in-cartella: the folder copied
    QString error;          // Italian message for Action::Error
};

// Arguments without the program name. No QCoreApplication is needed.
StartOptions parseArguments(const QStringList& arguments);
QString versionText();  // "Solvanta <version>"
QString helpText();     // the options, in Italian

enum class FolderProblem { None, CannotCreate, NotWritable };
// Creates the folder when missing and proves it can be written to (a probe file, removed).
FolderProblem prepareDataFolder(const QString& folder);
// The clear Italian message for a folder that cannot be used.
QString folderProblemText(const QString& folder, FolderProblem problem);

// The installed form's proposal: the user's documents folder + /Solvanta.
QString proposedDataFolder();
// The folder remembered in the user's settings (empty when none).
QString rememberedDataFolder(const QSettings& settings);
void rememberDataFolder(QSettings& settings, const QString& folder);

// The server remembered in the user's settings (key "Server"); empty means the data folder.
QString rememberedServer(const QSettings& settings);
// Remembers an address (never a password: the caller refuses an address holding one); an
// empty one goes back to the data folder.
void rememberServer(QSettings& settings, const QString& uri);
// The server this run works on: --server, else the remembered one; empty (the data folder)
// when --cartella-dati is given or nothing names a server.
QString serverAtStart(const StartOptions& options, const QSettings& settings);

// Copies the initial password store from the read-only folder only into a folder holding
// neither a password store nor an employee archive, so a folder in use never gets its
// password reset. True when a copy was made.
bool seedPasswordStore(const QString& readOnlyFolder, const QString& dataFolder);

} // namespace solvanta
