#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class GridView;

/// "SEARCH VEHICLE OWNER DETAILS": finds vehicle owners by id, name pattern, phone or PAN number and hands
/// the chosen owner's id to the window that opened it (its code in SrcVO_Caller); code 0 only browses.
class frm_Search_VehicleOwner : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char *PickerName = "frm_Search_VehicleOwner";
    static constexpr qint16 OwnerWindowCode = 1;

    /// The address column, whose rows grow to show the whole address.
    static constexpr int AddressColumn = 5;

    explicit frm_Search_VehicleOwner(QWidget *parent = nullptr);

    void Load_Grid1();
    /// The hand-over of the grid's current row (double-click or Enter on the grid).
    void handOver();

    QGroupBox *Frame1;
    QRadioButton *Option1;
    QLineEdit *txt_VOCode;
    QRadioButton *Option2;
    QLineEdit *txt_SrcOwner;
    QRadioButton *Option4;
    QLineEdit *txt_PANNO;
    QRadioButton *Option3;
    QLineEdit *txt_Phone1;
    QPushButton *Cmd_Search;
    QGroupBox *Frame2;
    GridView *Grid1;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Load_EmptyGrid1();
    void fitAddresses(int first, int last);
};
