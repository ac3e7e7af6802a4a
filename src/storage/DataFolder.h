#pragma once
// Every data file lies in the data folder or in one of its sub-folders; all paths are
// built here, so that one function decides where data lives.
#include <QString>

namespace solvanta {

// The folder of the executable, unless a test points it elsewhere.
QString programFolder();
void setProgramFolder(const QString& folder);
// The installed form keeps its read-only parts in <program folder>/../share/solvanta.
QString shareFolderOf(const QString& programFolder);
bool isInstalledForm(const QString& programFolder);
// Where the read-only parts (guide, translations, initial password store) come from:
// the share folder when installed, the program folder when portable.
QString readOnlyFolder();

// Where data lives: the program folder (the portable form), unless it has been pointed
// elsewhere (a test, the installed form's chosen folder, or --cartella-dati).
QString dataFolder();
void setDataFolder(const QString& folder);

// The data files of one data folder: the data store of that folder (FolderStore) and the
// copies build every data path here. The free functions below name those of dataFolder().
class DataPaths {
public:
    explicit DataPaths(const QString& folder);
    const QString& folder() const { return m_folder; }
    QString file(const QString& fileName) const;
    QString employeeArchive() const;                                 // Archivio_Dipendenti.pro
    QString photosFolder() const;                                    // Anagrafica
    QString photo(qint64 position) const;                            // Anagrafica/Scheda_Dipendente_<p>.jpg
    QString workLogFolder() const;                                   // Archivio_Lavori
    QString workLog(qint64 position) const;                          // Archivio_Lavori/Lavori_Dipendente_<p>.pro
    QString attachmentsFolder() const;                               // Documenti_Allegati
    QString attachment(const QString& fileName) const;
    QString calendarIni() const;                                     // Calendario.ini (closures, leave kinds)
    QString balancesIni() const;                                     // Saldi_Ferie.ini (leave allowances)
    QString planner(const QString& codFisc, const QString& year) const;

private:
    QString m_folder;
};

QString dataPath(const QString& fileName);
QString employeeArchivePath();                       // Archivio_Dipendenti.pro
QString photosFolder();                              // Anagrafica
QString photoPath(qint64 position);                  // Anagrafica/Scheda_Dipendente_<p>.jpg
QString workLogFolder();                             // Archivio_Lavori
QString workLogPath(qint64 position);                // Archivio_Lavori/Lavori_Dipendente_<p>.pro
QString attachmentsFolder();                         // Documenti_Allegati
QString attachmentPath(const QString& fileName);
QString passwordStorePath();                         // unins000.dll
QString guidePdfPath();                              // Guida.pdf, a read-only part
QString calendarIniPath();                           // Calendario.ini (closures, leave kinds)
QString backupFolder();                              // Backup
QString dataFolderLockPath();                        // Backup.lock: the daily copy and restores
QString restoreMarkPath();                           // Ripristino.lock: a restore is replacing the data
QString restoreStagingFolder();                      // Ripristino_in_corso: a restore's files on their way
QString balancesIniPath();                           // Saldi_Ferie.ini (leave allowances)
// "Ferie dipendente C.F. <cf> anno <year>.pln", both parts trimmed.
QString plannerFileName(const QString& codFisc, const QString& year);
QString plannerPath(const QString& codFisc, const QString& year);
// The lock file beside a data file: "<file>.lock".
QString lockPathOf(const QString& filePath);
// False when the text holds a character a file name cannot hold (/ \ : * ? " < > | or a control character).
bool isSafeFileNamePart(const QString& text);
// The text with every character a file name cannot hold replaced by '_', trimmed: for the
// names the program proposes ("Lavori <Dipendente>.csv").
QString fileNamePart(const QString& text);
// A bare file name that stays in its folder: not empty, no separator, drive or other
// character a file name cannot hold, not "." or "..".
bool isPlainFileName(const QString& name);

} // namespace solvanta
