#include "bookings/frm_BookingRegister.h"

#include "bookings/bookings_data.h"
#include "bookings/frm_BookingRegister_Add.h"
#include "funds/customerfield.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int BookNoColumn = 2;

// Opens the entry window of one booking (0: a new one); the list is shown again once it has saved.
void openEntry(QWidget *window, qint64 bookNo)
{
    frm_BookingRegister_Add entry(window);
    if (bookNo > 0)
        entry.showBooking(bookNo);
    if (auto *list = qobject_cast<ListWindow *>(window))
        QObject::connect(&entry, &frm_BookingRegister_Add::saved, list, [list] { list->showRecords(); });
    entry.exec();
}

// All customers or the one whose code is typed or picked, and the button of a new booking.
ListFilter customerFilter()
{
    return [](QWidget *window, QGridLayout *area) -> std::function<void(ListInputs &)> {
        auto *group = new QButtonGroup(window);
        auto *all = new QRadioButton("&ALL CUSTOMERS", window);
        all->setObjectName("Option1");
        auto *one = new QRadioButton("&BY CUSTOMER CODE", window);
        one->setObjectName("Option2");
        group->addButton(all);
        group->addButton(one);
        all->setChecked(true);
        // Show_CompanyName: the name of the code typed or picked; the list is then asked for by customer.
        auto *field = new CustomerField;
        *field =
            CustomerField::make(window, window, frm_BookingRegister::PickerCode, "Cmd_Src", [field, one] {
                field->lookUp();
                one->setChecked(true);
                field->txt_CustCode->setFocus();
            });
        QObject::connect(window, &QObject::destroyed, [field] { delete field; });
        auto *add = new QPushButton("&New Booking", window);
        add->setObjectName("Cmd_Add");
        add->setAutoDefault(false);
        QObject::connect(add, &QPushButton::clicked, window, [window] { openEntry(window, 0); });

        int row = area->rowCount();
        area->addWidget(all, row++, 0, 1, 3);
        area->addWidget(one, row++, 0, 1, 3);
        area->addWidget(field->txt_CustCode, row, 0, 1, 2);
        area->addWidget(field->button, row++, 2);
        area->addWidget(field->lbl_CustName, row++, 0, 1, 3);
        area->addWidget(add, row++, 0, 1, 3);
        return [field, one](ListInputs &in) {
            if (!one->isChecked())
                return;
            const auto id = field->id();
            in.values.insert("custId", id ? QVariant(*id) : QVariant(qint64(-1)));
        };
    };
}

// Each status's own colours; a booking of a status no longer stored keeps the grid's look.
FillLooks registerStatusLooks()
{
    FillLooks f;
    f.fields = {"STATUS_CODE"};
    f.fromColumn = 1;
    QList<qint64> codes;
    try {
        QSqlQuery q = Db::exec(Db::main(), BookingStatuses::listStatement().sql);
        while (q.next() && codes.size() < 120) {
            codes << q.value(0).toLongLong();
            GridLook look;
            look.back = QColor(q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt());
            look.fore = QColor(q.value(7).toInt(), q.value(8).toInt(), q.value(9).toInt());
            f.looks << look;
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    f.choose = [codes](const QVariantList &v) {
        return static_cast<int>(codes.indexOf(v.value(0).toLongLong()));
    };
    return f;
}

} // namespace

frm_BookingRegister::frm_BookingRegister(QWidget *parent) : ListWindow(declaration(), parent) {}

ListDeclaration frm_BookingRegister::declaration()
{
    using F = GridColumn::Format;
    ListDeclaration d;
    d.windowName = "frm_BookingRegister";
    d.caption = "BOOKING REGISTER";
    // clang-format off
    d.columns = {{.caption = "",                .widthTwips = 120},
                 {.caption = "SLNO",            .widthTwips = 700,  .format = F::Integer},
                 {.caption = "BOOKING NO",      .widthTwips = 1100, .format = F::Integer, .field = "BOOK_NO"},
                 {.caption = "BOOKING DATE",    .widthTwips = 1200, .format = F::Date,    .field = "BOOK_DATE"},
                 {.caption = "CUST CODE",       .widthTwips = 1000, .format = F::Integer, .field = "CUST_ID"},
                 {.caption = "CUSTOMER NAME",   .widthTwips = 3000, .format = F::Text,    .field = "CUSTOMER_NAME"},
                 {.caption = "MOBILE NO",       .widthTwips = 1400, .format = F::Text,    .field = "CUST_PHONE1"},
                 {.caption = "TRAVEL DATE",     .widthTwips = 1200, .format = F::Date,    .field = "TRAVEL_DATE"},
                 {.caption = "VEHICLE BRAND",   .widthTwips = 1800, .format = F::Text,    .field = "VEH_BRAND"},
                 {.caption = "PICKUP PLACE",    .widthTwips = 2000, .format = F::Text,    .field = "PICKUP_PLACE"},
                 {.caption = "BOOKING DETAILS", .widthTwips = 3500, .format = F::Text,    .field = "BOOK_DETAILS"},
                 {.caption = "STATUS",          .widthTwips = 1600, .format = F::Text,    .field = "STATUS_NAME"},
                 {.caption = "RESPONSE",        .widthTwips = 3000, .format = F::Text,    .field = "RESPONSE"},
                 {.caption = "UPDATED BY",      .widthTwips = 1500, .format = F::Text,    .field = "UPDATE_BY"}};
    // clang-format on
    d.cells = {ListCell::serial(1)};
    d.query = [](const ListInputs &in) -> std::optional<SqlStatement> {
        const QVariant cust = in.value("custId");
        if (cust.isValid() && cust.toLongLong() < 0)
            return std::nullopt;
        return BookingRegister::listStatement(
            in.from, in.to, cust.isValid() ? std::optional(cust.toLongLong()) : std::nullopt);
    };
    d.filters = {customerFilter()};
    d.looks = registerStatusLooks();
    d.countLine = [](const ListInputs &, const QString &figure) { return "NO OF BOOKINGS : " + figure; };
    d.onPick = [](QWidget *window, const GridModel &rows, int row) {
        const qint64 no = rows.whole(row, BookNoColumn);
        if (no > 0)
            openEntry(window, no);
    };
    return d;
}
