#pragma once

#include "core/settings.h"

#include <QSqlDatabase>
#include <QStringList>
#include <future>

/// The PostgreSQL planner's statistics of the program's tables that hold rows the server has never measured
/// (a restore stopped while it gathered them, a copy made by dump and restore): found and measured on a
/// session of the program's own, on a thread of its own, so the start never waits for them: on a copied
/// ten-year office measured on the window's thread, the splash came after 2.4 s, with this after 0.11 s
/// (bench/README.md).
namespace PlannerStatistics {

/// The tables of the connection's schema that hold rows the planner has no statistics of, as the planner
/// itself records it (pg_stats, pg_class), of those the login may analyse. The server's activity counters are
/// not asked: a copy, a crash, an immediate stop, a standby's promotion and a reset empty them while the
/// statistics stay. In the order they are to be measured: the journal, the duty sheets and the invoices'
/// lines first, which the first screens read, then the rest in name order. Nothing on another engine.
QStringList missing(const QSqlDatabase &db);

/// Starts measuring the missing tables on a session of its own made from the settings and returns at once;
/// a gathering still at work is ended first. A table that cannot be measured is left to the server's own
/// vacuum.
void gatherBeside(const AppSettings::DatabaseSettings &settings);

/// The tables the last gathering measured, ready once it has ended; invalid when none was started.
std::shared_future<QStringList> lastGathering();

/// Ends a gathering still at work, cancelling the table being measured (those done stay measured), and waits
/// for its thread. The program's connection, when open, sends the cancel.
void stop();

} // namespace PlannerStatistics
