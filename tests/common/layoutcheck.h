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

/// Texts that share a line (their letters' ink at the same height) and stand nearer each other than `apart`
/// twips across, from the end of one's advance to the start of the other's, one pair a line; empty when every
/// two stand that far apart. Only texts whose baseline lies below `top` (twips from the paper's top) are
/// looked at; marks not in black are left out, as above.
QStringList crowded(const Reports::ReportDocument &doc, qreal top = 0, qreal apart = 20);

} // namespace LayoutCheck
