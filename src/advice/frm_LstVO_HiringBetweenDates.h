#pragma once

#include "funds/customerfield.h"
#include "shell/listwindow.h"

class QFrame;
class QLabel;

/// "LIST V.O HIRING BETWEEN DATES": the tour lines of one owner's vehicles toured between two dates under
/// live advice notes of every kind, with the duty sheet of each; their count and sum per advice-note code,
/// brand and tour type (`Grid2`) and their sum per code (`Grid3`); the export of the lines.
class frm_LstVO_HiringBetweenDates : public ListWindowWith<CustomerField>
{
    Q_OBJECT
public:
    static constexpr qint16 OwnerPickerCode = 24;

    explicit frm_LstVO_HiringBetweenDates(QWidget *parent = nullptr);
    static ListDeclaration declaration(const std::shared_ptr<CustomerField> &owner);

    /// Shows the name of the owner whose id stands in txt_VOCode and empties the line grid; the summaries
    /// keep their figures until the next "&Show Record".
    void Show_VOName();

    QLineEdit *txt_VOCode;
    QPushButton *Cmd_Src;
    QLabel *lbl_VOName;
    QFrame *Frame3;
    QLabel *lbl_Msg;
};
