#include "masters/Colour_Picker.h"

#include "core/loginstate.h"
#include "masters/colour_data.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/windowroutines.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QtMath>
#include <cmath>

namespace {

const char *const ChannelLetter[3] = {"R", "G", "B"};
const char *const ChannelName[3] = {"Red", "Green", "Blue"};

QColor fromValue(qint32 colour)
{
    return colorFromBgr(quint32(colour) & 0xFFFFFF);
}

// Palette 0: 16 x 7 swatches of 11 pixels: pure colours and greys on top, tints and shades of 16 hues below.
QImage swatchPalette()
{
    QImage img(191, 83, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    const QList<QColor> pure{Qt::black,    Qt::white,       Qt::red,      Qt::green,
                             Qt::blue,     Qt::yellow,      Qt::cyan,     Qt::magenta,
                             Qt::darkRed,  Qt::darkGreen,   Qt::darkBlue, Qt::darkYellow,
                             Qt::darkCyan, Qt::darkMagenta, Qt::gray,     Qt::darkGray};
    for (int c = 0; c < 16; ++c) {
        p.fillRect(c * 12, 0, 11, 11, pure.at(c));
        const int grey = 255 - c * 17;
        p.fillRect(c * 12, 12, 11, 11, QColor(grey, grey, grey));
        const int hue = c * 360 / 16;
        const int tints[5][2] = {{80, 255}, {160, 255}, {255, 255}, {255, 190}, {255, 120}};
        for (int r = 0; r < 5; ++r)
            p.fillRect(c * 12, (r + 2) * 12, 11, 11, QColor::fromHsv(hue, tints[r][0], tints[r][1]));
    }
    return img;
}

// Palette 1: a colour wheel on white, hue round the circle and saturation out from the centre.
QImage wheelPalette()
{
    QImage img(137, 137, QImage::Format_RGB32);
    img.fill(Qt::white);
    const double centre = 68.0, radius = 66.0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const double dx = x - centre, dy = centre - y;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > radius)
                continue;
            double angle = qRadiansToDegrees(std::atan2(dy, dx));
            if (angle < 0)
                angle += 360.0;
            img.setPixelColor(x, y, QColor::fromHsv(int(angle) % 360, int(255.0 * d / radius), 255));
        }
    }
    return img;
}

void paint(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

Colour_Picker::Colour_Picker(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName("Colour_Picker");
    setWindowTitle(" Colour Picker");
    setFixedSize(377, 235);
    m_value[0] = &Selected_R;
    m_value[1] = &Selected_G;
    m_value[2] = &Selected_B;

    m_palette[0] = swatchPalette();
    m_palette[1] = wheelPalette();
    const QRect frames[2] = {QRect(8, 2, 209, 110), QRect(221, 2, 151, 162)};
    for (int i = 0; i < 2; ++i) {
        Palette_Frame[i] = new QGroupBox(this);
        Palette_Frame[i]->setObjectName(QStringLiteral("Palette_Frame_%1").arg(i));
        Palette_Frame[i]->setGeometry(frames[i]);
        Col_Palette[i] = new QLabel(Palette_Frame[i]);
        Col_Palette[i]->setObjectName(QStringLiteral("Col_Palette_%1").arg(i));
        Col_Palette[i]->setPixmap(QPixmap::fromImage(m_palette[i]));
        Col_Palette[i]->setGeometry((frames[i].width() - m_palette[i].width()) / 2, i == 0 ? 18 : 16,
                                    m_palette[i].width(), m_palette[i].height());
        Col_Palette[i]->setToolTip("Click to pick from palette");
        Col_Palette[i]->setCursor(Qt::CrossCursor);
        Col_Palette[i]->installEventFilter(this);
    }

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    Frame2->setGeometry(8, 112, 209, 57);
    const char *const hints[3] = {"Red Value", "Green Value", "Blue Value"};
    const char *const samples[3] = {"Sample Red", "Sample Green", "Sample Blue"};
    for (int c = 0; c < 3; ++c) {
        const int left = 6 + c * 68;
        auto *letter = new QLabel(ChannelLetter[c], Frame2);
        letter->setGeometry(left, 12, 10, 20);
        m_box[c] = new QLineEdit("255", Frame2);
        m_box[c]->setObjectName(QStringLiteral("%1_Value").arg(ChannelLetter[c]));
        m_box[c]->setGeometry(left + 11, 12, 34, 20);
        m_box[c]->setMaxLength(3);
        m_box[c]->setToolTip(hints[c]);
        applyInputRule(m_box[c], InputRule::Digits);
        // Top end 255, bottom end 0: the value shown is the negated bar position.
        m_spin[c] = new QScrollBar(Qt::Vertical, Frame2);
        m_spin[c]->setObjectName(QStringLiteral("Adjust_%1").arg(ChannelLetter[c]));
        m_spin[c]->setGeometry(left + 46, 10, 15, 24);
        m_spin[c]->setRange(-255, 0);
        m_spin[c]->setSingleStep(1);
        m_spin[c]->setPageStep(5);
        m_spin[c]->setValue(-255);
        m_swatch[c] = new QFrame(Frame2);
        m_swatch[c]->setObjectName(QStringLiteral("%1_In_Colour").arg(ChannelLetter[c]));
        m_swatch[c]->setGeometry(left + 11, 37, 50, 12);
        m_swatch[c]->setFrameShape(QFrame::Box);
        m_swatch[c]->setToolTip(samples[c]);
        connect(m_box[c], &QLineEdit::textChanged, this, [this, c] { boxStep(c); });
        connect(m_spin[c], &QScrollBar::valueChanged, this, [this, c] { spinnerStep(c); });
    }

    Sel_Col_Frame = new QGroupBox("Selected Colour", this);
    Sel_Col_Frame->setObjectName("Sel_Col_Frame");
    Sel_Col_Frame->setGeometry(8, 168, 361, 33);
    Show_Selected = new QFrame(Sel_Col_Frame);
    Show_Selected->setObjectName("Show_Selected");
    Show_Selected->setFrameShape(QFrame::Box);
    Show_Selected->setToolTip("Sample Colour");
    Show_Selected->setGeometry(twips(5150) - twips(3825) - 4, 14, twips(3825), 15);
    paint(Show_Selected, palette().color(QPalette::Window));
    Simplified_UI = new QPushButton("<", Sel_Col_Frame);
    Simplified_UI->setObjectName("Simplified_UI");
    Simplified_UI->setToolTip("Click to Simplify Interface");
    Simplified_UI->setGeometry(twips(5150), 12, 14, 18);
    connect(Simplified_UI, &QPushButton::clicked, this, [this] { toggleView(); });

    Tip = new QLabel("*Tip: Hold down                        button on palettes...", this);
    Tip->setObjectName("Tip");
    Tip->setGeometry(8, 206, 146, 26);
    Tip->setWordWrap(true);
    QFont small = Tip->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    Tip->setFont(small);
    QPalette tipPalette = Tip->palette();
    tipPalette.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    Tip->setPalette(tipPalette);

    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setToolTip("Close");
    cmdApply = new QPushButton("&Apply", this);
    cmdApply->setObjectName("cmdApply");
    cmdApply->setToolTip("Apply New Colour");
    cmdOK = new QPushButton("&OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setToolTip("Close & Accept ");
    cmdCancel->setGeometry(157, 207, 67, 23);
    cmdApply->setGeometry(230, 207, 67, 23);
    cmdOK->setGeometry(303, 207, 67, 23);
    for (QPushButton *b : {cmdCancel, cmdApply, cmdOK})
        b->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, [this] { okStep(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { okStep(); });

    setTabOrder(cmdCancel, cmdOK);
    setTabOrder(cmdOK, cmdApply);
    setTabOrder(cmdApply, m_box[0]);
    for (int c = 0; c < 3; ++c) {
        setTabOrder(m_box[c], m_spin[c]);
        if (c < 2)
            setTabOrder(m_spin[c], m_box[c + 1]);
    }
    setTabOrder(m_spin[2], Simplified_UI);

    for (int c = 0; c < 3; ++c)
        showChannel(c);
    Selected_Col = ColourMath::rgb(Selected_R, Selected_G, Selected_B);
    cmdCancel->setFocus();
}

void Colour_Picker::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A new dialog opens on full channels with full-colour swatches (set when it was made), so boxes,
    // spinners and swatches agree from the start.
    Center_Form(this);
    cmdCancel->setFocus();
}

void Colour_Picker::showChannel(int channel)
{
    const int v = *m_value[channel];
    paint(m_swatch[channel], QColor(channel == 0 ? v : 0, channel == 1 ? v : 0, channel == 2 ? v : 0));
}

void Colour_Picker::showPreview(qint32 colour)
{
    paint(Show_Selected, fromValue(colour));
}

void Colour_Picker::spinnerStep(int channel)
{
    *m_value[channel] = quint8(-m_spin[channel]->value());
    Selected_Col = ColourMath::rgb(Selected_R, Selected_G, Selected_B);
    showPreview(Selected_Col);
    m_box[channel]->setText(QString::number(*m_value[channel]));
    showChannel(channel);
}

void Colour_Picker::boxStep(int channel)
{
    QLineEdit *box = m_box[channel];
    const int v = ColourMath::boxValue(box->text());
    if (v <= 255) {
        *m_value[channel] = quint8(v);
        m_spin[channel]->setValue(-v);
        Selected_Col = ColourMath::rgb(Selected_R, Selected_G, Selected_B);
        showPreview(Selected_Col);
        return;
    }
    Msg::info("Invalid value. Range must be within (0-255).",
              QStringLiteral("Can't Set %1").arg(ChannelName[channel]));
    box->setText(box->text().left(2));
    box->setCursorPosition(int(box->text().size()));
}

void Colour_Picker::Convert_To_RGB(qint32 colour)
{
    const ColourMath::Channels ch = ColourMath::convertToRgb(colour);
    const int values[3] = {ch.red, ch.green, ch.blue};
    for (int c = 0; c < 3; ++c) {
        *m_value[c] = quint8(values[c]);
        m_spin[c]->setValue(-values[c]);
    }
    for (int c = 0; c < 3; ++c) {
        showChannel(c);
        if (m_box[c]->text() != QString::number(values[c]))
            m_box[c]->setText(QString::number(values[c]));
    }
}

void Colour_Picker::Set_Picker_Colour(qint32 colour)
{
    showPreview(colour);
    Convert_To_RGB(colour);
    Selected_Col = colour;
}

void Colour_Picker::Set_Picker_RGB(quint8 red, quint8 green, quint8 blue)
{
    Selected_R = red;
    Selected_G = green;
    Selected_B = blue;
    for (int c = 0; c < 3; ++c) {
        m_spin[c]->setValue(-int(*m_value[c]));
        showChannel(c);
    }
    Selected_Col = ColourMath::rgb(red, green, blue);
    showPreview(Selected_Col);
}

void Colour_Picker::pickFromPalette(int palette, const QPointF &position)
{
    // The pixel read lies 10 pixels left of the pointer, as the pointer's picture points.
    const int x = int(std::nearbyint(position.x())) - 10;
    const int y = int(std::nearbyint(position.y()));
    const QImage &img = m_palette[palette];
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return;
    const QColor c = img.pixelColor(x, y);
    const qint32 colour = ColourMath::rgb(c.red(), c.green(), c.blue());
    showPreview(colour);
    Convert_To_RGB(colour);
    Selected_Col = colour;
}

bool Colour_Picker::eventFilter(QObject *o, QEvent *e)
{
    for (int i = 0; i < 2; ++i) {
        if (o != Col_Palette[i])
            continue;
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove) {
            auto *me = static_cast<QMouseEvent *>(e);
            // Only the left button alone picks; dragging with it held keeps picking.
            if (me->buttons() == Qt::LeftButton)
                pickFromPalette(i, me->position());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Colour_Picker::toggleView()
{
    m_simplified = !m_simplified;
    Palette_Frame[1]->setVisible(!m_simplified);
    Tip->setVisible(!m_simplified);
    const int width = m_simplified ? twips(3465) - 6 : 377;
    setFixedSize(width, 235);
    Sel_Col_Frame->resize(m_simplified ? 210 : 361, Sel_Col_Frame->height());
    const int previewWidth = m_simplified ? twips(1550) : twips(3825);
    const int buttonLeft = m_simplified ? twips(2865) : twips(5150);
    Show_Selected->setGeometry(buttonLeft - previewWidth - 4, 14, previewWidth, 15);
    Simplified_UI->move(buttonLeft, Simplified_UI->y());
    const int lefts[3] = {m_simplified ? 7 : 157, m_simplified ? 79 : 230, m_simplified ? 151 : 303};
    cmdCancel->move(lefts[0], cmdCancel->y());
    cmdApply->move(lefts[1], cmdApply->y());
    cmdOK->move(lefts[2], cmdOK->y());
    Simplified_UI->setText(m_simplified ? ">" : "<");
}

void Colour_Picker::okStep()
{
    const int caller = Login().SrcColour_Caller;
    // An emptied box hands over 0, never an empty text.
    if (caller == 1 || caller == 2)
        m_choice = Choice{caller, ColourMath::handedOver(m_box[0]->text()),
                          ColourMath::handedOver(m_box[1]->text()), ColourMath::handedOver(m_box[2]->text())};
    accept();
}
