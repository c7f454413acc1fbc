#pragma once

#include "reports/reportdocument.h"

#include <QStringList>

/// What a printed document shows that a reader could not read: texts over texts, a rule or frame through a
/// text, a text past its box or cut off by it. Texts in a colour other than black are marks printed across
/// on purpose and are left out.
namespace LayoutCheck {

/// Draws the document on the recording device and lists every fault, one line each; empty when the pages
/// read cleanly.
QStringList faults(const Reports::ReportDocument &doc);

} // namespace LayoutCheck
