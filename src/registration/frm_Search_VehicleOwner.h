#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

/// "SEARCH VEHICLE OWNER DETAILS": finds vehicle owners by id, name pattern, phone or PAN number and hands
/// the chosen owner's id to the window that opened it (its code in SrcVO_Caller); code 0 only browses.
class frm_Search_VehicleOwner : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char *PickerName = "frm_Search_VehicleOwner";
    static constexpr qint16 OwnerWindowCode = 1;

    /// One caller of the picker: the window, the box the id is written into, how, and the loader it then
    /// runs.
    struct Caller
    {
        qint16 code;
        const char *window;
        const char *control;
        bool leadingBlank; // " " + id, else the id alone
        const char *procedure;
    };
    /// Codes 1 to 25. A caller registers with Picker::registerCaller under its code and writes the text it
    /// gets.
    static const QList<Caller> &callers();
    /// The text a caller's box receives for the id: " " + id or the id alone, as its row says.
    static QString handOverText(qint16 code, const QString &id);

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
    QTableWidget *Grid1;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Load_EmptyGrid1();
    bool m_centred = false;
};
