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
    // A refusal: see ArchiveRefusal.
    bool isRefusal() const { return m_refusal; }

protected:
    ArchiveError(const QString& what, bool refusal);

private:
    bool m_refusal = false;
};

// Thrown instead of reading or writing when the data may not be used that way now (a
// colleague holds the archive, a restore is replacing the files, a user who may only
// consult): nothing was written, and cause() is the warning the user is shown.
class ArchiveRefusal : public ArchiveError {
public:
    explicit ArchiveRefusal(const QString& warning);
};

// The one message shown when an archive cannot be reached.
QString archiveMessage();
// "Attenzione: l'archivio è in uso da un altro utente. ..." (the lock was not had in time).
QString archiveBusyWarning();
// The question asked before overwriting a record a colleague changed since it was shown.
QString modifiedByOtherQuestion();

} // namespace solvanta
