#pragma once
// Statements on the server that either work or throw ServerError with the server's reason, so
// a transaction's steps read as a list and one catch rolls them all back.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace solvanta::server {

// Runs sql (with values bound to its ? in order) and returns the query positioned before its
// first row, reading forward only.
QSqlQuery execute(QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// The first column of the first row; an invalid QVariant when there is no row.
QVariant valueOf(QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

} // namespace solvanta::server
