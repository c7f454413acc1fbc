#include "dutysheets/frm_LstDutySheet.h"

#include "dutysheets/dutysheet_data.h"
#include "dutysheets/searchdutysheet_data.h"
#include "funds/customerfield.h"
#include "funds/fundlistscope.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace DutySheetLists {

namespace {

using F = GridColumn::Format;

// Every column a duty-sheet list can show, by a key of its own; each list picks its columns in order.
struct Column
{
    const char *key;
    GridColumn column;
};

const QList<Column> &allColumns()
{
    // clang-format off
    static const QList<Column> all = {
        {"SLNO",        {.caption = "SLNO",              .widthTwips = 700,  .format = F::Integer}},
        {"DOC_DATE",    {.caption = "DOC DATE",          .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"}},
        {"END_DATE",    {.caption = "END DATE",          .widthTwips = 1200, .format = F::Date,    .field = "END_DATE"}},
        {"TIME",        {.caption = "TIME",              .widthTwips = 1200, .format = F::Text}},
        {"PLACE",       {.caption = "REPORT PLACE",      .widthTwips = 3000, .format = F::Text,    .field = "REPORT_PLACE"}},
        {"DOC_NO",      {.caption = "DOCUMNT NO",        .widthTwips = 1500, .format = F::Integer, .field = "DOC_NO"}},
        {"MDS",         {.caption = "MDS SLNO",          .widthTwips = 1500, .format = F::Text,    .field = "MDS_NO"}},
        {"BRAND",       {.caption = "VEHICLE BRAND",     .widthTwips = 2000, .format = F::Text,    .field = "VEH_BRAND"}},
        {"REGD",        {.caption = "VEH REGD NO",       .widthTwips = 2000, .format = F::Text,    .field = "VEH_REGDNO"}},
        {"PAX",         {.caption = "CUSTOMER NAME",     .widthTwips = 2500, .format = F::Text,    .field = "CUSTOMER_NAME"}},
        {"DESIG",       {.caption = "CUST DESIG",        .widthTwips = 1500, .format = F::Text,    .field = "CUST_DESIG"}},
        {"PAX_MOBILE",  {.caption = "MOBILE NO",         .widthTwips = 1200, .format = F::Text,    .field = "CUST_PHONENO"}},
        {"BILL",        {.caption = "BILL PARTY NAME",   .widthTwips = 2500, .format = F::Text,    .field = "BILL_PARTYNAME"}},
        {"BILL_MOBILE", {.caption = "MOBILE NO",         .widthTwips = 1200, .format = F::Text,    .field = "CUST_PHONE1"}},
        {"OWNER",       {.caption = "OWNER NAME",        .widthTwips = 2500, .format = F::Text,    .field = "VO_NAME"}},
        {"DRIVER",      {.caption = "DRIVER NAME",       .widthTwips = 2500, .format = F::Text,    .field = "DRV_NAME"}},
        {"DRV_MOBILE",  {.caption = "MOBILE NO",         .widthTwips = 1200, .format = F::Text,    .field = "DRV_MOBILENO"}},
        {"INV_NO",      {.caption = "INVOICE NO",        .widthTwips = 1800, .format = F::Integer, .field = "IN_DOCNO"}},
        {"INV_DT",      {.caption = "INVOICE DT",        .widthTwips = 1200, .format = F::Date,    .field = "IN_DOCDATE"}},
        {"ADV_NO",      {.caption = "ANCP04 NO",         .widthTwips = 1800, .format = F::Integer, .field = "ADV_NO"}},
        {"ADV_DT",      {.caption = "ANCP04 DT",         .widthTwips = 1200, .format = F::Date,    .field = "ADV_DATE"}},
        {"RETURN",      {.caption = "RETURN(Y/N)",       .widthTwips = 1000, .format = F::Text,    .field = "SHEET_RETURN"}},
        {"RETURN_DT",   {.caption = "RETURN DT",         .widthTwips = 1200, .format = F::Date,    .field = "RETURN_DATE"}},
        {"PAID",        {.caption = "PAID",              .widthTwips = 800,  .format = F::Text,    .field = "PAID"}},
        {"FR_CODE",     {.caption = "FR DOCCODE",        .widthTwips = 1200, .format = F::Text,    .field = "FR_DOCCODE"}},
        {"FR_NO",       {.caption = "FR DOCNO",          .widthTwips = 1200, .format = F::Integer, .field = "FR_DOCNO"}},
        {"FR_DT",       {.caption = "FR DOCDT",          .widthTwips = 1500, .format = F::Date,    .field = "FR_DOCDT"}},
        {"FR_AMOUNT",   {.caption = "FR AMOUNT/-",       .widthTwips = 1800, .format = F::Amount,  .field = "FR_AMOUNT"}},
        {"STATUS",      {.caption = "STATUS",            .widthTwips = 1000, .format = F::Text,    .field = "DOC_STATUS"}},
        {"CREATED",     {.caption = "CREATED ON ",       .widthTwips = 3000}},
        {"UPDATED",     {.caption = "UPDATED ON ",       .widthTwips = 3000}},
        {"CNCLD",       {.caption = "CNCLD ON ",         .widthTwips = 3000}},
        {"REASON",      {.caption = "REASON FOR CANCEL", .widthTwips = 3000, .format = F::Text,    .field = "REASON_CNCL"}},
    };
    // clang-format on
    return all;
}

QStringList columnKeys(List list)
{
    const QStringList parties = {"BRAND",       "REGD",  "PAX",    "DESIG",      "PAX_MOBILE", "BILL",
                                 "BILL_MOBILE", "OWNER", "DRIVER", "DRV_MOBILE", "INV_NO",     "INV_DT"};
    const QStringList tail = {"ADV_NO", "ADV_DT",    "RETURN", "RETURN_DT", "PAID",    "FR_CODE", "FR_NO",
                              "FR_DT",  "FR_AMOUNT", "STATUS", "CREATED",   "UPDATED", "CNCLD",   "REASON"};
    switch (list) {
    case List::Number:
        return QStringList{"SLNO", "DOC_DATE", "END_DATE", "TIME", "PLACE", "DOC_NO", "MDS"} + parties + tail;
    case List::Owner:
    case List::Customer:
        return QStringList{"SLNO", "DOC_DATE", "END_DATE", "DOC_NO", "MDS"} + parties + tail;
    case List::Returned:
        return QStringList{"SLNO", "RETURN_DT", "DOC_DATE", "DOC_NO", "MDS"} + parties +
               QStringList{"RETURN", "STATUS", "CREATED", "UPDATED", "CNCLD"};
    }
    return {};
}

// "hh:mm AM" from the stamp's own digits: no date-time is parsed, nor a time zone consulted, for each row.
ListCell reportTimeCell(int column)
{
    return ListCell::made(column, {"REPORT_TIME"}, [](const QVariantList &v) {
        QTime at;
        if (v.value(0).typeId() == QMetaType::QDateTime) {
            at = v.value(0).toDateTime().time();
        } else {
            const QString text = v.value(0).toString().trimmed();
            bool hourOk = false, minuteOk = false;
            const int hour = text.mid(11, 2).toInt(&hourOk), minute = text.mid(14, 2).toInt(&minuteOk);
            if (text.size() >= 16 && hourOk && minuteOk)
                at = QTime(hour, minute);
        }
        if (!at.isValid())
            return QVariant(QString());
        const int h12 = at.hour() % 12 == 0 ? 12 : at.hour() % 12;
        return QVariant(QStringLiteral("%1:%2 %3")
                            .arg(h12, 2, 10, QLatin1Char('0'))
                            .arg(at.minute(), 2, 10, QLatin1Char('0'))
                            .arg(at.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM")));
    });
}

void detailColumns(List list, ListDeclaration &d)
{
    d.columns = {{.caption = "", .widthTwips = 120}};
    const QStringList keys = columnKeys(list);
    for (const QString &key : keys) {
        for (const Column &c : allColumns())
            if (key == QLatin1String(c.key)) {
                GridColumn g = c.column;
                if (key == "MDS" && list == List::Number)
                    g.widthTwips = 2500;
                d.columns << g;
            }
        const int at = int(d.columns.size()) - 1;
        if (key == "SLNO")
            d.cells << ListCell::serial(at);
        else if (key == "TIME")
            d.cells << reportTimeCell(at);
        else if (key == "CREATED")
            d.cells << FundLists::stamp(at, "CREATED_ON", "CREATED_BY");
        else if (key == "UPDATED")
            d.cells << FundLists::stamp(at, "UPDATE_ON", "UPDATE_BY");
        else if (key == "CNCLD")
            d.cells << FundLists::stamp(at, "CNCL_ON", "CNCL_BY");
    }
    d.placeholder = QStringList(d.columns.size(), QString());
}

// A count grid of a list: its columns after the blank first one, its statement, and whether its blank row
// shows a count of 0.
struct CountGrid
{
    QList<GridColumn> columns;
    SqlStatement (*query)(const Filter &);
    bool zeroCount = false;
};

ListTotals counts(List list, const CountGrid &grid)
{
    QList<GridColumn> columns = grid.columns;
    columns.prepend({.caption = "", .widthTwips = 120});
    ListTotals t;
    t.columns = columns;
    t.query = [list, query = grid.query](const ListInputs &in) -> std::optional<SqlStatement> {
        const auto f = filterOf(list, in);
        return f ? std::optional(query(*f)) : std::nullopt;
    };
    t.placeholder = QStringList(columns.size(), QString());
    if (grid.zeroCount)
        t.placeholder.last() = "0";
    return t;
}

// The owner and customer lists share one layout of their counts; the other two widen Grid5.
void countGrids(List list, ListDeclaration &d)
{
    const bool narrow = list == List::Owner || list == List::Customer;
    // clang-format off
    const GridColumn status{.caption = "STATUS", .widthTwips = 1200, .format = F::Text, .field = "DOC_STATUS"};
    const GridColumn total{.caption = "TOTL NOS", .widthTwips = 1000, .format = F::Integer, .field = "TOTL_NOS"};
    // clang-format on
    d.totals = counts(list, {.columns = {status, total}, .query = byStatus, .zeroCount = true});
    // clang-format off
    d.totals3 = counts(list, {.columns = {status,
                                          {.caption = "BILL PARTY NAME", .widthTwips = 3000, .format = F::Text, .field = "CUSTOMER_NAME"},
                                          total},
                              .query = byCustomer});
    d.totals4 = counts(list, {.columns = {status,
                                          {.caption = "VEHICLE OWNER", .widthTwips = 3000, .format = F::Text, .field = "VO_NAME"},
                                          {.caption = "PHONE NOS",     .widthTwips = 2000, .format = F::Text, .field = "VO_PHONE1"},
                                          total},
                              .query = byOwner});
    GridColumn status5 = status;
    status5.widthTwips = narrow ? 1000 : 1200;
    d.totals5 = counts(list, {.columns = {status5,
                                          {.caption = "RETURND", .widthTwips = narrow ? 900 : 1500, .format = F::Text, .field = "SHEET_RETURN"},
                                          total},
                              .query = byReturn,
                              .zeroCount = true});
    // clang-format on
}

QColor buttonText()
{
    return QGuiApplication::palette().color(QPalette::ButtonText);
}

/// The filter controls of a list: status and returned-flag choices, the option buttons and their box.
class SheetListScope : public QObject
{
public:
    SheetListScope(ListWindow *window, QGridLayout *area, List list) : QObject(window), m_list(list)
    {
        int row = 0;
        Cmb_Status = new QComboBox(window);
        Cmb_Status->setObjectName("Cmb_Status");
        Cmb_Status->setEditable(false);
        Cmb_Status->setMinimumWidth(twips(2175));
        auto *statusCaption = new QLabel("STAT&US", window);
        statusCaption->setObjectName("Label3");
        statusCaption->setBuddy(Cmb_Status);
        area->addWidget(statusCaption, row, 0);
        area->addWidget(Cmb_Status, row++, 1);
        if (list != List::Returned) {
            Cmb_Return = new QComboBox(window);
            Cmb_Return->setObjectName("Cmb_Return");
            Cmb_Return->setEditable(false);
            Cmb_Return->addItems({"%", "N", "Y"});
            auto *returnCaption = new QLabel("RETUR&N (Y/N)", window);
            returnCaption->setObjectName(list == List::Number ? "Label4" : "Label5");
            returnCaption->setBuddy(Cmb_Return);
            area->addWidget(returnCaption, row, 0);
            area->addWidget(Cmb_Return, row++, 1);
        }
        area->setRowStretch(row, 1);

        auto *group = new QButtonGroup(this);
        auto option = [&](const char *name, const QString &caption) {
            auto *o = new QRadioButton(caption, window);
            o->setObjectName(name);
            group->addButton(o);
            return o;
        };
        auto box = [&](const char *name, InputRule rule) {
            auto *b = new QLineEdit(window);
            b->setObjectName(name);
            b->setMaxLength(40);
            applyInputRule(b, rule);
            Select_Text(b);
            return b;
        };
        int r = 0;
        Option1 = option("Option1", "SHOW &ALL RECORDS");
        area->addWidget(Option1, r++, 2, 1, 3);
        switch (list) {
        case List::Number:
            Option2 = option("Option2", "SHOW M&DS SLNO");
            txt_MDSNO = box("txt_MDSNO", InputRule::UpperCase);
            Option3 = option("Option3", "BY RE&GD NO");
            txt_RegdNO = box("txt_RegdNO", InputRule::UpperCase);
            area->addWidget(Option2, r, 2);
            area->addWidget(txt_MDSNO, r++, 3);
            area->addWidget(Option3, r, 2);
            area->addWidget(txt_RegdNO, r++, 3);
            // Entering a number box chooses its option; choosing the option moves into its box.
            txt_MDSNO->installEventFilter(this);
            txt_RegdNO->installEventFilter(this);
            connect(Option2, &QRadioButton::clicked, this, [this] { txt_MDSNO->setFocus(); });
            connect(Option3, &QRadioButton::clicked, this, [this] { txt_RegdNO->setFocus(); });
            break;
        case List::Returned:
            Option2 = option("Option2", "SHOW M&DS SLNO");
            txt_MDSNO = box("txt_MDSNO", InputRule::Digits);
            area->addWidget(Option2, r, 2);
            area->addWidget(txt_MDSNO, r++, 3);
            break;
        case List::Owner:
        case List::Customer: {
            const bool owner = list == List::Owner;
            Option2 = option("Option2", owner ? "SHOW &VO CODE" : "SHOW &CUST CODE");
            party = CustomerField::make(
                window, window, owner ? 16 : 12, owner ? "Cmd_SrcVO" : "Cmd_SrcCust",
                [this, window] {
                    // A party found reruns the five grids; none leaves them as they are.
                    if (party.lookUp())
                        window->showRecords();
                },
                owner ? CustomerField::Party::Owner : CustomerField::Party::Customer);
            auto *caption = new QLabel(owner ? "VEHICLE OWNER NAME" : "CUSTOMER NAME", window);
            caption->setObjectName("Label4");
            area->addWidget(Option2, r, 2);
            area->addWidget(party.txt_CustCode, r, 3);
            area->addWidget(party.button, r++, 4);
            area->addWidget(caption, r, 2);
            area->addWidget(party.lbl_CustName, r++, 3, 1, 2);
            break;
        }
        }
        Option1->setChecked(true);
        // The free room goes under the last row of either column, so the name label keeps one line's height.
        area->setRowStretch(row, 0);
        area->setRowStretch(std::max(row, r), 1);
        for (QLineEdit *b : {txt_MDSNO, txt_RegdNO})
            if (b)
                b->setMinimumWidth(twips(1500));

        // The statuses are read once, when the window opens.
        try {
            RegisterWindow::BusyCursor busy;
            Cmb_Status->addItems(DutySheetSearch::statusList(Db::main()));
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
    }

    void read(ListInputs &in) const
    {
        in.values.insert("status", Cmb_Status->currentText());
        if (Cmb_Return)
            in.values.insert("return", Cmb_Return->currentText());
        Mode mode = Mode::All;
        if (Option2->isChecked()) {
            switch (m_list) {
            case List::Number:
                mode = Mode::MdsEndsWith;
                in.values.insert("text", txt_MDSNO->text());
                break;
            case List::Returned:
                mode = Mode::MdsEquals;
                in.values.insert("text", txt_MDSNO->text());
                break;
            case List::Owner:
            case List::Customer: {
                mode = m_list == List::Owner ? Mode::Owner : Mode::Customer;
                const auto id = party.id();
                if (id)
                    in.values.insert("id", *id);
                else
                    in.values.insert("nothing", true);
                break;
            }
            }
        } else if (Option3 && Option3->isChecked()) {
            mode = Mode::RegdEndsWith;
            in.values.insert("text", txt_RegdNO->text());
        }
        in.values.insert("mode", int(mode));
    }

    QComboBox *Cmb_Status = nullptr, *Cmb_Return = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QLineEdit *txt_MDSNO = nullptr, *txt_RegdNO = nullptr;
    CustomerField party;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            if (o == txt_MDSNO)
                Option2->setChecked(true);
            else if (o == txt_RegdNO)
                Option3->setChecked(true);
        }
        return QObject::eventFilter(o, e);
    }

private:
    List m_list;
};

} // namespace

FillLooks detailLooks(bool withCbpt)
{
    FillLooks f;
    f.fields = {"DOC_STATUS", "SHEET_RETURN"};
    f.fromColumn = 1;
    QHash<QString, int> index; // "STATUS|FLAG" (flag "Y", "N" or empty for any other) -> look
    for (const char *status : {"APPRV", "CNCL", "WFTC", "DSPC", "DOFE", "DNRI", "CBPT"}) {
        if (!withCbpt && QLatin1String(status) == QLatin1String("CBPT"))
            continue;
        for (const char *flag : {"Y", "N", ""}) {
            const auto look = DutySheetSearch::rowLook(status, flag);
            if (!look)
                continue;
            GridLook g;
            g.back = colorFromBgr(look->back);
            g.fore = look->fore ? colorFromBgr(*look->fore) : buttonText();
            if (look->bold) {
                QFont bold;
                bold.setBold(true);
                g.font = bold;
            }
            index.insert(QString::fromLatin1(status) + '|' + flag, int(f.looks.size()));
            f.looks << g;
        }
    }
    f.choose = [index](const QVariantList &v) {
        QString flag = v.value(1).toString().trimmed();
        if (flag != "Y" && flag != "N")
            flag.clear();
        return index.value(v.value(0).toString().trimmed() + '|' + flag, -1);
    };
    return f;
}

FillLooks summaryLooks(bool withCbpt)
{
    QStringList statuses = {"APPRV", "CNCL", "DOFE", "WFTC", "DNRI", "DSPC"};
    QList<GridLook> looks = {
        {colorFromBgr(0xFFFFC0), {}, {}, {}},
        {colorFromBgr(0x80C0FF), {}, {}, {}},
        {colorFromBgr(0xC0FFC0), {}, {}, {}},
        {colorFromBgr(0xFFC0FF), {}, {}, {}},
        {colorFromBgr(0x008000), colorFromBgr(0xFFFFFF), {}, {}},
        {colorFromBgr(0xC0FFFF), buttonText(), {}, {}},
    };
    if (withCbpt) {
        statuses << "CBPT";
        looks << GridLook{colorFromBgr(0xFFFFFF), buttonText(), {}, {}};
    }
    FillLooks f;
    f.fields = {"DOC_STATUS"};
    f.fromColumn = 1;
    f.looks = looks;
    f.choose = [statuses](const QVariantList &v) {
        return int(statuses.indexOf(v.value(0).toString().trimmed()));
    };
    return f;
}

std::optional<Filter> filterOf(List list, const ListInputs &in)
{
    if (in.value("nothing").toBool())
        return std::nullopt;
    Filter f;
    f.list = list;
    f.from = in.from;
    f.to = in.to;
    f.status = in.value("status").toString();
    f.sheetReturn = in.values.value("return", QStringLiteral("%")).toString();
    f.mode = Mode(in.value("mode").toInt());
    f.text = in.value("text").toString();
    f.id = in.value("id").toLongLong();
    return f;
}

ListDeclaration declaration(List list)
{
    // Window name and caption, in the order of List.
    static const char *const names[][2] = {
        {"frm_LstDutySheet", "LIST OF DUTY-SHEET BETWEEN DATES"},
        {"frm_LstDutySheet_VO", "LIST OF DUTYSHEET BY CRITERIA VEHICLE OWNER ( VO )"},
        {"frm_LstDutySheet_Cust", "LIST OF DUTYSHEETS BY CRITERIA  CUSTOMER"},
        {"frm_LstDutySheet_Return", "LIST OF DUTYSHEET RETURNED BETWEEN DATES"},
    };
    ListDeclaration d;
    d.windowName = names[int(list)][0];
    d.caption = names[int(list)][1];
    // Every row through the cursor, planned for its first rows: it walks the sheets by the date index and
    // looks each one's masters up. Planned for all rows, the statement scans the sheets in the server's
    // parallel workers, hashes the masters and sorts; with the statistics fresh it hashed all of the
    // journal's advice notes for a month's 850 sheets (150-221 ms against the cursor's 50 ms) and took up
    // to 1.2 times the cursor's time over a year and ten years. Against the program before the statement,
    // whose rest of the cursor came row by row, the cursor's pages took 0.64-0.77 times its time over ten
    // years and 0.80-0.95 times a year, fresh or stale, a month's as long (bench/README.md).
    d.plan = RowCursor::Plan::FirstRows;
    detailColumns(list, d);
    d.query = [list](const ListInputs &in) -> std::optional<SqlStatement> {
        const auto f = filterOf(list, in);
        return f ? std::optional(detail(*f)) : std::nullopt;
    };
    d.filters = {[list](QWidget *window, QGridLayout *area) -> std::function<void(ListInputs &)> {
        auto *scope = new SheetListScope(static_cast<ListWindow *>(window), area, list);
        return [scope](ListInputs &in) { scope->read(in); };
    }};
    countGrids(list, d);
    const bool withCbpt = list != List::Returned;
    d.looks = detailLooks(withCbpt);
    d.summaryLooks = summaryLooks(withCbpt);
    return d;
}

} // namespace DutySheetLists

// The two count grids beside the filters need no more than their columns, so the list fits a 1366 pixel
// screen without scrolling sideways.
static void narrowCounts(ListWindow *w)
{
    for (GridView *g : {w->Grid5, w->Grid2})
        if (g)
            g->setMinimumWidth(
                g->horizontalHeader()->length() +
                (g->verticalHeader()->isHidden() ? 0 : g->verticalHeader()->sizeHint().width()) +
                g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth());
}

frm_LstDutySheet::frm_LstDutySheet(QWidget *parent)
    : ListWindow(DutySheetLists::declaration(DutySheetLists::List::Number), parent)
{
    narrowCounts(this);
}

frm_LstDutySheet_VO::frm_LstDutySheet_VO(QWidget *parent)
    : ListWindow(DutySheetLists::declaration(DutySheetLists::List::Owner), parent)
{
    narrowCounts(this);
}

frm_LstDutySheet_Cust::frm_LstDutySheet_Cust(QWidget *parent)
    : ListWindow(DutySheetLists::declaration(DutySheetLists::List::Customer), parent)
{
    narrowCounts(this);
}

frm_LstDutySheet_Return::frm_LstDutySheet_Return(QWidget *parent)
    : ListWindow(DutySheetLists::declaration(DutySheetLists::List::Returned), parent)
{
    narrowCounts(this);
    Label1->setText("&FROM RETURN DT");
    Label2->setText("&TO RETURN DT");
}
