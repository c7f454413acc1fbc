#pragma once

#include "core/rowcursor.h"

#include <libpq-fe.h>
#include <vector>

// The cells of a PostgreSQL result, whole or a page of it, read from libpq's buffers.
class PgRows : public RowCursor
{
public:
    QStringList fields() const override;
    int indexOf(const QString &field) const override;
    bool isNull(int field) const override;
    QStringView text(int field) override;
    std::optional<qint64> whole(int field) const override;
    bool needsValue(int field) const override;
    QVariant value(int field) override;

protected:
    const PGresult *m_result = nullptr;
    int m_row = -1;

private:
    const char *valueOf(int field) const;
    int lengthOf(int field) const;

    struct LastValue
    {
        QByteArray text;
        bool null = false;
        QVariant value;
    };

    QString m_scratch;
    std::vector<LastValue> m_lastValues;
};

/// The whole result of a query run through the Qt driver (its binding, on the program's connection), which
/// took it whole into the client, its cells read from the libpq result the query keeps.
std::unique_ptr<RowCursor> pgResultRows(QSqlQuery &&query, const PGresult *result);
