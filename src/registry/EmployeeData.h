#pragma once
// Everything the program holds about one employee, in one ZIP file: the name it is proposed
// under, and its entries with the LEGGIMI.txt that lists them. Qt Core only.
#include "storage/ZipFile.h"

#include <QDate>
#include <QList>
#include <QString>

namespace solvanta::staff {

// "Dati <Dipendente> <aaaa-mm-gg>.zip"
QString employeeDataFileName(const QString& name, const QDate& day);

// The entries in the order given, then LEGGIMI.txt, which names each file with its line and
// the day the file was made (gg/mm/aaaa). A name taken by an earlier entry (an attachment
// called "scheda.pdf", ignoring case) gets " (2)", " (3)"... before its extension.
QList<ZipEntry> employeeDataEntries(const QString& name, const QDate& day, const QList<DescribedEntry>& files);

} // namespace solvanta::staff
