#pragma once

#include <QStringList>
#include <functional>

class QDialog;

/// What became of a modal dialog a test answered as a user would.
struct DialogAnswer
{
    bool shown = false;
    /// Still open once its button was pressed: the dialog kept the user there (it is then cancelled).
    bool stillOpen = false;
    /// The texts of the boxes Qt itself showed meanwhile, each answered Yes.
    QStringList qtBoxes;
};

/// From the event loop of the next modal dialog of the class named (within 10 s): `act` types into it and
/// presses its button. The program's own messages go to the message hook; a box Qt shows is answered Yes.
void answerNextDialog(const char *className, std::function<void(QDialog *)> act, DialogAnswer *out);

/// The next save dialog (a QFileDialog) as a user answers it: goes to `folder`, types `name` key by key and
/// presses Save.
void answerSaveDialog(const QString &folder, const QString &name, DialogAnswer *out);
