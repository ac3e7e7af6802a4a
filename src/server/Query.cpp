/*
 * Runs SQL through QSqlQuery and turns any failure into a thrown ServerError. execute() prepares
 * and binds positionally only when values are given. valueOf() reads the first column of its first
 * row.
 */
#include "server/Query.h"

#include "server/ServerError.h"

#include <QSqlError>

namespace solvanta::server {

QSqlQuery execute(QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool done = false;
    if (values.isEmpty()) {
        done = query.exec(sql);
    } else {
        done = query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        // A failed prepare skips exec, so the error thrown is the prepare's own.
        done = done && query.exec();
    }
    if (!done)
        throw ServerError(query.lastError());
    return query;
}

QVariant valueOf(QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query = execute(db, sql, values);
    return query.next() ? query.value(0) : QVariant();
}

} // namespace solvanta::server
