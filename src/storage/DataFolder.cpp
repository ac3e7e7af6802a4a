/*
 * Decides where every file lives. Two function-local strings hold the test or user overrides;
 * while one is empty, programFolder falls back to the executable's folder and dataFolder falls
 * back to programFolder. DataPaths builds each file and sub-folder name under one cleaned folder.
 * The free functions build a new DataPaths from dataFolder() on every call, so they follow a later
 * setDataFolder. The file-name helpers check or clean text that becomes part of a name.
 */
#include "storage/DataFolder.h"

#include "storage/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace solvanta {
namespace {

// Stays empty until setDataFolder stores a path; while empty, dataFolder returns programFolder().
QString& overrideFolder()
{
    static QString folder;
    return folder;
}

QString& programOverride()
{
    static QString folder;
    return folder;
}

// A folder that already ends in '/' gets no second slash, so "/" and "x" give "/x".
QString join(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

QString programFolder()
{
    const QString& forced = programOverride();
    return forced.isEmpty() ? QCoreApplication::applicationDirPath() : forced;
}

void setProgramFolder(const QString& folder)
{
    // An empty folder clears the override, and the executable's folder is used again.
    programOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString shareFolderOf(const QString& programFolder)
{
    // A program folder "/opt/app/bin" gives "/opt/app/share/solvanta".
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/solvanta"));
}

bool isInstalledForm(const QString& programFolder)
{
    return QFileInfo(shareFolderOf(programFolder)).isDir();
}

QString readOnlyFolder()
{
    const QString program = programFolder();
    // Checked on every call, so it follows a later setProgramFolder.
    return isInstalledForm(program) ? shareFolderOf(program) : program;
}

QString dataFolder()
{
    const QString& forced = overrideFolder();
    return forced.isEmpty() ? programFolder() : forced;
}

void setDataFolder(const QString& folder)
{
    // Cleaned here so that every path built from it has the same form.
    overrideFolder() = QDir::cleanPath(folder);
}

// The folder is cleaned once, here; every member joins file names onto this cleaned path.
DataPaths::DataPaths(const QString& folder) : m_folder(QDir::cleanPath(folder)) {}

QString DataPaths::file(const QString& fileName) const { return join(m_folder, fileName); }
QString DataPaths::employeeArchive() const { return file(QStringLiteral("Archivio_Dipendenti.pro")); }
QString DataPaths::photosFolder() const { return file(QStringLiteral("Anagrafica")); }
QString DataPaths::photo(qint64 position) const
{
    // The position goes into the name as a number, so 7 gives
    // "Anagrafica/Scheda_Dipendente_7.jpg".
    return join(photosFolder(), QStringLiteral("Scheda_Dipendente_%1.jpg").arg(position));
}
QString DataPaths::workLogFolder() const { return file(QStringLiteral("Archivio_Lavori")); }
QString DataPaths::workLog(qint64 position) const
{
    return join(workLogFolder(), QStringLiteral("Lavori_Dipendente_%1.pro").arg(position));
}
QString DataPaths::attachmentsFolder() const { return file(QStringLiteral("Documenti_Allegati")); }
QString DataPaths::attachment(const QString& fileName) const { return join(attachmentsFolder(), fileName); }
QString DataPaths::calendarIni() const { return file(QStringLiteral("Calendario.ini")); }
QString DataPaths::balancesIni() const { return file(QStringLiteral("Saldi_Ferie.ini")); }
QString DataPaths::planner(const QString& codFisc, const QString& year) const
{
    return file(plannerFileName(codFisc, year));
}

QString dataPath(const QString& fileName) { return join(dataFolder(), fileName); }
// A new DataPaths is built per call, so these free functions follow the data folder set at the
// time of the call.
QString employeeArchivePath() { return DataPaths(dataFolder()).employeeArchive(); }
QString photosFolder() { return DataPaths(dataFolder()).photosFolder(); }
QString photoPath(qint64 position) { return DataPaths(dataFolder()).photo(position); }
QString workLogFolder() { return DataPaths(dataFolder()).workLogFolder(); }
QString workLogPath(qint64 position) { return DataPaths(dataFolder()).workLog(position); }
QString attachmentsFolder() { return DataPaths(dataFolder()).attachmentsFolder(); }
QString attachmentPath(const QString& fileName) { return DataPaths(dataFolder()).attachment(fileName); }
QString passwordStorePath() { return dataPath(QStringLiteral("unins000.dll")); }
QString guidePdfPath() { return join(readOnlyFolder(), QStringLiteral("Guida.pdf")); }
QString calendarIniPath() { return DataPaths(dataFolder()).calendarIni(); }
QString backupFolder() { return dataPath(QStringLiteral("Backup")); }
QString dataFolderLockPath() { return dataPath(QStringLiteral("Backup.lock")); }
QString restoreMarkPath() { return dataPath(QStringLiteral("Ripristino.lock")); }
QString restoreStagingFolder() { return dataPath(QStringLiteral("Ripristino_in_corso")); }
QString balancesIniPath() { return DataPaths(dataFolder()).balancesIni(); }

QString plannerFileName(const QString& codFisc, const QString& year)
{
    // Both parts are trimmed, so " AB1 " and "2030" give "Ferie dipendente C.F. AB1 anno
    // 2030.pln".
    return QStringLiteral("Ferie dipendente C.F. ") + trimText(codFisc) + QStringLiteral(" anno ")
         + trimText(year) + QStringLiteral(".pln");
}

QString plannerPath(const QString& codFisc, const QString& year)
{
    return DataPaths(dataFolder()).planner(codFisc, year);
}

QString lockPathOf(const QString& filePath) { return filePath + QStringLiteral(".lock"); }

bool isSafeFileNamePart(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 32 || QStringView(u"/\\:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

QString fileNamePart(const QString& text)
{
    QString out;
    // Each character is tested on its own and replaced by '_'; trimming comes after, so "A/B "
    // gives "A_B".
    for (const QChar c : text)
        out += isSafeFileNamePart(QString(c)) ? c : QChar(u'_');
    return out.trimmed();
}

bool isPlainFileName(const QString& name)
{
    // "." and ".." hold no unsafe character, so they are rejected by name here.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && isSafeFileNamePart(name);
}

} // namespace solvanta
