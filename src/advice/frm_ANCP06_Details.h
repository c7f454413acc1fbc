#pragma once

#include "advice/ancp06_data.h"
#include "advice/tourroweditor.h"

/// "ADD DETAILS ( ANCP06 )": the tour rows of the package-tour duty sheet the advice window has loaded.
class frm_ANCP06_Details : public TourRowEditor
{
    Q_OBJECT
public:
    frm_ANCP06_Details(const Ancp05::SheetDetails &sheet, const QDate &adviceDate, QWidget *parent = nullptr)
        : TourRowEditor(Ancp06::kind(), "frm_ANCP06_Details", "ADD DETAILS ( ANCP06 )", sheet, adviceDate,
                        parent)
    {
    }
};
