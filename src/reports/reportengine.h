#pragma once

#include "reports/report_data.h"
#include "reports/reportdocument.h"
#include "reports/reportlayout.h"

#include <QDateTime>
#include <QFont>
#include <QVariantMap>

namespace Reports {

/// What a print knows besides its rows.
struct PrintContext
{
    Letterhead letterhead;
    QVariantMap params;
    QString title;       // %i
    QDateTime printedAt; // %d %t %D %T
};

/// Checks that every field of the layout finds its value in the data, then lays the rows out into pages
/// (a second pass fills in the page count). Throws ReportError naming the element and the cause.
ReportDocument layOutReport(const ReportLayout &layout, const ReportData &data, const PrintContext &context);

/// The font a layout names, sized in twips (a point is 20), with the Linux faces standing in for the
/// Windows ones.
QFont reportFont(const FontSpec &spec);

/// Arial, Verdana, Bookman Old Style and Bodoni MT Black to the metric-compatible Debian faces.
void installFontSubstitutions();

} // namespace Reports
