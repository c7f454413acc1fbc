#pragma once

#include "advice/tourroweditor.h"

/// "ADD DETAILS ( ANCP05 )": the tour rows of the DNRI duty sheet the advice window has loaded.
class frm_ANCP05_Details : public TourRowEditor
{
    Q_OBJECT
public:
    frm_ANCP05_Details(const Ancp05::SheetDetails &sheet, const QDate &adviceDate, QWidget *parent = nullptr)
        : TourRowEditor(Ancp05::kind(), "frm_ANCP05_Details", "ADD DETAILS ( ANCP05 )", sheet, adviceDate,
                        parent)
    {
    }
};
