#pragma once

#include "shell/listwindow.h"

/// "LIST OF VEHICLE OWNER REGISTERED BETWEEN DATE": the owners registered between two dates with their
/// numbers of vehicles and drivers, how many per category, and the export of the list.
class frm_LstVO : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstVO(QWidget *parent = nullptr);
    static ListDeclaration declaration();
};
