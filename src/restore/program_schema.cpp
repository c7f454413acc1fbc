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

} // namespace

ProgramSchema programSchema(int upTo)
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
    static const QRegularExpression number(QStringLiteral("^(\\d+)"));
    ProgramSchema s;
    const QDir dir(QStringLiteral(":/kolvet/db"));
    for (const QString &name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        // A database at a schema number holds what the files up to that number made, and no more.
        if (const auto m = number.match(name); m.hasMatch() && m.captured(1).toInt() > upTo)
            continue;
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

QStringList dropStatements(const ProgramSchema &schema, const QStringList &further, bool cascade)
{
    QStringList drop = schema.tables;
    drop << "VORANTIK_SCHEMA";
    for (const QString &t : further)
        if (!drop.contains(t.toUpper()))
            drop << t.toUpper();
    const QString tail = cascade ? QStringLiteral(" CASCADE") : QString();
    QStringList out{QStringLiteral("DROP TABLE IF EXISTS %1%2").arg(drop.join(", "), tail)};
    for (const QString &f : schema.functions)
        out << QStringLiteral("DROP FUNCTION IF EXISTS %1%2").arg(f, tail);
    return out;
}

QStringList makeStatements(const ProgramSchema &schema)
{
    QStringList out{VersionTableDdl};
    for (const QStringList &file : schema.files)
        out << file;
    return out;
}

void makeProgramTables(PgConn &pg, const ProgramSchema &schema, const QStringList &further)
{
    for (const QString &st : dropStatements(schema, further, true) + makeStatements(schema))
        pg.exec(st);
}

QString userTriggersStatement(const QString &table, bool on)
{
    return QStringLiteral("ALTER TABLE %1 %2 TRIGGER USER")
        .arg(table, on ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE"));
}

QStringList makeBareStatements(const ProgramSchema &schema, QList<AfterLoad> *afterLoad)
{
    BareSchema bare = bareSchema(schema);
    *afterLoad = std::move(bare.afterLoad);
    return QStringList{VersionTableDdl} + bare.tables;
}

QList<AfterLoad> makeBareProgramTables(PgConn &pg, const ProgramSchema &schema, const QStringList &further)
{
    QList<AfterLoad> afterLoad;
    for (const QString &st : dropStatements(schema, further, true) + makeBareStatements(schema, &afterLoad))
        pg.exec(st);
    return afterLoad;
}

void userTriggers(PgConn &pg, const QString &table, bool on)
{
    pg.exec(userTriggersStatement(table, on));
}

QStringList keptTables(const ProgramSchema &schema)
{
    QStringList kept(schema.kept.cbegin(), schema.kept.cend());
    kept.sort();
    return kept;
}

QStringList rebuildStatements(const ProgramSchema &schema)
{
    QStringList out;
    if (const QStringList kept = keptTables(schema); !kept.isEmpty())
        out << QStringLiteral("TRUNCATE %1").arg(kept.join(", "));
    return out + schema.rebuild;
}

QStringList rebuildKeptSums(PgConn &pg, const ProgramSchema &schema)
{
    for (const QString &st : rebuildStatements(schema))
        pg.exec(st);
    return keptTables(schema);
}

QString sequenceStatementsQuery()
{
    return QStringLiteral(
        "SELECT format('SELECT setval(%L, COALESCE(MAX(%I), 0) + 1, false) FROM %s', s.oid::regclass, "
        "a.attname, t.oid::regclass) "
        "FROM pg_class s JOIN pg_depend d ON d.classid = 'pg_class'::regclass AND d.objid = s.oid "
        "AND d.refclassid = 'pg_class'::regclass AND d.deptype IN ('a', 'i') "
        "JOIN pg_class t ON t.oid = d.refobjid "
        "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = d.refobjsubid "
        "JOIN pg_namespace n ON n.oid = t.relnamespace "
        "WHERE s.relkind = 'S' AND n.nspname = current_schema()");
}

void continueSequences(PgConn &pg)
{
    QStringList statements;
    pg.exec(sequenceStatementsQuery(), &statements);
    for (const QString &st : std::as_const(statements))
        pg.exec(st);
}

} // namespace Kolvet
