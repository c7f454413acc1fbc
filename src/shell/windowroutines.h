#pragma once

#include <QColor>
#include <QList>
#include <optional>

class QAbstractButton;
class QAction;
class QLineEdit;
class QWidget;

/// Twips as the layouts give them, in pixels at 96 dots per inch.
constexpr int twips(int t)
{
    return t / 15;
}

/// A colour written &H00BBGGRR (red in the low byte).
QColor colorFromBgr(quint32 bgr);

/// Back colour of read-only boxes (ids and stamps): &HFFFFC0.
QColor readOnlyBackColor();
/// Gives a box the read-only look and makes it read-only.
void setReadOnlyLook(QLineEdit *box, bool readOnly = true);

/// Moves the window so that it sits centred over the container (the screen when none is given).
void Center_Form(QWidget *window, QWidget *container = nullptr);

/// Selects a box's whole text whenever it gets the focus.
void Select_Text(QWidget *box);

/// The form a widget belongs to: its top-level window, or the window inside a child frame of the main window.
QWidget *formOf(QWidget *w);
/// The field that Enter or Tab moves to from this one: the next enabled, visible, focusable widget of the
/// same window that is not a part of it; none when there is no other.
QWidget *nextField(QWidget *from);
/// Keeps control characters out of a box, typed, pasted or dropped, ahead of the box's own validator.
void guardTextInput(QLineEdit *box);
/// Guards every one-line box of the application as it is first shown (installed once at start).
void installTextInputGuard();

/// The shared keys of a window: Esc presses the first button (or closes the window when there is none),
/// F2, F3 ... press the following buttons in order. With enterMovesFocus, Enter in a one-line box moves on
/// to the next field as Tab does.
struct WindowKeyOptions
{
    bool enterMovesFocus = true;
};
void installWindowKeys(QWidget *window, const QList<QAction *> &toolbar, WindowKeyOptions options = {});
void installWindowKeys(QWidget *window, const QList<QAbstractButton *> &toolbar,
                       WindowKeyOptions options = {});
/// Enter on these widgets too (a check box, a grid) moves on to the next field, by the rule installWindowKeys
/// gives the window's one-line boxes.
void enterMovesOn(QWidget *window, const QList<QWidget *> &widgets);
