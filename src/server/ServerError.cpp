#include "server/ServerError.h"

namespace solvanta::server {
namespace {

QString reasonOf(const QSqlError& error)
{
    // The server's own words, without the driver's prefix.
    QString reason = error.databaseText().trimmed();
    if (reason.isEmpty())
        reason = error.driverText().trimmed();
    if (reason.isEmpty())
        reason = error.text().trimmed();
    return reason;
}

// libpq's messages run over several lines and end with a full stop; ours go inside a sentence.
QString oneLine(const QString& reason)
{
    QString line = reason.simplified();
    while (line.endsWith(u'.'))
        line.chop(1);
    return line;
}

} // namespace

ServerError::ServerError(const QString& reason)
    : std::runtime_error(reason.toStdString())
    , m_reason(oneLine(reason))
{
}

ServerError::ServerError(const QSqlError& error)
    : ServerError(reasonOf(error))
{
}

} // namespace solvanta::server
