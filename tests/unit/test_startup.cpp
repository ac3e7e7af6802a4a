// Start-up without windows: the command line, the installed-form rule, the data folder
// checks and the copy of the initial password store.
#include "shell/StartUp.h"
#include "storage/DataFolder.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace solvanta;
using test::readBytes;
using test::writeBytes;

namespace {

// A table of argument lists and the StartOptions each must produce; the action, data folder, login
// password and error text are all checked for every case.
TEST(StartArguments, EachCommandLineGivesItsActionAndValues)
{
    using A = StartOptions::Action;
    struct Case {
        QStringList arguments;
        A action;
        QString folder;
        QString password;
        QString error;
    };
    // Both "--opzione valore" and "--opzione=valore" are read. An "=" with nothing after it is as
    // much an error as a missing value. A Qt option such as -platform is passed over together with
    // its value. Option names are matched whole, so "--cartella" is unknown rather than short for
    // "--cartella-dati".
    const Case cases[] = {
        {{}, A::Run, {}, {}, {}},
        {{u"--version"_s}, A::Version, {}, {}, {}},
        {{u"--help"_s}, A::Help, {}, {}, {}},
        // --version wins over whatever follows, even a bad option.
        {{u"--version"_s, u"--nonesiste"_s}, A::Version, {}, {}, {}},
        {{u"--cartella-dati"_s, u"/srv/uffici/Sede 2"_s}, A::Run, u"/srv/uffici/Sede 2"_s, {}, {}},
        {{u"--cartella-dati=/tmp/dati"_s}, A::Run, u"/tmp/dati"_s, {}, {}},
        {{u"--cartella-dati"_s, u"/d"_s, u"--prova-accesso"_s, u"segreta"_s}, A::Run, u"/d"_s, u"segreta"_s, {}},
        {{u"-platform"_s, u"offscreen"_s, u"--cartella-dati"_s, u"/d"_s}, A::Run, u"/d"_s, {}, {}},
        {{u"--cartella-dati"_s}, A::Error, {}, {}, u"L'opzione --cartella-dati richiede un valore."_s},
        {{u"--cartella-dati="_s}, A::Error, {}, {}, u"L'opzione --cartella-dati richiede un valore."_s},
        {{u"--prova-accesso"_s}, A::Error, {}, {}, u"L'opzione --prova-accesso richiede un valore."_s},
        {{u"--cartella"_s, u"/d"_s}, A::Error, {}, {},
         u"Opzione sconosciuta: --cartella\nUsare --help per l'elenco delle opzioni."_s},
    };
    for (const Case& c : cases) {
        const StartOptions o = parseArguments(c.arguments);
        const std::string what = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(o.action, c.action) << what;
        EXPECT_EQ(o.dataFolder, c.folder) << what;
        EXPECT_EQ(o.loginPassword, c.password) << what;
        EXPECT_EQ(o.error, c.error) << what;
    }
}

// The server commands: each stands alone, the copies need the server's address.
TEST(StartArguments, ServerCommands)
{
    using A = StartOptions::Action;
    struct Case {
        QStringList arguments;
        A action;
        QString uri;
        QString folder;
        QString error;
    };
    // A server address with a query part, which must come through whole in both the separate form
    // and the "=" form.
    const QString uri = u"postgresql://db.example.it/solvanta?sslmode=verify-full"_s;
    // The three server commands exclude one another. --prepara-server takes no other option, and
    // the two copies need --server and nothing else. --server without a command is an ordinary
    // run, and it cannot be combined with --cartella-dati.
    const Case cases[] = {
        {{u"--prepara-server"_s, uri}, A::PrepareServer, uri, {}, {}},
        {{u"--prepara-server="_s + uri}, A::PrepareServer, uri, {}, {}},
        {{u"--copia-sul-server"_s, u"/srv/dati"_s, u"--server"_s, uri}, A::CopyToServer, uri, u"/srv/dati"_s, {}},
        {{u"--server"_s, uri, u"--copia-in-cartella"_s, u"/tmp/copia"_s}, A::CopyToFolder, uri, u"/tmp/copia"_s, {}},
        {{u"--prepara-server"_s}, A::Error, {}, {}, u"L'opzione --prepara-server richiede un valore."_s},
        {{u"--copia-sul-server"_s, u"/srv/dati"_s}, A::Error, {}, {},
         u"L'opzione --copia-sul-server richiede anche --server INDIRIZZO."_s},
        {{u"--copia-in-cartella"_s, u"/a"_s, u"--copia-sul-server"_s, u"/b"_s, u"--server"_s, uri}, A::Error, {}, {},
         u"Indicare una sola tra --prepara-server, --copia-sul-server e --copia-in-cartella."_s},
        {{u"--prepara-server"_s, uri, u"--server"_s, uri}, A::Error, {}, {},
         u"L'opzione --prepara-server si usa da sola: solvanta --prepara-server INDIRIZZO"_s},
        {{u"--copia-sul-server"_s, u"/a"_s, u"--server"_s, uri, u"--cartella-dati"_s, u"/b"_s}, A::Error, {}, {},
         u"L'opzione --copia-sul-server si usa solo con --server."_s},
        {{u"--server"_s, uri}, A::Run, uri, {}, {}},
        {{u"--server="_s + uri, u"--prova-accesso"_s, u"segreta"_s}, A::Run, uri, {}, {}},
        {{u"--server"_s, uri, u"--cartella-dati"_s, u"/b"_s}, A::Error, {}, {},
         u"Le opzioni --server e --cartella-dati non si usano insieme: i dati sono sul server oppure in una "
         "cartella."_s},
        {{u"--server"_s}, A::Error, {}, {}, u"L'opzione --server richiede un valore."_s},
    };
    for (const Case& c : cases) {
        const StartOptions o = parseArguments(c.arguments);
        const std::string what = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(o.action, c.action) << what;
        // In error cases the address is compared with itself, so only runs and commands check it.
        EXPECT_EQ(o.serverUri, c.action == A::Error ? o.serverUri : c.uri) << what;
        EXPECT_EQ(o.copyFolder, c.folder) << what;
        EXPECT_EQ(o.error, c.error) << what;
    }
}

// Which server a run works on: the command line for this run, else the remembered one; a
// remembered empty address is the folder, and a folder on the command line wins.
TEST(StartArguments, ServerOfTheRun)
{
    // The settings live in a temporary folder, apart from the user's own.
    const QTemporaryDir dir;
    QSettings settings(dir.filePath(u"solvanta.ini"_s), QSettings::IniFormat);
    const QString remembered = u"postgresql://sede.example.it/solvanta"_s;
    const QString given = u"postgresql:///prova?host=/run/postgresql"_s;
    struct Case {
        QStringList arguments;
        QString stored; // in the settings before the start
        QString server;
    };
    // Traced: with nothing remembered and no option there is no server; a blank remembered address
    // counts as none; --server takes precedence over the remembered address; and --cartella-dati
    // gives a folder run even when a server is remembered.
    const Case cases[] = {
        {{}, {}, {}},
        {{}, remembered, remembered},
        {{}, u"   "_s, {}},
        {{u"--server"_s, given}, remembered, given},
        {{u"--server"_s, given}, {}, given},
        {{u"--cartella-dati"_s, u"/d"_s}, remembered, {}},
    };
    for (const Case& c : cases) {
        // Each case first stores its own remembered address, replacing the previous case's.
        rememberServer(settings, c.stored);
        EXPECT_EQ(serverAtStart(parseArguments(c.arguments), settings), c.server) << c.arguments.join(u' ').toStdString();
    }
    // Remembering nothing removes the key: the settings go back to a folder user's.
    rememberServer(settings, remembered);
    EXPECT_EQ(rememberedServer(settings), remembered);
    // An empty address removes the Server key rather than storing an empty value, as the next
    // check shows.
    rememberServer(settings, {});
    EXPECT_FALSE(settings.contains(u"Server"_s));
}

TEST(StartArguments, VersionAndHelpTexts)
{
    // The version text is the program name followed by the version the build passes to the tests.
    EXPECT_EQ(versionText(), QStringLiteral("Solvanta " SOLVANTA_VERSION_FOR_TESTS));
    // Each of these options, with its placeholder where it has one, must appear in the help text.
    for (const char* option : {"--cartella-dati PERCORSO", "--server INDIRIZZO", "--version", "--help", "--prova-accesso"})
        EXPECT_TRUE(helpText().contains(QLatin1String(option))) << option;
}

// The program itself, without a display: the options that end at once, and a data folder
// given on the command line that cannot be used.
TEST(StartArguments, TheProgramAnswersWithoutADisplay)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        QString out;  // start of standard output
        QString err;  // start of standard error
    };
    // Exit code 0 for the options that print and end, and 2 for an unknown option and for a data
    // folder that cannot be made. /proc/version is a file on Linux, so a folder beneath it cannot
    // be created.
    const Case cases[] = {
        {{u"--version"_s}, 0, u"Solvanta " SOLVANTA_VERSION_FOR_TESTS "\n"_s, {}},
        {{u"--help"_s}, 0, u"Uso: solvanta [OPZIONI]\n"_s, {}},
        {{u"--nonesiste"_s}, 2, {}, u"Opzione sconosciuta: --nonesiste\n"_s},
        {{u"--cartella-dati"_s, u"/proc/version/dati"_s}, 2, {}, u"Impossibile creare la cartella dei dati:\n"_s},
    };
    // The display variables are removed, so the program has no display and must answer from the
    // command line alone.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    for (const Case& c : cases) {
        const std::string what = c.arguments.join(u' ').toStdString();
        QProcess run;
        run.setProcessEnvironment(env);
        // Runs the program from the staging folder, not the test binary.
        run.start(QStringLiteral(SOLVANTA_STAGE_DIR "/solvanta"), c.arguments);
        ASSERT_TRUE(run.waitForFinished(30000)) << what;
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << what;
        EXPECT_EQ(run.exitCode(), c.exitCode) << what;
        const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(run.readAllStandardError());
        // An empty expectation means nothing at all on that stream.
        const auto matches = [](const QString& actual, const QString& start) {
            return start.isEmpty() ? actual.isEmpty() : actual.startsWith(start);
        };
        EXPECT_TRUE(matches(out, c.out)) << what << ": " << out.toStdString();
        EXPECT_TRUE(matches(err, c.err)) << what << ": " << err.toStdString();
    }
}

// Clears the program folder a test set when the fixture is destroyed, so the next test does not
// start from it.
class InstalledFormTest : public test::DataFolderTest {
protected:
    ~InstalledFormTest() override { setProgramFolder({}); }
};

TEST_F(InstalledFormTest, AShareFolderBesideTheProgramMakesTheInstalledForm)
{
    ASSERT_TRUE(QDir().mkpath(path(u"usr/bin"_s)));
    setProgramFolder(path(u"usr/bin"_s));
    // No data folder is set, so it falls back to the program folder, as the next lines show.
    setDataFolder({});
    // Portable: data and read-only parts in the program folder.
    EXPECT_FALSE(isInstalledForm(programFolder()));
    EXPECT_EQ(dataFolder(), path(u"usr/bin"_s));
    EXPECT_EQ(guidePdfPath(), path(u"usr/bin/Guida.pdf"_s));
    EXPECT_EQ(employeeArchivePath(), path(u"usr/bin/Archivio_Dipendenti.pro"_s));

    // Installed: read-only parts from the share folder, whoever runs it.
    ASSERT_TRUE(QDir().mkpath(path(u"usr/share/solvanta"_s)));
    EXPECT_TRUE(isInstalledForm(programFolder()));
    EXPECT_EQ(readOnlyFolder(), path(u"usr/share/solvanta"_s));
    EXPECT_EQ(guidePdfPath(), path(u"usr/share/solvanta/Guida.pdf"_s));
    // Setting a data folder moves the archive but not the guide, which stays with the read-only
    // parts.
    setDataFolder(path(u"dati"_s));
    EXPECT_EQ(employeeArchivePath(), path(u"dati/Archivio_Dipendenti.pro"_s));
    EXPECT_EQ(guidePdfPath(), path(u"usr/share/solvanta/Guida.pdf"_s));

    // A file named like the share folder is not one.
    ASSERT_TRUE(QDir(path(u"usr/share/solvanta"_s)).removeRecursively());
    // A file at the share folder's path does not count as the share folder.
    writeBytes(path(u"usr/share/solvanta"_s), "x");
    EXPECT_FALSE(isInstalledForm(programFolder()));
}

TEST_F(InstalledFormTest, ADataFolderIsCreatedWhenMissingAndRefusedWhenItCannotBe)
{
    // Every missing level of a nested path is created.
    EXPECT_EQ(prepareDataFolder(path(u"a/b/c"_s)), FolderProblem::None);
    EXPECT_TRUE(QFileInfo(path(u"a/b/c"_s)).isDir());
    // The probe leaves nothing behind.
    EXPECT_TRUE(QDir(path(u"a/b/c"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    writeBytes(path(u"file"_s), "x");
    // A path that is a file, a path beneath a file, and a blank path all give CannotCreate.
    EXPECT_EQ(prepareDataFolder(path(u"file"_s)), FolderProblem::CannotCreate);
    EXPECT_EQ(prepareDataFolder(path(u"file/sotto"_s)), FolderProblem::CannotCreate);
    EXPECT_EQ(prepareDataFolder(u"  "_s), FolderProblem::CannotCreate);
    EXPECT_EQ(folderProblemText(u"/x/y"_s, FolderProblem::CannotCreate),
              u"Impossibile creare la cartella dei dati:\n/x/y\n\nScegliere un'altra cartella."_s);

    ASSERT_TRUE(QDir().mkpath(path(u"sola-lettura"_s)));
    QFile::setPermissions(path(u"sola-lettura"_s), QFile::ReadOwner | QFile::ExeOwner);
    // Probes whether the permission change actually stops this user writing, since that does not
    // hold for every user (root, for one); NotWritable is expected only when the probe fails.
    const bool bindsUs = !QFile(path(u"sola-lettura/x"_s)).open(QIODevice::WriteOnly);
    QFile::remove(path(u"sola-lettura/x"_s));
    if (bindsUs) {
        EXPECT_EQ(prepareDataFolder(path(u"sola-lettura"_s)), FolderProblem::NotWritable);
    }
    // Write access is given back so the temporary folder can be removed.
    QFile::setPermissions(path(u"sola-lettura"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(InstalledFormTest, TheInitialStoreGoesOnlyIntoAFolderWithNeitherStoreNorArchive)
{
    // The initial store shipped in the staging folder; the test needs it to be non-empty.
    const QByteArray initial = readBytes(QStringLiteral(SOLVANTA_STAGE_DIR "/unins000.dll"));
    ASSERT_FALSE(initial.isEmpty());
    ASSERT_TRUE(QDir().mkpath(path(u"share"_s)));
    writeBytes(path(u"share/unins000.dll"_s), initial);
    // The source is read-only, yet the copy must be writable by its owner, as the check at the end
    // shows.
    QFile::setPermissions(path(u"share/unins000.dll"_s), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    struct Case {
        const char* name;
        QByteArray store;   // empty: none
        bool archive;
        QByteArray expected;  // empty: still none
    };
    const Case cases[] = {
        {"new folder", {}, false, initial},
        {"own store kept", "[Accesso]\r\nValore=altro\r\n", false, "[Accesso]\r\nValore=altro\r\n"},
        // A folder in use whose store is missing is never given the initial password.
        {"archive without store", {}, true, {}},
    };
    for (const Case& c : cases) {
        const QString folder = path(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        if (!c.store.isEmpty())
            writeBytes(folder + u"/unins000.dll"_s, c.store);
        if (c.archive)
            writeBytes(folder + u"/Archivio_Dipendenti.pro"_s, QByteArray(3356, '\0'));
        // seedPasswordStore reports a copy only for a folder with neither a store nor an archive;
        // an existing store is left exactly as it was.
        EXPECT_EQ(seedPasswordStore(path(u"share"_s), folder), c.store.isEmpty() && !c.archive) << c.name;
        EXPECT_EQ(readBytes(folder + u"/unins000.dll"_s), c.expected) << c.name;
        // When nothing is expected, the store file must not exist at all, not merely be empty.
        EXPECT_EQ(QFileInfo::exists(folder + u"/unins000.dll"_s), !c.expected.isEmpty()) << c.name;
        if (!c.expected.isEmpty()) {
            EXPECT_TRUE(QFileInfo(folder + u"/unins000.dll"_s).permissions() & QFile::WriteOwner) << c.name;
        }
    }
}

TEST_F(InstalledFormTest, TheChosenFolderIsRememberedInTheSettings)
{
    {
        // The settings object is destroyed at the closing brace, which writes it to disk before a
        // second object reads the same file.
        QSettings settings(path(u"solvanta.ini"_s), QSettings::IniFormat);
        EXPECT_EQ(rememberedDataFolder(settings), QString());
        // The trailing slash is dropped before the folder is stored, as the check on the reopened
        // settings shows.
        rememberDataFolder(settings, path(u"dati/"_s));
    }
    QSettings again(path(u"solvanta.ini"_s), QSettings::IniFormat);
    EXPECT_EQ(rememberedDataFolder(again), path(u"dati"_s));
    // The folder offered when none has been chosen ends in a Solvanta folder.
    EXPECT_TRUE(proposedDataFolder().endsWith(u"/Solvanta"_s));
}

} // namespace
