#pragma once
// A failure on the server: the reason in the server's or libpq's words, for a message box or
// the command line.
#include <QSqlError>
#include <QString>

#include <stdexcept>

namespace solvanta::server {

class ServerError : public std::runtime_error {
public:
    explicit ServerError(const QString& reason);
    explicit ServerError(const QSqlError& error);
    const QString& reason() const { return m_reason; }

private:
    QString m_reason;
};

} // namespace solvanta::server
