#pragma once
// Every file of the installation lies in the application folder or in one of its
// three sub-folders; all paths are built here.
#include <QString>

namespace solvanta {

// The folder of the executable, unless a test has pointed it elsewhere.
QString appFolder();
void setAppFolder(const QString& folder);

QString appPath(const QString& fileName);
QString employeeArchivePath();                       // Archivio_Dipendenti.pro
QString photosFolder();                              // Anagrafica
QString photoPath(qint64 position);                  // Anagrafica/Scheda_Dipendente_<p>.jpg
QString workLogFolder();                             // Archivio_Lavori
QString workLogPath(qint64 position);                // Archivio_Lavori/Lavori_Dipendente_<p>.pro
QString attachmentsFolder();                         // Documenti_Allegati
QString attachmentPath(const QString& fileName);
QString passwordStorePath();                         // unins000.dll
QString guidePdfPath();                              // Guida.pdf
// "Ferie dipendente C.F. <cf> anno <year>.pln", both parts trimmed.
QString plannerFileName(const QString& codFisc, const QString& year);
QString plannerPath(const QString& codFisc, const QString& year);
// False when the text holds a character a file name cannot hold (/ \ : * ? " < > | or a control character).
bool isSafeFileNamePart(const QString& text);

} // namespace solvanta
