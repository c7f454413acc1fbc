#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

/// The grid-export text: one line a row, fields joined by the separator, each between quotes (a quote inside
/// a cell doubled), CRLF after every line, one Latin-1 byte a character ("?" for what Latin-1 lacks).
QByteArray gridExportText(const QList<QStringList> &rows, const QString &separator, const QString &quote);

/// Writes the text to path, replacing the file only once everything was written: into a new file of its own
/// beside it, then renamed, so no other name is written. Returns false with the office's words for what was
/// not written and why otherwise (UserFile).
bool writeGridExport(const QString &path, const QByteArray &bytes, QString *error);
/// The same with the text written by `write` (false when a write failed).
bool writeGridExport(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error);
