/*
 * Decides how a run starts before any window exists. parseArguments turns the command line into
 * one action with its values. The remaining functions check or propose a data folder, read and
 * write the remembered folder and server in QSettings, choose the server for this run, and seed a
 * new folder with the initial password store. None of them keeps state: the caller passes in the
 * settings and the paths.
 */
#include "shell/StartUp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <utility>

namespace solvanta {
namespace {

constexpr auto kSettingsKey = "CartellaDati";
constexpr auto kServerKey = "Server";
// The two file names whose presence marks a data folder as in use; see seedPasswordStore.
const QString kStore = QStringLiteral("unins000.dll");
const QString kArchive = QStringLiteral("Archivio_Dipendenti.pro");

// Any parse error leaves every other field at its default and carries only the Italian message.
StartOptions failure(const QString& message)
{
    StartOptions options;
    options.action = StartOptions::Action::Error;
    options.error = message;
    return options;
}

} // namespace

StartOptions parseArguments(const QStringList& arguments)
{
    StartOptions options;
    QString prepareUri;
    QString toServer;
    QString toFolder;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Version and help win over anything after them, but not over an error met earlier:
        // "--bogus --help" fails, while "--help --bogus" gives help.
        if (argument == u"--version" || argument == u"-v") {
            options.action = StartOptions::Action::Version;
            return options;
        }
        if (argument == u"--help" || argument == u"-h") {
            options.action = StartOptions::Action::Help;
            return options;
        }
        // Options with a value, as "--option value" or "--option=value".
        QString* target = nullptr;
        QString name;
        // A match needs either the exact option or the option followed by "=", so "--serverx" is
        // not taken for "--server"; a repeated option keeps its last value.
        for (const auto& [option, field] : {std::pair{QStringLiteral("--cartella-dati"), &options.dataFolder},
                                            std::pair{QStringLiteral("--prova-accesso"), &options.loginPassword},
                                            std::pair{QStringLiteral("--server"), &options.serverUri},
                                            std::pair{QStringLiteral("--prepara-server"), &prepareUri},
                                            std::pair{QStringLiteral("--copia-sul-server"), &toServer},
                                            std::pair{QStringLiteral("--copia-in-cartella"), &toFolder}}) {
            if (argument == option || argument.startsWith(option + u'=')) {
                target = field;
                name = option;
            }
        }
        if (target) {
            if (argument == name)
                *target = i + 1 < arguments.size() ? arguments.at(++i) : QString();
            else
                *target = argument.mid(name.size() + 1);
            // An empty value is refused in both forms, so "--server=" and a trailing "--server"
            // both fail.
            if (target->isEmpty())
                return failure(QStringLiteral("L'opzione %1 richiede un valore.").arg(name));
            continue;
        }
        // Qt's own options with a value pass through to the application object.
        if (argument == u"-platform" || argument == u"-style" || argument == u"-display") {
            // The value after a Qt option is skipped unread; at the end of the list the loop
            // simply ends.
            ++i;
            continue;
        }
        return failure(QStringLiteral("Opzione sconosciuta: %1\nUsare --help per l'elenco delle opzioni.")
                           .arg(argument));
    }
    // The server commands work without a window and stand alone.
    const int commands = int(!prepareUri.isEmpty()) + int(!toServer.isEmpty()) + int(!toFolder.isEmpty());
    if (commands > 1)
        return failure(QStringLiteral("Indicare una sola tra --prepara-server, --copia-sul-server e "
                                      "--copia-in-cartella."));
    if (!prepareUri.isEmpty()) {
        // Preparing a server takes only its own address, which is returned in serverUri.
        if (!options.serverUri.isEmpty() || !options.dataFolder.isEmpty() || !options.loginPassword.isEmpty())
            return failure(QStringLiteral("L'opzione --prepara-server si usa da sola: "
                                          "solvanta --prepara-server INDIRIZZO"));
        options.action = StartOptions::Action::PrepareServer;
        options.serverUri = prepareUri;
        return options;
    }
    if (commands == 1) {
        // One copy command: the name serves only in messages, and the copy needs --server but
        // neither a data folder nor a login password.
        const QString name = toServer.isEmpty() ? QStringLiteral("--copia-in-cartella")
                                                : QStringLiteral("--copia-sul-server");
        if (options.serverUri.isEmpty())
            return failure(QStringLiteral("L'opzione %1 richiede anche --server INDIRIZZO.").arg(name));
        if (!options.dataFolder.isEmpty() || !options.loginPassword.isEmpty())
            return failure(QStringLiteral("L'opzione %1 si usa solo con --server.").arg(name));
        options.action = toServer.isEmpty() ? StartOptions::Action::CopyToFolder : StartOptions::Action::CopyToServer;
        options.copyFolder = toServer.isEmpty() ? toFolder : toServer;
        return options;
    }
    // The data is either in a folder or on a server.
    if (!options.serverUri.isEmpty() && !options.dataFolder.isEmpty())
        return failure(QStringLiteral("Le opzioni --server e --cartella-dati non si usano insieme: i dati sono "
                                      "sul server oppure in una cartella."));
    // A plain run with a data folder, a server, a login password or none of these, and the action
    // left at Run.
    return options;
}

QString versionText()
{
    return QStringLiteral("Solvanta " SOLVANTA_VERSION);
}

QString helpText()
{
    return QStringLiteral(
        "Uso: solvanta [OPZIONI]\n"
        "Anagrafica dei dipendenti, lavori svolti e planning delle ferie.\n"
        "\n"
        "Opzioni:\n"
        "  --cartella-dati PERCORSO  usa PERCORSO come cartella dei dati solo per questa\n"
        "                            esecuzione (la crea se manca, non la ricorda)\n"
        "  --server INDIRIZZO        lavora sul database PostgreSQL all'INDIRIZZO\n"
        "                            (postgresql://server/database) invece che nella\n"
        "                            cartella dei dati, solo per questa esecuzione\n"
        "  --prova-accesso PASSWORD  accede con PASSWORD, scrive l'esito e termina\n"
        "                            (verifica dell'installazione)\n"
        "  --prepara-server INDIRIZZO\n"
        "                            crea o aggiorna le tabelle e i ruoli nel database\n"
        "                            PostgreSQL all'INDIRIZZO (postgresql://server/database)\n"
        "  --copia-sul-server CARTELLA --server INDIRIZZO\n"
        "                            copia i dati della CARTELLA nel database vuoto\n"
        "  --copia-in-cartella CARTELLA --server INDIRIZZO\n"
        "                            scrive i dati del database nella CARTELLA vuota\n"
        "  --version                 scrive la versione e termina\n"
        "  --help                    scrive questo aiuto e termina\n");
}

FolderProblem prepareDataFolder(const QString& folder)
{
    // mkpath also succeeds on an existing folder, and the isDir check further requires the path to
    // be a folder; a blank path fails before anything is created.
    if (folder.trimmed().isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return FolderProblem::CannotCreate;
    // The XXXXXX is replaced by a unique suffix; the probe is removed when it goes out of scope,
    // so a writable folder is left as it was.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".solvanta-prova-XXXXXX")));
    // Opening, writing one byte and flushing must all succeed; a folder without write permission
    // fails at one of them.
    if (!probe.open() || probe.write("x", 1) != 1 || !probe.flush())
        return FolderProblem::NotWritable;
    return FolderProblem::None;
}

QString folderProblemText(const QString& folder, FolderProblem problem)
{
    const QString shown = QDir::toNativeSeparators(folder.trimmed());
    // The path on a line of its own, so a long one is never broken inside.
    if (problem == FolderProblem::CannotCreate)
        return QStringLiteral("Impossibile creare la cartella dei dati:\n%1\n\nScegliere un'altra cartella.")
            .arg(shown);
    // Any problem other than CannotCreate, None included, gives the not-writable message.
    return QStringLiteral("Impossibile scrivere nella cartella dei dati:\n%1\n\nMancano i permessi o il disco "
                          "è protetto. Scegliere un'altra cartella.")
        .arg(shown);
}

QString proposedDataFolder()
{
    // Falls back to the home folder when no documents folder is reported; cleanPath joins the
    // separators, so "/home/u/Documents" gives "/home/u/Documents/Solvanta".
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return QDir::cleanPath(documents + QStringLiteral("/Solvanta"));
}

QString rememberedDataFolder(const QSettings& settings)
{
    return settings.value(QLatin1String(kSettingsKey)).toString();
}

void rememberDataFolder(QSettings& settings, const QString& folder)
{
    // Stored cleaned, so the same folder written two ways is remembered alike; sync writes the
    // settings out at once.
    settings.setValue(QLatin1String(kSettingsKey), QDir::cleanPath(folder));
    settings.sync();
}

QString rememberedServer(const QSettings& settings)
{
    return settings.value(QLatin1String(kServerKey)).toString().trimmed();
}

void rememberServer(QSettings& settings, const QString& uri)
{
    const QString trimmed = uri.trimmed();
    // An empty or blank address removes the key, so rememberedServer then returns empty and the
    // data folder is used.
    if (trimmed.isEmpty())
        settings.remove(QLatin1String(kServerKey));
    else
        settings.setValue(QLatin1String(kServerKey), trimmed);
    settings.sync();
}

QString serverAtStart(const StartOptions& options, const QSettings& settings)
{
    // A data folder named on the command line is a folder run, whatever is remembered.
    if (!options.dataFolder.isEmpty())
        return {};
    // A command-line server is trimmed here, as rememberedServer already trims a remembered one.
    return options.serverUri.isEmpty() ? rememberedServer(settings) : options.serverUri.trimmed();
}

bool seedPasswordStore(const QString& readOnlyFolder, const QString& dataFolder)
{
    const QDir data(dataFolder);
    // A folder holding either file is in use and keeps its own password store.
    if (QFileInfo::exists(data.filePath(kStore)) || QFileInfo::exists(data.filePath(kArchive)))
        return false;
    const QString target = data.filePath(kStore);
    if (!QFile::copy(QDir(readOnlyFolder).filePath(kStore), target))
        return false;
    // The copy of a read-only original is read-only too; the user changes the password here.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    return true;
}

} // namespace solvanta
