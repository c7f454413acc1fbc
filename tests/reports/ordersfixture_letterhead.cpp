#include "ordersfixture.h"

#include <QDir>
#include <QImage>
#include <QPainter>

// Apart from the rest of the fixture, which the data side's tests build without Qt's painting.
namespace OrdersFixture {

Letterhead letterhead(const QString &dir)
{
    QImage logo(100, 115, QImage::Format_RGB32);
    logo.fill(QColor(0x20, 0x50, 0x90));
    {
        QPainter p(&logo);
        p.setPen(Qt::white);
        p.drawEllipse(10, 10, 80, 95);
    }
    const QString path = QDir(dir).filePath("logo.png");
    logo.save(path);
    Letterhead l;
    l.firmName = "DELVOR ORBILEX TRAVELS";
    l.address = "12, Harbour Road, Kochi 682001";
    l.web = "www.example.in";
    l.email = "office@example.in";
    l.contacts = "Phone 0484 2345678  Mobile 98470 12345";
    l.gstin = "32ABCDE1234F1Z5";
    l.pan = "ABCDE1234F";
    l.registrations = "Tourism Reg. No. KTD/123/2020";
    l.city = "Kochi";
    l.logo = path;
    return l;
}

} // namespace OrdersFixture
