// Making the office's tables on PostgreSQL as the main program would, from its own schema files, so that a
// restored or moved office is the program's schema whatever the backup held: its statements for PostgreSQL,
// the tables and functions they make (dropped first), the statements that fill the kept sums from the
// journal, and the sequences continued after the rows a load brought.
#include "program_schema.h"

#include "core/dberror.h"
#include "core/schemafile.h"
#include "pg_connection.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>

static void registerSchemaResource()
{
    Q_INIT_RESOURCE(kolvet_schema);
}

namespace Kolvet {

namespace {

// The schema record of the main program, made before its first file is applied.
const char *VersionTableDdl =
    "CREATE TABLE VORANTIK_SCHEMA (VERSION INTEGER NOT NULL PRIMARY KEY, FILE_NAME VARCHAR(100))";

// Drops the program's tables and functions and the further tables, and makes the schema record anew.
void dropProgramTables(PgConn &pg, const ProgramSchema &schema, const QStringList &further)
{
    QStringList drop = schema.tables;
    drop << "VORANTIK_SCHEMA";
    for (const QString &t : further)
        if (!drop.contains(t.toUpper()))
            drop << t.toUpper();
    pg.exec(QStringLiteral("DROP TABLE IF EXISTS %1 CASCADE").arg(drop.join(", ")));
    for (const QString &f : schema.functions)
        pg.exec(QStringLiteral("DROP FUNCTION IF EXISTS %1 CASCADE").arg(f));
    pg.exec(VersionTableDdl);
}

} // namespace

ProgramSchema programSchema()
{
    registerSchemaResource();
    static const QRegularExpression table(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression function(
        QStringLiteral("^\\s*CREATE\\s+(?:OR\\s+REPLACE\\s+)?FUNCTION\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fill(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+(\\w+)\\b.*\\bFROM\\s+M_TBL_TRANSACTION\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    ProgramSchema s;
    const QDir dir(QStringLiteral(":/kolvet/db"));
    for (const QString &name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("The schema file %1 cannot be read.").arg(name));
        const QStringList statements =
            SchemaFile::statements(QString::fromUtf8(f.readAll()), QSqlDriver::PostgreSQL);
        for (const QString &st : statements) {
            if (const auto m = table.match(st); m.hasMatch())
                s.tables << m.captured(1).toUpper();
            if (const auto m = function.match(st); m.hasMatch())
                s.functions << m.captured(1).toUpper();
            if (const auto m = fill.match(st); m.hasMatch()) {
                s.rebuild << st;
                s.kept.insert(m.captured(1).toUpper());
            }
        }
        s.files << statements;
    }
    if (s.files.isEmpty())
        throw DbError(QStringLiteral("The restore program carries no schema files."));
    return s;
}

void makeProgramTables(PgConn &pg, const ProgramSchema &schema, const QStringList &further)
{
    dropProgramTables(pg, schema, further);
    for (const QStringList &file : schema.files)
        for (const QString &st : file)
            pg.exec(st);
}

QList<AfterLoad> makeBareProgramTables(PgConn &pg, const ProgramSchema &schema, const QStringList &further)
{
    const BareSchema bare = bareSchema(schema);
    dropProgramTables(pg, schema, further);
    for (const QString &st : bare.tables)
        pg.exec(st);
    return bare.afterLoad;
}

void userTriggers(PgConn &pg, const QString &table, bool on)
{
    pg.exec(QStringLiteral("ALTER TABLE %1 %2 TRIGGER USER")
                .arg(table, on ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE")));
}

QStringList rebuildKeptSums(PgConn &pg, const ProgramSchema &schema)
{
    QStringList kept(schema.kept.cbegin(), schema.kept.cend());
    kept.sort();
    if (!kept.isEmpty())
        pg.exec(QStringLiteral("TRUNCATE %1").arg(kept.join(", ")));
    for (const QString &st : schema.rebuild)
        pg.exec(st);
    return kept;
}

void continueSequences(PgConn &pg)
{
    QStringList statements;
    pg.exec("SELECT format('SELECT setval(%L, COALESCE(MAX(%I), 0) + 1, false) FROM %s', s.oid::regclass, "
            "a.attname, t.oid::regclass) "
            "FROM pg_class s JOIN pg_depend d ON d.classid = 'pg_class'::regclass AND d.objid = s.oid "
            "AND d.refclassid = 'pg_class'::regclass AND d.deptype IN ('a', 'i') "
            "JOIN pg_class t ON t.oid = d.refobjid "
            "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = d.refobjsubid "
            "WHERE s.relkind = 'S' AND t.relnamespace = to_regnamespace(current_schema())",
            &statements);
    for (const QString &st : std::as_const(statements))
        pg.exec(st);
}

} // namespace Kolvet
