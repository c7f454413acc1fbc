#include "invoicefixture.h"

#include <QLabel>
#include <QLineEdit>

// Apart from the rest of the fixture, which the data side's tests build without widgets.
namespace InvoiceFixture {

QString text(QWidget *w, const char *name)
{
    if (auto *l = w->findChild<QLabel *>(name))
        return l->text();
    if (auto *e = w->findChild<QLineEdit *>(name))
        return e->text();
    qFatal("control %s not found", name);
}

} // namespace InvoiceFixture
