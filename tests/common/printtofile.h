#pragma once

#include "common/dialoganswer.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

/// The preview's Print, with Print to File chosen in Qt's own print dialog and the name typed; what Qt asks
/// after it (whether to replace an earlier file) is the answer's to take.
inline void printToFile(QPrintPreviewDialog *preview, const QString &path, DialogAnswer *answer)
{
    answerNextDialog(
        "QPrintDialog",
        [path](QDialog *dialog) {
            auto *printers = dialog->findChild<QComboBox *>("printers");
            printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
            dialog->findChild<QLineEdit *>("filename")->setText(path);
            dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly)
                ->button(QDialogButtonBox::Ok)
                ->click();
        },
        answer);
    for (QAction *a : preview->findChildren<QAction *>())
        if (a->text() == "Print") {
            a->trigger();
            return;
        }
    QFAIL("the preview has no Print");
}
