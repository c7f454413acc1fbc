#pragma once

#include <QDialog>
#include <QImage>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

/// The colour chooser of the booking statuses: a colour picked from a palette, stepped on spinners or typed as
/// red, green and blue, handed back as three texts for the back colour (caller code 1) or the fore colour (2).
class Colour_Picker : public QDialog
{
    Q_OBJECT
public:
    explicit Colour_Picker(QWidget *parent = nullptr);

    /// What OK or Apply handed over: the caller code (1 back colour, 2 fore colour) and the three channel texts.
    struct Choice
    {
        int caller = 0;
        QString red, green, blue;
    };
    /// Set once OK or Apply closed the dialog for caller code 1 or 2; empty after Cancel or another code.
    std::optional<Choice> choice() const { return m_choice; }

    quint8 Selected_R = 255;
    quint8 Selected_G = 255;
    quint8 Selected_B = 255;
    qint32 Selected_Col = 0;

    void Convert_To_RGB(qint32 colour);
    void Set_Picker_Colour(qint32 colour);
    void Set_Picker_RGB(quint8 red, quint8 green, quint8 blue);

    /// Picks from palette picture 0 or 1 at a pointer position, as a left-button press there does.
    void pickFromPalette(int palette, const QPointF &position);
    bool isSimplified() const { return m_simplified; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void boxStep(int channel);
    void spinnerStep(int channel);
    void showChannel(int channel);
    void showPreview(qint32 colour);
    void toggleView();
    void okStep();

    QGroupBox *Palette_Frame[2];
    QLabel *Col_Palette[2];
    QImage m_palette[2];
    QGroupBox *Frame2, *Sel_Col_Frame;
    QLineEdit *m_box[3];
    QScrollBar *m_spin[3];
    QFrame *m_swatch[3];
    QFrame *Show_Selected;
    QPushButton *Simplified_UI, *cmdCancel, *cmdApply, *cmdOK;
    QLabel *Tip;
    quint8 *m_value[3];
    bool m_simplified = false;
    std::optional<Choice> m_choice;
};
