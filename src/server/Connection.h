#pragma once
// A connection to the office's PostgreSQL database through Qt's QPSQL driver.
// The address is a libpq connection URI or key=value string, passed through to libpq, so its
// own conventions hold (PGPASSWORD, ~/.pgpass, PGSSLMODE, PGSSLROOTCERT...). The program never
// stores a password: it is given for one connection and forgotten with it.
#include <QSqlDatabase>
#include <QList>
#include <QString>

#include <utility>

#include <memory>

namespace solvanta::server {

// Seconds libpq waits for a server that does not answer, unless the address says otherwise.
inline constexpr int kConnectTimeoutSeconds = 5;

class Connection {
public:
    // A registered, not yet open connection of that name; connect() opens it.
    explicit Connection(const QString& name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase& db() { return m_db; }
    // What the start menu names: the database and the host (the socket folder for a local one).
    QString databaseName() const;
    QString hostName() const;
    QString userName() const;

private:
    QString m_name;
    QSqlDatabase m_db;
};

enum class ConnectFailure {
    None,
    NoDriver,       // Qt's PostgreSQL driver is not installed
    BadAddress,     // libpq cannot parse the address
    Authentication, // the server refused the user or the password
    Other,          // unreachable, timed out, no such database, TLS...
};

struct Connected {
    std::unique_ptr<Connection> connection; // null on failure
    ConnectFailure failure = ConnectFailure::None;
    QString reason; // why, in libpq's or our words
};

// Opens a connection. An empty user or password leaves them to the address and to libpq
// (PGUSER, PGPASSWORD, ~/.pgpass). The connection names this computer as its
// application_name and waits kConnectTimeoutSeconds for the server unless the address sets
// connect_timeout.
Connected connect(const QString& uri, const QString& user = {}, const QString& password = {});

// "Attenzione: impossibile collegarsi al server: <reason>."
QString connectFailureText(const QString& reason);

// Whether the connection is still up as far as libpq knows (false once the server ended it).
bool isConnected(const QSqlDatabase& db);

// The parameters an address names, in libpq's keywords; `error` says why libpq cannot parse it.
struct AddressParameters {
    QList<std::pair<QString, QString>> values;
    QString error;
};
AddressParameters addressParameters(const QString& uri);

// The user an address names (its user parameter), empty when it names none.
QString userOfAddress(const QString& uri);

// The computer name sent as application_name.
QString computerName();

} // namespace solvanta::server
