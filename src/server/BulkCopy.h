#pragma once
// Many rows in or out of one table with COPY, in PostgreSQL's text form, on an open
// connection and inside the caller's transaction: far faster than a statement per row,
// and streamed, so a large table never sits whole in memory.
#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

struct pg_conn;

namespace solvanta::server {

// COPY table (columns) FROM STDIN. Values are added column by column, then endRow().
// Throws ServerError. Destroyed before finish(), the copy is abandoned and fails on the
// server, and the transaction with it.
class CopyIn {
public:
    CopyIn(QSqlDatabase& db, const QString& table, const QStringList& columns);
    ~CopyIn();
    CopyIn(const CopyIn&) = delete;
    CopyIn& operator=(const CopyIn&) = delete;

    // Text as it is (the server's columns say how long it may be). A NUL character, which
    // a database text cannot hold, must not reach here.
    CopyIn& text(const QString& value);
    CopyIn& number(qint64 value);
    CopyIn& date(const QDate& value);
    CopyIn& boolean(bool value);
    CopyIn& bytes(const QByteArray& value); // bytea
    CopyIn& null();
    // The text form of a value the server converts (a numeric "22.5").
    CopyIn& literal(const QByteArray& value);
    void endRow();
    // Sends what is left and ends the copy; returns the rows the server stored.
    qint64 finish();

private:
    void separate();
    void send(bool force);

    pg_conn* m_conn;
    QByteArray m_buffer;
    bool m_rowStarted = false;
    bool m_finished = false;
};

// A value in COPY's text form: backslash, tab and line breaks escaped.
void appendCopyText(QByteArray& out, const char* data, qsizetype size);
// One row of COPY's text form (without or with its line feed) split into its fields, escapes
// undone; a null field is marked in nulls and empty in fields.
void splitCopyRow(const char* row, qsizetype length, std::vector<QByteArray>& fields, std::vector<bool>& nulls);

// COPY (query) TO STDOUT: one row at a time. Throws ServerError.
class CopyOut {
public:
    CopyOut(QSqlDatabase& db, const QString& query);
    ~CopyOut();
    CopyOut(const CopyOut&) = delete;
    CopyOut& operator=(const CopyOut&) = delete;

    // The next row; false after the last one.
    bool next();
    int columnCount() const { return int(m_fields.size()); }
    bool isNull(int column) const;
    QString text(int column) const;
    qint64 number(int column) const;
    bool boolean(int column) const;
    QDate date(int column) const; // from the ISO form yyyy-mm-dd
    QByteArray bytes(int column) const; // bytea, in either output form
    // The value's text as the server wrote it.
    const QByteArray& raw(int column) const { return m_fields.at(std::size_t(column)); }

private:
    pg_conn* m_conn;
    std::vector<QByteArray> m_fields;
    std::vector<bool> m_nulls;
    bool m_done = false;
};

} // namespace solvanta::server
