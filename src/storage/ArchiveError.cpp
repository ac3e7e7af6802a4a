/*
 * Builds the archive exceptions, converting the QString message into the std::string that
 * runtime_error keeps. Also returns the fixed Italian messages the screens show about the archive.
 */
#include "storage/ArchiveError.h"

namespace solvanta {

ArchiveError::ArchiveError(const QString& what)
    : std::runtime_error(what.toStdString())
{
}

// Only subclasses reach this constructor; the public one leaves m_refusal false.
ArchiveError::ArchiveError(const QString& what, bool refusal)
    : std::runtime_error(what.toStdString())
    , m_refusal(refusal)
{
}

// A refusal is always an ArchiveError with isRefusal true, so a handler for ArchiveError also
// catches refusals.
ArchiveRefusal::ArchiveRefusal(const QString& warning)
    : ArchiveError(warning, true)
{
}

QString archiveMessage()
{
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.");
}

QString archiveBusyWarning()
{
    return QStringLiteral("Attenzione: l'archivio è in uso da un altro utente. Riprovare tra qualche istante.");
}

QString modifiedByOtherQuestion()
{
    return QStringLiteral("Attenzione: la scheda è stata modificata da un altro utente dopo l'apertura. "
                          "Sovrascrivere le sue modifiche?");
}

} // namespace solvanta
