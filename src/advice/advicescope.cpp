#include "advice/advicescope.h"

#include "advice/advice_data.h"
#include "core/fields.h"
#include "core/loginstate.h"
#include "dutysheets/frm_LstDutySheet.h"
#include "funds/fundlistscope.h"
#include "registration/lists_data.h"
#include "reports/printreport.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString AdviceScopeName = QStringLiteral("AdviceScope");

bool isEnter(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

} // namespace

AdviceScope::AdviceScope(QWidget *window, QGridLayout *area, const Declaration &d)
    : QObject(window), m_window(window), m_d(d)
{
    setObjectName(AdviceScopeName);
    int row = 0;
    if (!d.statusCaption.isEmpty()) {
        auto *caption = new QLabel(d.statusCaption, window);
        caption->setObjectName("Label3");
        Cmb_Status = new QComboBox(window);
        Cmb_Status->setObjectName("Cmb_Status");
        Cmb_Status->setMinimumWidth(twips(1500));
        caption->setBuddy(Cmb_Status);
        area->addWidget(caption, row, 0);
        area->addWidget(Cmb_Status, row++, 1, 1, 2);
        // The statuses are read once, when the window opens; the first is chosen.
        try {
            RegisterWindow::BusyCursor busy;
            Cmb_Status->addItems(AdviceLists::statuses(Db::main(), d.statusDocCode));
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
        if (Cmb_Status->count() > 0)
            Cmb_Status->setCurrentIndex(0);
    }

    auto *group = new QButtonGroup(this);
    for (const Option &o : d.options) {
        auto *radio = new QRadioButton(o.caption, window);
        radio->setObjectName(o.name);
        group->addButton(radio);
        m_options << radio;
        QLineEdit *box = nullptr;
        area->addWidget(radio, row, 0, 1, o.box ? 1 : 3);
        if (o.box) {
            box = new QLineEdit(window);
            box->setObjectName(o.box);
            box->setFixedWidth(twips(1500));
            // MDS numbers carry letters and "-" ("M-55", "MR-7"): typed in capitals, blanks dropped on use.
            applyInputRule(box, o.kind == Kind::Mds ? InputRule::UpperCase : InputRule::Digits);
            Select_Text(box);
            box->installEventFilter(this);
            area->addWidget(box, row, 1);
            if (d.clickFocusesBox)
                connect(radio, &QRadioButton::clicked, box, [box] { box->setFocus(); });
        }
        m_boxes << box;
        if (o.kind == Kind::Owner || o.kind == Kind::Driver) {
            button = new QPushButton(":::", window);
            button->setObjectName(d.pickerButton);
            button->setFixedWidth(twips(495));
            area->addWidget(button, row, 2);
            lbl_Name = RegisterWindow::makeReadOnlyLabel(o.kind == Kind::Owner ? "lbl_VOName" : "lbl_DRVName",
                                                         window);
            lbl_Name->setMinimumWidth(twips(4000));
            area->addWidget(lbl_Name, ++row, 0, 1, 3);
            connect(button, &QPushButton::clicked, this, [this] { pick(); });
        }
        ++row;
    }
    area->setRowStretch(row, 1);
    if (!m_options.isEmpty())
        m_options.first()->setChecked(true);

    if (QLineEdit *party = box(partyKind())) {
        const bool owner = partyKind() == Kind::Owner;
        const QString picker =
            owner ? QStringLiteral("frm_Search_VehicleOwner") : QStringLiteral("frm_Search_Driver");
        Picker::registerCaller(picker, d.pickerCode, window, [this, party](const QString &id) {
            party->setText(id);
            lookUp();
        });
    }
}

ListFilter AdviceScope::filter(const Declaration &d, std::shared_ptr<AdviceScope *> kept)
{
    return ListFilters::scope<AdviceScope>(
        [d](QWidget *window, QGridLayout *area) { return new AdviceScope(window, area, d); },
        std::move(kept));
}

QLineEdit *AdviceScope::box(Kind kind) const
{
    for (int i = 0; i < m_d.options.size(); ++i)
        if (m_d.options.at(i).kind == kind)
            return m_boxes.at(i);
    return nullptr;
}

AdviceScope::Kind AdviceScope::partyKind() const
{
    for (const Option &o : m_d.options)
        if (o.kind == Kind::Owner || o.kind == Kind::Driver)
            return o.kind;
    return Kind::All;
}

bool AdviceScope::eventFilter(QObject *o, QEvent *e)
{
    const int index = m_boxes.indexOf(qobject_cast<QLineEdit *>(o));
    if (index < 0 || !o)
        return QObject::eventFilter(o, e);
    const Kind kind = m_d.options.at(index).kind;
    if (e->type() == QEvent::FocusIn && m_d.focusSelectsOption)
        m_options.at(index)->setChecked(true);
    if (e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const bool party = kind == Kind::Owner || kind == Kind::Driver;
        if (k->key() == Qt::Key_F1 && party) {
            pick();
            return true;
        }
        if (isEnter(k)) {
            if (party) {
                if (!lookUp() && m_d.enterShowsAfterLookup)
                    show();
            } else if (m_d.enterShows) {
                show();
            }
            // Enter never moves on to the next field here.
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

void AdviceScope::show()
{
    if (auto *list = qobject_cast<ListWindow *>(m_window))
        list->showRecords();
}

bool AdviceScope::lookUp()
{
    QLineEdit *party = box(partyKind());
    if (!party)
        return false;
    lbl_Name->clear();
    std::optional<QString> name;
    try {
        RegisterWindow::BusyCursor busy;
        if (partyKind() == Kind::Owner) {
            name = RegLists::ownerName(Db::main(), party->text());
        } else if (const auto id = FieldValues::readId(party->text())) {
            name = AdviceLists::driverName(Db::main(), *id);
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
        return false;
    }
    if (!name)
        return false;
    lbl_Name->setText(" " + *name);
    show();
    return true;
}

void AdviceScope::pick()
{
    if (m_d.pickSelectsOption)
        for (int i = 0; i < m_d.options.size(); ++i)
            if (m_d.options.at(i).kind == partyKind())
                m_options.at(i)->setChecked(true);
    if (partyKind() == Kind::Owner) {
        Login().SrcVO_Caller = m_d.pickerCode;
        ListWindows::openPicker(QStringLiteral("frm_Search_VehicleOwner"), m_window);
    } else {
        Login().SrcDrv_Caller = m_d.pickerCode;
        ListWindows::openPicker(QStringLiteral("frm_Search_Driver"), m_window);
    }
}

void AdviceScope::read(ListInputs &in) const
{
    if (Cmb_Status) {
        const QString status = Cmb_Status->currentText().trimmed();
        if (status.isEmpty())
            in.values.insert("nothing", true);
        in.values.insert("status", status);
    }
    for (int i = 0; i < m_options.size(); ++i) {
        if (!m_options.at(i)->isChecked() || !m_boxes.at(i))
            continue;
        const QString text = m_boxes.at(i)->text();
        const Kind kind = m_d.options.at(i).kind;
        if (kind == Kind::Mds) {
            in.values.insert("mds", FieldValues::mdsForm(text).toUpper());
            continue;
        }
        const std::optional<qint64> id = FieldValues::readId(text);
        if (!id) {
            in.values.insert("nothing", true);
            continue;
        }
        static const QHash<Kind, QString> keys{
            {Kind::Owner, "voId"}, {Kind::Driver, "drvId"}, {Kind::Sheet, "sheetNo"}, {Kind::DocNo, "docNo"}};
        in.values.insert(keys.value(kind), *id);
    }
}

namespace AdviceListsUi {

std::optional<AdviceLists::Filter> filterOf(const ListInputs &in)
{
    if (in.value("nothing").toBool())
        return std::nullopt;
    AdviceLists::Filter f;
    f.from = in.from;
    f.to = in.to;
    auto whole = [&](const char *key) -> std::optional<qint64> {
        if (!in.values.contains(key))
            return std::nullopt;
        return in.value(key).toLongLong();
    };
    if (in.values.contains("status"))
        f.status = in.value("status").toString();
    if (in.values.contains("mds"))
        f.mdsNo = in.value("mds").toString();
    f.voId = whole("voId");
    f.drvId = whole("drvId");
    f.sheetNo = whole("sheetNo");
    f.docNo = whole("docNo");
    return f;
}

ListQuery query(SqlStatement (*build)(const AdviceLists::Filter &))
{
    return [build](const ListInputs &in) -> std::optional<SqlStatement> {
        const auto f = filterOf(in);
        return f ? std::optional(build(*f)) : std::nullopt;
    };
}

namespace {

// A stamp as SQLite hands it back ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz"), turned
// round without parsing it as a date: a list of a hundred thousand rows makes two of these a row. Any other
// form goes the long way.
QString stampDate(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        auto digits = [&](int from, int count) {
            for (int i = from; i < from + count; ++i)
                if (!t.at(i).isDigit())
                    return false;
            return true;
        };
        const bool date = t.size() >= 10 && t.at(4) == u'-' && t.at(7) == u'-' && digits(0, 4) &&
                          digits(5, 2) && digits(8, 2);
        const bool millis = t.size() == 23 && t.at(19) == u'.' && digits(20, 3);
        const bool time = (t.size() == 19 || millis) && (t.at(10) == u' ' || t.at(10) == u'T') &&
                          t.at(13) == u':' && t.at(16) == u':' && digits(11, 2) && digits(14, 2) &&
                          digits(17, 2);
        if (date && (t.size() == 10 || time)) {
            QString out = t.mid(8, 2) + u'/' + t.mid(5, 2) + u'/' + t.left(4);
            if (time && QStringView(t).mid(11, 8) != u"00:00:00")
                out += u' ' + t.mid(11, 8);
            return out;
        }
    }
    return FieldValues::dateCaption(v);
}

} // namespace

ListCell stamp(int column, const QString &onField, const QString &byField, const QString &joiner)
{
    return ListCell::made(column, {onField, byField}, [joiner](const QVariantList &v) {
        return QVariant(stampDate(v.value(0)) + joiner + v.value(1).toString().trimmed());
    });
}

QList<GridColumn> leadColumns()
{
    using F = GridColumn::Format;
    // clang-format off
    return {{.caption = "",           .widthTwips = 120},
            {.caption = "SLNO",       .widthTwips = 700,  .format = F::Integer},
            {.caption = "ADVICE DT",  .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
            {.caption = "ADVICE NO",  .widthTwips = 1100, .format = F::Integer, .field = "DOC_NO"},
            {.caption = "INVOICE DT", .widthTwips = 1200, .format = F::Date,    .field = "IN_DOCDATE"},
            {.caption = "INVOICE NO", .widthTwips = 1100, .format = F::Integer, .field = "IN_DOCNO"},
            {.caption = "D-S NO",     .widthTwips = 1100, .format = F::Integer, .field = "DS_NO"},
            {.caption = "D-S DT",     .widthTwips = 1200, .format = F::Date,    .field = "DS_DATE"}};
    // clang-format on
}

QList<GridColumn> sheetLeadColumns()
{
    QList<GridColumn> lead = leadColumns();
    lead.remove(4, 2);
    return lead;
}

QList<GridColumn> partyColumns()
{
    using F = GridColumn::Format;
    // clang-format off
    return {{.caption = "V.O CODE",      .widthTwips = 1000, .format = F::Integer, .field = "VO_ID"},
            {.caption = "V.O NAME",      .widthTwips = 2500, .format = F::Text,    .field = "VO_NAME"},
            {.caption = "PARTY NAME",    .widthTwips = 3000, .format = F::Text,    .field = "PARTY_NAME"},
            {.caption = "CUSTOMER NAME", .widthTwips = 2500, .format = F::Text,    .field = "CUSTOMER_NAME"},
            {.caption = "VEHICLE BRAND", .widthTwips = 1800, .format = F::Text,    .field = "VEH_BRAND"},
            {.caption = "VEH REGD NO",   .widthTwips = 1500, .format = F::Text,    .field = "VEH_REGDNO"},
            {.caption = "DRIVER NAME",   .widthTwips = 2000, .format = F::Text,    .field = "DRV_NAME"}};
    // clang-format on
}

void adviceColumns(ListDeclaration &d, int first, int count)
{
    using F = GridColumn::Format;
    // clang-format off
    d.columns << GridColumn{.caption = "TOTAL AMOUNT /-", .widthTwips = 1500, .format = F::Amount, .field = "TOTAL_AMOUNT"}
              << GridColumn{.caption = "EXT CHRG /-",     .widthTwips = 1200, .format = F::Amount, .field = "EXT_AMOUNT"}
              << GridColumn{.caption = "TDS /-",          .widthTwips = 1000, .format = F::Amount, .field = "TDS_AMOUNT"}
              << GridColumn{.caption = "DEDUCTION /-",    .widthTwips = 1200, .format = F::Amount, .field = "DISC_AMOUNT"}
              << GridColumn{.caption = "GRAND TOTAL /-",  .widthTwips = 1500, .format = F::Amount, .field = "GRAND_TOTAL"}
              << GridColumn{.caption = "STATUS",          .widthTwips = 900,  .format = F::Text,   .field = "DOC_STATUS"}
              << GridColumn{.caption = "CREATE ON",       .widthTwips = 3000}
              << GridColumn{.caption = "CNCLD ON",        .widthTwips = 3000};
    // clang-format on
    d.cells << ListCell::serial(1) << stamp(first + 6, "CREATED_ON", "CREATED_BY", " - ")
            << stamp(first + 7, "CNCL_ON", "CNCL_BY", " - ");
    d.placeholder = QStringList(count, QString());
    for (int c = first; c < first + 5; ++c)
        d.placeholder[c] = "0.00";
    d.looks = FundLists::statusLooks(false);
}

QList<GridColumn> sheetColumns()
{
    using F = GridColumn::Format;
    // clang-format off
    return {{.caption = "MDS SLNO",      .widthTwips = 1200, .format = F::Text,    .field = "MDS_NO"},
            {.caption = "V.O CODE",      .widthTwips = 1000, .format = F::Integer, .field = "VO_ID"},
            {.caption = "V.O NAME",      .widthTwips = 2500, .format = F::Text,    .field = "VO_NAME"},
            {.caption = "PAN CARD NO",   .widthTwips = 1500, .format = F::Text,    .field = "VO_PANNO"},
            {.caption = "PARTY NAME",    .widthTwips = 3000, .format = F::Text,    .field = "PARTY_NAME"},
            {.caption = "CUSTOMER NAME", .widthTwips = 2500, .format = F::Text,    .field = "TRAVELLER"},
            {.caption = "VEHICLE BRAND", .widthTwips = 1800, .format = F::Text,    .field = "VEH_BRAND"},
            {.caption = "VEH REGD NO",   .widthTwips = 1500, .format = F::Text,    .field = "VEH_REGDNO"},
            {.caption = "DRIVER NAME",   .widthTwips = 2000, .format = F::Text,    .field = "DRV_NAME"}};
    // clang-format on
}

ListTotals statusTotals(Build build)
{
    using F = GridColumn::Format;
    ListTotals t;
    // clang-format off
    t.columns = {
        {.caption = "",                   .widthTwips = 120},
        {.caption = "STATUS",             .widthTwips = 1000, .format = F::Text,   .field = "DOC_STATUS"},
        {.caption = "TOTAL AMOUNT /-",    .widthTwips = 1700, .format = F::Amount},
        {.caption = "TOTAL EXT CHRG /-",  .widthTwips = 1700, .format = F::Amount},
        {.caption = "TOTAL TDS AMT /-",   .widthTwips = 1700, .format = F::Amount},
        {.caption = "TOTAL DED AMT /-",   .widthTwips = 1700, .format = F::Amount},
        {.caption = "GRAND TOTAL INR /-", .widthTwips = 1800, .format = F::Amount}};
    // clang-format on
    t.query = query(build);
    t.placeholder = {"", "", "0.00", "0.00", "0.00", "0.00", "0.00"};
    int c = 2;
    for (const char *field : {"TOTAL_AMOUNT", "EXT_AMOUNT", "TDS_AMOUNT", "DISC_AMOUNT", "GRAND_TOTAL"})
        t.cells << FundLists::paiseAmount(c++, field);
    return t;
}

ListTotals lineTotals(const QList<GridColumn> &lead, ListQuery query)
{
    ListTotals t;
    t.columns = lead;
    t.query = std::move(query);
    t.placeholder = QStringList(lead.size(), QString());
    const QList<QPair<const char *, const char *>> sums{
        {"TOUR AMT /-", "TOTL_TOURAMT"}, {"KM AMT /-", "TOTL_KMAMT"},       {"O.T AMT /-", "TOTL_OTAMT"},
        {"N.H AMT /-", "TOTL_NHAMT"},    {"PICKUP AMT /-", "TOTL_PICKAMT"}, {"DROP AMT /-", "TOTL_DROPAMT"},
        {"FEE AMT /-", "TOTL_PFAMT"},    {"TOTAL AMOUNT /-", "DS_TOTAL"}};
    for (const auto &[caption, field] : sums) {
        t.cells << FundLists::paiseAmount(int(t.columns.size()), field);
        t.columns << GridColumn{.caption = caption,
                                .widthTwips = 1400,
                                .align = Qt::AlignLeft,
                                .format = GridColumn::Format::Amount};
        t.placeholder << "0.00";
    }
    return t;
}

std::function<void(QWidget *, const GridModel &, int)>
handOverPick(const QString &picker, qint16 LoginState::*code, int keyColumn, int valueColumn)
{
    return [=](QWidget *window, const GridModel &rows, int row) {
        if (rows.whole(row, keyColumn) <= 0)
            return;
        if (ListWindows::handOver(picker, Login().*code, QString::number(rows.whole(row, valueColumn))))
            RegisterWindow::closeWindow(window);
    };
}

void printVoucher(QWidget *window, qint64 adviceNo)
{
    window->repaint();
    Print_Report("REPT_ANCP04", Advice::ENV_ANCP04(Db::main()), {{"Param1", adviceNo}}, {}, window);
}

void reprint(QWidget *window, const Reprint &r, qint64 adviceNo)
{
    // The snapshot is a write to the journal: only a login that may make advice notes brings it up to date.
    // Any other prints the figures as they were last stored.
    if (WindowRegistry::allowed(r.entryWindow)) {
        try {
            RegisterWindow::BusyCursor busy;
            r.snapshot(Db::main(), adviceNo);
        } catch (const DbError &e) {
            Msg::info(Advice::PrintPrefix + e.text());
            return;
        }
    }
    window->repaint();
    Print_Report(r.layout, r.command(Db::main()), {{"Param1", adviceNo}}, {}, window);
}

QList<CancelField> adviceCancelFields()
{
    const QString zero = QStringLiteral(" 0.00");
    return {{.caption = "TOTAL AMT /-", .objectName = "lbl_TotlAmt", .empty = zero},
            {.caption = "EXTCHRG AMT /-", .objectName = "lbl_ExtAmt", .empty = zero},
            {.caption = "DEDUCTION / -", .objectName = "lbl_DedAmt", .empty = zero},
            {.caption = "TDS AMOUNT / -", .objectName = "lbl_TDSAmt", .empty = zero},
            {.caption = "GRAND TOTAL / -", .objectName = "lbl_GrandTotal", .empty = zero},
            {.caption = "ADV STATUS", .objectName = "lbl_Status"},
            {.caption = "CREATED ON-BY", .objectName = "lbl_CreateBy"},
            {.caption = "CNCLED ON-BY", .objectName = "lbl_CncldBy"}};
}

void adviceCancel(CancelDeclaration &d, const QString &docCode,
                  std::function<std::optional<AdviceLists::CancelView>(const QSqlDatabase &, qint64)> find,
                  const QString &amountCaption, const QString &amountLabel)
{
    d.docCode = docCode;
    d.numberCaption = "ADVICE &NO";
    d.reasonCaption = "REASON CNCL";
    d.notFoundText = "PLEASE ENTER DOCUMENT NO PROPERLY .....";
    d.load = [find](qint64 no) -> std::optional<CancelShown> {
        const auto a = find(Db::main(), no);
        if (!a)
            return std::nullopt;
        return CancelShown{a->labels, a->status, a->reason};
    };
    d.confirmation = [amountCaption, amountLabel](const CancelWindow &w) {
        return QStringList{" YOU ARE ABOUT TO CANCEL DOCUMENT ...", " DOCUMENT NO : " + w.typedNumber(),
                           " DOCUMENT DT : " + w.shown("lbl_DocDate"),
                           " " + amountCaption + " : " + w.shown(amountLabel),
                           " CANCELLATION IS IR-REVERSIBLE WANT TO PROCEED (Y/N) ?"}
            .join(QStringLiteral("\r\n"));
    };
    d.success = [](const CancelWindow &) { return QStringLiteral("CANCELLATION SUCCESSFULLY DONE ...."); };
    d.cancel = [docCode](qint64 no, const QString &reason) {
        AdviceLists::cancelAdvice(Db::main(), docCode, no, Login().Login_FullName, reason);
    };
}

ListDeclaration ownerWiseList(const OwnerWiseList &l)
{
    using F = GridColumn::Format;
    using Kind = AdviceScope::Kind;
    ListDeclaration d;
    d.windowName = l.windowName;
    d.caption = l.caption;
    d.columns = l.lead + sheetColumns();
    d.plan = l.plan;
    const int first = int(d.columns.size());
    adviceColumns(d, first, first + 9);
    d.columns << GridColumn{.caption = "REASON FOR CANCEL",
                            .widthTwips = 3000,
                            .align = Qt::AlignLeft,
                            .format = F::Text,
                            .field = "REASON_CNCL"};
    d.query = query(l.list);

    AdviceScope::Declaration s;
    s.statusCaption = " STATUS";
    s.options = {{"Option1", "FOR &ALL VEHICLE OWNERS"},
                 {"Option2", "FOR VEH OWNER &CODE", Kind::Owner, "txt_VOCode"},
                 {"Option3", "FOR DUT&YSHEET NO", Kind::Sheet, "txt_DSNO"},
                 {"Option4", "FOR MDS SERIA&L NO", Kind::Mds, "txt_MDSNO"}};
    s.pickerButton = "Cmd_SrcCust";
    s.pickerCode = l.pickerCode;
    s.pickSelectsOption = true;
    d.filters = {AdviceScope::filter(s, l.scope)};

    d.totals = statusTotals(l.totals);
    // clang-format off
    d.totals3 = ListTotals{.columns = {{.caption = "",               .widthTwips = 120},
                                       {.caption = "STATUS",         .widthTwips = 1000, .format = F::Text,    .field = "DOC_STATUS"},
                                       {.caption = "V.O CODE",       .widthTwips = 1000, .format = F::Integer, .field = "TO_CUSTID"},
                                       {.caption = "VEH OWNER NAME", .widthTwips = 3000, .format = F::Text,    .field = "VO_NAME"},
                                       {.caption = "GRAND TOTAL /-", .widthTwips = 1800, .format = F::Amount}},
                           .query = query(l.owners),
                           .placeholder = {"", "", "", "", "0.00"},
                           .cells = {FundLists::paiseAmount(4, "GRAND_TOTAL")}};
    d.totals4 = lineTotals({{.caption = "", .widthTwips = 120}}, query(l.lines));
    // clang-format on
    if (const auto print = l.print)
        d.onPick = [print](QWidget *window, const GridModel &rows, int row) {
            const qint64 no = rows.whole(row, 3);
            if (no > 0)
                print(window, no);
        };
    return d;
}

ListDeclaration liveSearch(const LiveSearch &l)
{
    using Kind = AdviceScope::Kind;
    ListDeclaration d;
    d.windowName = l.windowName;
    d.caption = l.caption;
    d.columns = l.lead + partyColumns();
    // Planned for its first rows the cursor reads a year's rest slower than the statement alone (a year's
    // ANCP04 advice notes in 177 ms against 117 ms, bench/README.md): the rest comes from the statement
    // itself.
    d.plan = RowCursor::Plan::FirstPageThenAll;
    const int first = int(d.columns.size());
    adviceColumns(d, first, first + 8);
    d.query = query(l.search);
    AdviceScope::Declaration s;
    s.options = {{"Option1", "&ALL ADVICE NOTE "},
                 {"Option2", "ADVICE NOTE &NO", Kind::DocNo, "txt_DocNO"},
                 {"Option3", "FOR OWNER &CODE", Kind::Owner, "txt_VOCode"}};
    s.pickerButton = "Cmd_SrcVO";
    s.pickerCode = l.pickerCode;
    s.clickFocusesBox = false;
    s.enterShows = true;
    d.filters = {AdviceScope::filter(s, l.scope)};
    d.looks = FundLists::statusLooks(false);
    d.onPick = handOverPick(l.windowName, l.caller, 3, l.handedColumn);
    return d;
}

ListDeclaration waitingSheetsList(const WaitingSheets &l)
{
    using F = GridColumn::Format;
    using Kind = AdviceScope::Kind;
    ListDeclaration d;
    d.windowName = l.windowName;
    d.caption = l.caption;
    // Planned for its first rows the cursor reads ten years of waiting sheets in 1.3-1.6 s, the statement
    // alone in 0.45 s (psql, the rest of the cursor in one fetch): the rest comes from the statement itself.
    d.plan = RowCursor::Plan::FirstPageThenAll;
    // clang-format off
    d.columns = {
        {.caption = "",                .widthTwips = 120},
        {.caption = "SLNO",            .widthTwips = 700,  .format = F::Integer},
        {.caption = "DOC DATE",        .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
        {.caption = "DOCUMNT NO",      .widthTwips = 1200, .format = F::Integer, .field = "DOC_NO"},
        {.caption = "MDS SLNO",        .widthTwips = 1200, .format = F::Text,    .field = "MDS_NO"},
        {.caption = "VEHICLE BRAND",   .widthTwips = 1800, .format = F::Text,    .field = "VEH_BRAND"},
        {.caption = "VEH REGD NO",     .widthTwips = 1500, .format = F::Text,    .field = "VEH_REGDNO"},
        {.caption = "CUSTOMER NAME",   .widthTwips = 2500, .format = F::Text,    .field = "CUSTOMER_NAME"},
        {.caption = "CUST DESIG",      .widthTwips = 1800, .format = F::Text,    .field = "CUST_DESIG"},
        {.caption = "MOBILE NO",       .widthTwips = 1300, .format = F::Text,    .field = "CUST_PHONENO"},
        {.caption = "BILL PARTY NAME", .widthTwips = 3000, .format = F::Text,    .field = "BILL_PARTYNAME"},
        {.caption = "MOBILE NO",       .widthTwips = 1300, .format = F::Text,    .field = "CUST_PHONE1"},
        {.caption = "OWNER NAME",      .widthTwips = 2500, .format = F::Text,    .field = "VO_NAME"},
        {.caption = "DRIVER NAME",     .widthTwips = 2000, .format = F::Text,    .field = "DRV_NAME"},
        {.caption = "MOBILE NO",       .widthTwips = 1300, .format = F::Text,    .field = "DRV_MOBILENO"},
        {.caption = "INVOICE NO",      .widthTwips = 1100, .format = F::Integer, .field = "IN_DOCNO"},
        {.caption = "INVOICE DT",      .widthTwips = 1200, .format = F::Date,    .field = "IN_DOCDATE"},
        {.caption = "RETURN(Y/N)",     .widthTwips = 1100, .format = F::Text,    .field = "SHEET_RETURN"},
        {.caption = "RETURN DT",       .widthTwips = 1200, .format = F::Date,    .field = "RETURN_DATE"},
        {.caption = "PAID",            .widthTwips = 600,  .format = F::Text,    .field = "PAID"},
        {.caption = "FR DOCCODE",      .widthTwips = 1100, .format = F::Text,    .field = "FR_DOCCODE"},
        {.caption = "FR DOCNO",        .widthTwips = 1000, .format = F::Integer, .field = "FR_DOCNO"},
        {.caption = "FR DOCDT",        .widthTwips = 1200, .format = F::Date,    .field = "FR_DOCDT"},
        {.caption = "FR AMOUNT/-",     .widthTwips = 1300, .format = F::Amount,  .field = "FR_AMOUNT"},
        {.caption = "STATUS",          .widthTwips = 900,  .format = F::Text,    .field = "DOC_STATUS"},
        {.caption = "CREATED ON ",     .widthTwips = 3000},
        {.caption = "UPDATED ON ",     .widthTwips = 3000},
        {.caption = "CNCLD ON ",       .widthTwips = 3000}};
    // clang-format on
    d.cells = {ListCell::serial(1), stamp(25, "CREATED_ON", "CREATED_BY", " - "),
               stamp(26, "UPDATE_ON", "UPDATE_BY", " - "), stamp(27, "CNCL_ON", "CNCL_BY", " - ")};
    d.placeholder = QStringList(28, QString());
    d.query = query(l.sheets);
    AdviceScope::Declaration s;
    s.options = {{"Option1", "SHOW &ALL DUTYSHEET"},
                 {"Option2", "SHOW FOR MDS &NO", Kind::Mds, "txt_MDSNO"},
                 {"Option3", "SHOW FOR &VO CODE", Kind::Owner, "txt_VOCode"}};
    s.pickerButton = "Cmd_SrcVO";
    s.pickerCode = l.pickerCode;
    d.filters = {AdviceScope::filter(s, l.scope)};
    // The duty-sheet lists' colours: DNRI and CBPT by the returned flag, DSPC bold on light yellow.
    d.looks = DutySheetLists::detailLooks(true);
    d.onPick = handOverPick(l.windowName, l.caller, 3, 3);
    return d;
}

} // namespace AdviceListsUi
