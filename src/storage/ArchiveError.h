#pragma once
// The failure of any access to the data, and the messages every screen shows about the
// archive. Qt Core only.
#include <QString>

#include <stdexcept>

namespace solvanta {

// Thrown by every read or write of the data that fails; what() names the cause.
class ArchiveError : public std::runtime_error {
public:
    explicit ArchiveError(const QString& what);
    QString cause() const { return QString::fromStdString(what()); }
};

// The one message shown when an archive cannot be reached.
QString archiveMessage();
// "Attenzione: l'archivio è in uso da un altro utente. ..." (the lock was not had in time).
QString archiveBusyWarning();
// The question asked before overwriting a record a colleague changed since it was shown.
QString modifiedByOtherQuestion();

} // namespace solvanta
