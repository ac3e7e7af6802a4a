#include "server/Connection.h"

#include "server/Libpq.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QSysInfo>

namespace solvanta::server {
namespace {

const QString kDriver = QStringLiteral("QPSQL");

// libpq's parameters of an address, only those it names; nullopt-like empty reason on success.
struct Parsed {
    QList<std::pair<QString, QString>> options;
    QString error;
};

Parsed parseAddress(const QString& uri)
{
    Parsed parsed;
    const Libpq* pq = libpq();
    if (!pq) {
        parsed.error = QStringLiteral("la libreria libpq non è disponibile");
        return parsed;
    }
    char* error = nullptr;
    PQconninfoOption* options = pq->conninfoParse(uri.toUtf8().constData(), &error);
    if (!options) {
        parsed.error = error ? QString::fromUtf8(error).trimmed() : QStringLiteral("indirizzo non valido");
        if (error)
            pq->freemem(error);
        if (parsed.error.isEmpty())
            parsed.error = QStringLiteral("indirizzo non valido");
        return parsed;
    }
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        if (option->val)
            parsed.options.append({QString::fromUtf8(option->keyword), QString::fromUtf8(option->val)});
    }
    pq->conninfoFree(options);
    return parsed;
}

// A keyword=value pair of a libpq connection string; the value quoted.
QString pair(const QString& keyword, const QString& value)
{
    QString quoted = value;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return keyword + QStringLiteral("='") + quoted + u'\'';
}

// The server's refusal of the user or the password, in English or Italian (the language of
// the server's messages), or libpq's own when no password was at hand.
bool isAuthenticationFailure(const QString& reason)
{
    static const char* const fragments[] = {
        "password authentication failed", "autenticazione con password fallita",
        "no password supplied",          "nessuna password fornita",
        "does not exist",                "non esiste",
        "authentication failed",         "autenticazione fallita",
    };
    // "database ... does not exist" is not about the user.
    const bool aboutDatabase = reason.contains(QStringLiteral("database \""), Qt::CaseInsensitive)
        || reason.contains(QStringLiteral("il database \""), Qt::CaseInsensitive);
    for (const char* fragment : fragments) {
        if (reason.contains(QLatin1String(fragment), Qt::CaseInsensitive))
            return !aboutDatabase;
    }
    return false;
}

QString uniqueName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("solvanta-server-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

} // namespace

Connection::Connection(const QString& name)
    : m_name(name)
    , m_db(QSqlDatabase::addDatabase(kDriver, name))
{
}

Connection::~Connection()
{
    m_db.close();
    // removeDatabase wants no QSqlDatabase of that name left alive.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

QString Connection::databaseName() const
{
    QSqlQuery query(m_db);
    return query.exec(QStringLiteral("SELECT current_database()")) && query.next() ? query.value(0).toString()
                                                                                 : QString();
}

QString Connection::hostName() const
{
    QSqlQuery query(m_db);
    // inet_server_addr() is null on a Unix socket; the host parameter then names its folder.
    if (!m_db.hostName().isEmpty())
        return m_db.hostName();
    return query.exec(QStringLiteral("SELECT coalesce(host(inet_server_addr()), 'localhost')")) && query.next()
        ? query.value(0).toString()
        : QString();
}

QString Connection::userName() const
{
    QSqlQuery query(m_db);
    return query.exec(QStringLiteral("SELECT session_user")) && query.next() ? query.value(0).toString()
                                                                           : QString();
}

Connected connect(const QString& uri, const QString& user, const QString& password)
{
    Connected result;
    if (!QSqlDatabase::isDriverAvailable(kDriver)) {
        result.failure = ConnectFailure::NoDriver;
        result.reason = QStringLiteral("il driver PostgreSQL di Qt non è installato (pacchetto libqt6sql6-psql)");
        return result;
    }
    auto connection = std::make_unique<Connection>(uniqueName());
    // The driver loads libpq: from here on the address can be parsed.
    const Parsed parsed = parseAddress(uri);
    if (!parsed.error.isEmpty()) {
        result.failure = ConnectFailure::BadAddress;
        result.reason = QStringLiteral("indirizzo del server non valido: %1").arg(parsed.error);
        return result;
    }
    QSqlDatabase& db = connection->db();
    QStringList options;
    bool timeoutGiven = false;
    for (const auto& [keyword, value] : parsed.options) {
        if (keyword == u"dbname") {
            db.setDatabaseName(value);
        } else if (keyword == u"host") {
            db.setHostName(value);
        } else if (keyword == u"user") {
            db.setUserName(user.isEmpty() ? value : user);
        } else if (keyword == u"password") {
            db.setPassword(password.isEmpty() ? value : password);
        } else if (keyword == u"application_name" || keyword == u"fallback_application_name") {
            continue; // this computer's name, below
        } else {
            // The driver turns every ';' of its options into a blank.
            if (value.contains(u';')) {
                result.failure = ConnectFailure::BadAddress;
                result.reason = QStringLiteral("indirizzo del server non valido: il parametro %1 contiene ';'")
                                    .arg(keyword);
                return result;
            }
            timeoutGiven = timeoutGiven || keyword == u"connect_timeout";
            options << pair(keyword, value);
        }
    }
    if (!user.isEmpty())
        db.setUserName(user);
    if (!password.isEmpty())
        db.setPassword(password);
    if (!timeoutGiven)
        options << pair(QStringLiteral("connect_timeout"), QString::number(kConnectTimeoutSeconds));
    QString computer = computerName();
    computer.replace(u';', u'_');
    options << pair(QStringLiteral("application_name"), computer);
    db.setConnectOptions(options.join(u' '));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        result.reason = error.databaseText().trimmed();
        if (result.reason.isEmpty())
            result.reason = error.text().trimmed();
        result.failure = isAuthenticationFailure(result.reason) ? ConnectFailure::Authentication
                                                                : ConnectFailure::Other;
        return result;
    }
    // Our tables live in public, whatever the role's own search_path says.
    QSqlQuery setPath(db);
    if (!setPath.exec(QStringLiteral("SET search_path TO public"))) {
        result.failure = ConnectFailure::Other;
        result.reason = setPath.lastError().databaseText().trimmed();
        return result;
    }
    result.connection = std::move(connection);
    return result;
}

QString connectFailureText(const QString& reason)
{
    // libpq spreads a reason over indented lines: one line reads better in a box or a label.
    QString shown = reason.simplified();
    while (shown.endsWith(u'.'))
        shown.chop(1);
    // libpq's "Is the server running…?" ends the sentence itself.
    return QStringLiteral("Attenzione: impossibile collegarsi al server: %1%2")
        .arg(shown, shown.endsWith(u'?') ? QString() : QStringLiteral("."));
}

bool isConnected(const QSqlDatabase& db)
{
    PGconn* conn = nativeHandle(db);
    return conn && libpq()->status(conn) == CONNECTION_OK;
}

AddressParameters addressParameters(const QString& uri)
{
    Parsed parsed = parseAddress(uri);
    return {std::move(parsed.options), std::move(parsed.error)};
}

QString userOfAddress(const QString& uri)
{
    for (const auto& [keyword, value] : parseAddress(uri).options) {
        if (keyword == u"user")
            return value;
    }
    return {};
}

QString computerName()
{
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("sconosciuto") : name;
}

} // namespace solvanta::server
