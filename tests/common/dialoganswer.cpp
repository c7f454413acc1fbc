#include "common/dialoganswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void answerNextDialog(const char *className, std::function<void(QDialog *)> act, DialogAnswer *out)
{
    QTimer::singleShot(0, [className, act = std::move(act), out] {
        QPointer<QDialog> dialog;
        const QDeadlineTimer until(10000);
        while (!dialog && !until.hasExpired()) {
            auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (shown && shown->inherits(className) && shown->isVisible())
                dialog = shown;
            else
                QTest::qWait(20);
        }
        if (!dialog)
            return;
        out->shown = true;
        QTimer boxes;
        boxes.setInterval(20);
        QObject::connect(&boxes, &QTimer::timeout, [out] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            out->qtBoxes << box->text();
            if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->accept();
        });
        boxes.start();
        act(dialog);
        boxes.stop();
        out->stillOpen = dialog && dialog->isVisible();
        if (out->stillOpen)
            dialog->reject();
    });
}

void answerSaveDialog(const QString &folder, const QString &name, DialogAnswer *out)
{
    answerNextDialog(
        "QFileDialog",
        [folder, name](QDialog *d) {
            static_cast<QFileDialog *>(d)->setDirectory(folder);
            auto *edit = d->findChild<QLineEdit *>("fileNameEdit");
            edit->clear();
            QTest::keyClicks(edit, name);
            d->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Save)->click();
        },
        out);
}
