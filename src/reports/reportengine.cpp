#include "reports/reportengine.h"

#include "core/clock.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <optional>

namespace Reports {

// Stands for the page count until the last page is known.
static const QChar PageCountMark(0xE000);

void installFontSubstitutions()
{
    static const bool done = [] {
        QFont::insertSubstitution("Arial", "Liberation Sans");
        QFont::insertSubstitution("Verdana", "DejaVu Sans");
        QFont::insertSubstitution("Bookman Old Style", "URW Bookman");
        QFont::insertSubstitution("Bodoni MT Black", "C059");
        return true;
    }();
    Q_UNUSED(done);
}

QFont reportFont(const FontSpec &spec)
{
    installFontSubstitutions();
    QFont f(spec.family);
    f.setPixelSize(qMax(1, qRound(spec.size * 20)));
    int weight = spec.weight;
    // The black face is heavy by itself; its stand-in is not.
    if (spec.family.compare("Bodoni MT Black", Qt::CaseInsensitive) == 0)
        weight = qMax(weight, 800);
    f.setWeight(QFont::Weight(weight));
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QStringList ReportDocument::texts(int page) const
{
    QStringList out;
    for (int p = 0; p < pages.size(); ++p) {
        if (page >= 0 && p != page)
            continue;
        for (const ReportItem &item : pages.at(p).items)
            if (item.kind == ReportItem::Kind::Text)
                out << item.text;
    }
    return out;
}

QList<QPair<int, ReportItem>> ReportDocument::find(const QString &text) const
{
    QList<QPair<int, ReportItem>> out;
    for (int p = 0; p < pages.size(); ++p)
        for (const ReportItem &item : pages.at(p).items)
            if (item.kind == ReportItem::Kind::Text && item.text == text)
                out.append({p + 1, item});
    return out;
}

namespace {

/// A text broken into the lines its box shows.
struct Wrapped
{
    QList<PrintedLine> lines; // relative to the box's top-left corner
    QList<qreal> bottoms;
    qreal height = 0;
};

// Text wraps at the box's width only in a box tall enough for two lines (or one that grows); a one-line box
// keeps its text on one line, running past the box on the side away from its alignment.
Wrapped wrapText(const QString &text, const QFont &font, qreal width, Align align, bool wrap)
{
    Wrapped w;
    if (text.isEmpty())
        return w;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    t.replace('\n', QChar::LineSeparator);
    t.replace('\r', QChar::LineSeparator);
    QTextLayout layout(t, font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        QString s = t.mid(line.textStart(), line.textLength());
        while (!s.isEmpty() && (s.back() == QChar::LineSeparator || s.back().isSpace()))
            s.chop(1);
        const qreal natural = line.naturalTextWidth();
        const qreal x = align == Align::Left    ? 0
                        : align == Align::Right ? width - natural
                                                : (width - natural) / 2;
        y += line.height();
        w.lines << PrintedLine{QPointF(x, line.y() + line.ascent()), s};
        w.bottoms << y;
    }
    layout.endLayout();
    w.height = y;
    return w;
}

// The width of a text's longest line, unbroken.
qreal naturalWidth(const QString &text, const QFont &font)
{
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\n|\\r"));
    const QFontMetricsF m(font);
    qreal widest = 0;
    for (const QString &line : text.split(breaks))
        widest = qMax(widest, m.horizontalAdvance(line));
    return widest;
}

// Where an aligned text stands on its line: its left, its right or its middle.
qreal anchorOf(qreal left, qreal right, Align align)
{
    return align == Align::Left ? left : align == Align::Right ? right : (left + right) / 2;
}

// The stretch of its line a text may take around its anchor without coming nearer a neighbour than a
// twentieth of an inch; a centred text stays centred on its box.
QPair<qreal, qreal> freeStretch(qreal left, qreal right, Align align,
                                const QList<QPair<qreal, qreal>> &neighbours)
{
    const qreal gap = 72;
    const qreal anchor = anchorOf(left, right, align);
    qreal from = left, to = right;
    for (const auto &[l, r] : neighbours) {
        if (r <= anchor)
            from = qMax(from, r + gap);
        else
            to = qMin(to, l - gap);
    }
    if (align == Align::Center) {
        const qreal half = qMin(anchor - from, to - anchor);
        from = anchor - half;
        to = anchor + half;
    }
    return {from, to};
}

// A text wider than `width` is set smaller, down to the floor, and wraps below it; its first line keeps the
// baseline it has at full size, so that a smaller name stands where the full one would. Nothing when the text
// fits as it is.
std::optional<Wrapped> fitText(const QString &text, QFont *font, double floorPoints, qreal width, Align align)
{
    const QFont full = *font;
    const qreal natural = naturalWidth(text, full);
    if (natural <= width + 0.5 || width <= 0)
        return std::nullopt;
    const int floorSize = qMax(1, qRound(floorPoints * 20));
    int size = qBound(floorSize, int(full.pixelSize() * width / natural), full.pixelSize());
    font->setPixelSize(size);
    while (size > floorSize && naturalWidth(text, *font) > width + 0.5)
        font->setPixelSize(--size);
    Wrapped w = wrapText(text, *font, width, align, naturalWidth(text, *font) > width + 0.5);
    const qreal drop = QFontMetricsF(full).ascent() - QFontMetricsF(*font).ascent();
    for (PrintedLine &line : w.lines)
        line.baseline.ry() += drop;
    for (qreal &bottom : w.bottoms)
        bottom += drop;
    w.height += drop;
    return w;
}

bool wraps(const QFont &font, qreal boxHeight, bool grows)
{
    return grows || boxHeight >= 2 * QFontMetricsF(font).height() - 1;
}

// The lines that fit the box (always the first), moved to the box's place.
QList<PrintedLine> placeLines(const Wrapped &w, const QRectF &box, bool clip)
{
    QList<PrintedLine> out;
    for (int i = 0; i < w.lines.size(); ++i) {
        if (clip && i > 0 && w.bottoms.at(i) > box.height() + 0.5)
            break;
        if (w.lines.at(i).text.isEmpty())
            continue;
        out << PrintedLine{w.lines.at(i).baseline + box.topLeft(), w.lines.at(i).text};
    }
    return out;
}

// Text in a border keeps this far off its sides, so that no letter touches the frame.
qreal borderInset(const ReportElement &e)
{
    return e.border ? 30 : 0;
}

/// A band's items for one row, at their final places, and the height the band took.
struct BuiltBand
{
    QList<ReportItem> items;
    qreal height = 0;
};

using RowPath = QList<const ReportRow *>;

/// Lays one report out: bands one after the other, a new page when the next band does not fit.
class Engine
{
public:
    Engine(const ReportLayout &layout, const ReportData &data, const PrintContext &context)
        : L(layout), D(data), C(context)
    {
        for (auto it = C.params.begin(); it != C.params.end(); ++it)
            m_params.insert(it.key().toUpper().remove(QRegularExpression("^:")), it.value());
    }

    void check() const;
    ReportDocument run();

private:
    const ReportLayout &L;
    const ReportData &D;
    const PrintContext &C;
    QHash<QString, QVariant> m_params;
    QHash<QString, QImage> m_images;
    QHash<const ReportElement *, QFont> m_fonts;

    ReportDocument m_doc;
    bool m_pageOpen = false;
    bool m_pageHasBody = false;
    qreal m_y = 0;
    qreal m_bodyBottom = 0;
    int m_lastLevel = -1;
    RowPath m_lastPath;

    QString documentName() const;
    void emitRow(const ReportRow &row, int level, RowPath &path);
    void place(const ReportBand &band, int level, const RowPath &path);
    void startPage(int level, const RowPath &path);
    void finishPage();
    void fillPageCount();
    BuiltBand build(const ReportBand &band, int level, const RowPath &path, int page);
    QString pieceText(const TextPiece &p, int level, const RowPath &path, int page) const;
    Money sum(const QString &column, int level, const RowPath &path) const;
    QFont font(const ReportElement &e);
    QImage image(const QString &source);
    void checkBand(const QString &label, const ReportBand &band, int level, bool pageBand) const;
};

void Engine::check() const
{
    if (L.levels.size() > D.levelCount())
        throw ReportError(QStringLiteral("the layout prints %1 levels of rows but the command returns %2")
                              .arg(L.levels.size())
                              .arg(D.levelCount()));
    for (int i = 0; i < L.levels.size(); ++i) {
        const QString expected = L.levels.at(i).command;
        if (!expected.isEmpty() && expected.compare(D.levelNames.at(i), Qt::CaseInsensitive) != 0)
            throw ReportError(QStringLiteral("levels[%1] prints %2 but the command's level %3 is %4")
                                  .arg(i)
                                  .arg(expected)
                                  .arg(i + 1)
                                  .arg(D.levelNames.at(i)));
    }
    ReportBand named;
    named.elements << ReportElement{};
    named.elements.first().name = "document";
    named.elements.first().pieces = L.documentName;
    checkBand("layout", named, 0, false);
    checkBand("reportHeader", L.reportHeader, -1, false);
    checkBand("pageHeader", L.pageHeader, D.levelCount() - 1, true);
    for (int i = 0; i < L.levels.size(); ++i) {
        const QString l = QStringLiteral("levels[%1].").arg(i);
        checkBand(l + "header", L.levels.at(i).header, i, false);
        checkBand(l + "detail", L.levels.at(i).detail, i, false);
        checkBand(l + "footer", L.levels.at(i).footer, i, false);
    }
    checkBand("pageFooter", L.pageFooter, D.levelCount() - 1, true);
    checkBand("reportFooter", L.reportFooter, -1, false);
}

void Engine::checkBand(const QString &label, const ReportBand &band, int level, bool pageBand) const
{
    for (int i = 0; i < band.elements.size(); ++i) {
        const ReportElement &e = band.elements.at(i);
        const QString where = label + " " + elementLabel(e, i);
        for (const TextPiece &p : e.pieces) {
            if (p.source == Source::Column) {
                const int found = D.levelWith(p.text, 0);
                const int highest = pageBand ? D.levelCount() - 1 : qMax(level, 0);
                if (found < 0 || found > highest) {
                    QStringList names;
                    for (int j = 0; j <= qMin(highest, D.levelCount() - 1); ++j)
                        names << D.levelNames.at(j);
                    throw ReportError(QStringLiteral("%1 prints %2, which is no column of %3")
                                          .arg(where, p.text, names.join(" or ")));
                }
            } else if (p.source == Source::Sum && D.levelWith(p.text, level + 1) < 0) {
                throw ReportError(
                    QStringLiteral("%1 sums %2, which is no column of the rows below it").arg(where, p.text));
            } else if (p.source == Source::Param && !m_params.contains(p.text.toUpper())) {
                throw ReportError(QStringLiteral("%1 prints the parameter %2, which the print does not give")
                                      .arg(where, p.text));
            }
        }
    }
}

ReportDocument Engine::run()
{
    m_doc.layoutName = L.name;
    m_doc.caption = L.caption;
    m_doc.name = documentName();
    m_doc.paper = L.paper;
    m_doc.orientation = L.orientation;
    m_doc.paperTwips = L.paperTwips();

    RowPath first, last;
    if (!D.rows.isEmpty()) {
        first << &D.rows.first();
        last << &D.rows.last();
    }
    place(L.reportHeader, -1, first);
    RowPath path;
    for (const ReportRow &row : D.rows)
        emitRow(row, 0, path);
    place(L.reportFooter, -1, last);
    if (!m_pageOpen)
        startPage(-1, first);
    finishPage();
    fillPageCount();
    return m_doc;
}

// The first copy's values name the document; a file name cannot hold "/" and the like, so they become "-".
QString Engine::documentName() const
{
    QString name;
    if (!L.documentName.isEmpty() && !D.rows.isEmpty()) {
        const RowPath first{&D.rows.first()};
        for (const TextPiece &p : L.documentName)
            name += pieceText(p, 0, first, 1);
        static const QRegularExpression unfit(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
        name = name.replace(unfit, QStringLiteral("-")).simplified();
    }
    if (name.isEmpty())
        name = L.caption.isEmpty() ? L.name : L.caption;
    return name;
}

void Engine::emitRow(const ReportRow &row, int level, RowPath &path)
{
    if (level >= L.levels.size())
        return;
    path.append(&row);
    const ReportLevel &lv = L.levels.at(level);
    place(lv.header, level, path);
    place(lv.detail, level, path);
    for (const ReportRow &child : row.children)
        emitRow(child, level + 1, path);
    place(lv.footer, level, path);
    path.removeLast();
}

void Engine::place(const ReportBand &band, int level, const RowPath &path)
{
    if (!band.prints())
        return;
    if (!m_pageOpen)
        startPage(level, path);
    BuiltBand built = build(band, level, path, int(m_doc.pages.size()));
    if (m_y + built.height > m_bodyBottom + 0.5 && m_pageHasBody) {
        finishPage();
        startPage(level, path);
    }
    const QPointF origin(L.margins.left(), m_y);
    ReportPage &page = m_doc.pages.last();
    for (ReportItem &item : built.items) {
        item.rect.translate(origin);
        for (PrintedLine &line : item.lines)
            line.baseline += origin;
        page.items.append(std::move(item));
    }
    m_y += built.height;
    m_pageHasBody = true;
    m_lastLevel = level;
    m_lastPath = path;
}

void Engine::startPage(int level, const RowPath &path)
{
    m_doc.pages.append(ReportPage());
    m_pageOpen = true;
    m_pageHasBody = false;
    m_y = L.margins.top();
    const qreal footer = L.pageFooter.prints() ? L.pageFooter.height : 0;
    m_bodyBottom = m_doc.paperTwips.height() - L.margins.bottom() - footer;
    if (L.pageHeader.prints()) {
        BuiltBand header = build(L.pageHeader, level, path, int(m_doc.pages.size()));
        const QPointF origin(L.margins.left(), m_y);
        for (ReportItem &item : header.items) {
            item.rect.translate(origin);
            for (PrintedLine &line : item.lines)
                line.baseline += origin;
            m_doc.pages.last().items.append(std::move(item));
        }
        m_y += header.height;
    }
    m_lastLevel = level;
    m_lastPath = path;
}

void Engine::finishPage()
{
    if (!m_pageOpen)
        return;
    if (L.pageFooter.prints()) {
        BuiltBand footer = build(L.pageFooter, m_lastLevel, m_lastPath, int(m_doc.pages.size()));
        const QPointF origin(L.margins.left(), m_bodyBottom);
        for (ReportItem &item : footer.items) {
            item.rect.translate(origin);
            for (PrintedLine &line : item.lines)
                line.baseline += origin;
            m_doc.pages.last().items.append(std::move(item));
        }
    }
    m_pageOpen = false;
}

void Engine::fillPageCount()
{
    const QString count = QString::number(m_doc.pages.size());
    for (ReportPage &page : m_doc.pages) {
        for (ReportItem &item : page.items) {
            if (item.kind != ReportItem::Kind::Text || !item.text.contains(PageCountMark))
                continue;
            item.text.replace(PageCountMark, count);
            const Wrapped w = wrapText(item.text, item.font, item.rect.width(), item.align,
                                       wraps(item.font, item.rect.height(), false));
            item.lines = placeLines(w, item.rect, true);
        }
    }
}

QFont Engine::font(const ReportElement &e)
{
    auto it = m_fonts.find(&e);
    if (it == m_fonts.end())
        it = m_fonts.insert(&e, reportFont(e.font));
    return it.value();
}

QImage Engine::image(const QString &source)
{
    QString path = source;
    if (source.startsWith("letterhead.", Qt::CaseInsensitive))
        path = C.letterhead.field(source.mid(11));
    if (path.isEmpty())
        return QImage();
    auto it = m_images.find(path);
    if (it == m_images.end())
        it = m_images.insert(path, QImage(path));
    return it.value();
}

Money Engine::sum(const QString &column, int level, const RowPath &path) const
{
    const int target = D.levelWith(column, level + 1);
    Money total;
    if (target < 0)
        return total;
    std::function<void(const QList<ReportRow> &, int)> walk = [&](const QList<ReportRow> &rows, int depth) {
        for (const ReportRow &r : rows) {
            if (depth == target)
                total += Money::fromVariant(r.value(column));
            else
                walk(r.children, depth + 1);
        }
    };
    if (level < 0)
        walk(D.rows, 0);
    else if (level < path.size())
        walk(path.at(level)->children, level + 1);
    return total;
}

QString Engine::pieceText(const TextPiece &p, int level, const RowPath &path, int page) const
{
    switch (p.source) {
    case Source::Literal:
        return p.text;
    case Source::Column:
        for (int i = int(path.size()) - 1; i >= 0; --i)
            if (path.at(i)->has(p.text))
                return formatReportValue(path.at(i)->value(p.text), p.format);
        return QString();
    case Source::Letterhead:
        return formatReportValue(C.letterhead.field(p.text), p.format);
    case Source::Param:
        return formatReportValue(m_params.value(p.text.toUpper()), p.format);
    case Source::Sum:
        return formatReportValue(sum(p.text, level, path).toString(), p.format);
    case Source::Page:
        return QString::number(page);
    case Source::Pages:
        return QString(PageCountMark);
    case Source::Date:
        return Clock::formatDate(C.printedAt.date());
    case Source::Time:
        return C.printedAt.time().toString("HH:mm");
    case Source::LongDate:
        return C.printedAt.date().toString("dd MMMM yyyy");
    case Source::LongTime:
        return C.printedAt.time().toString("HH:mm:ss");
    case Source::Title:
        return C.title;
    }
    return QString();
}

BuiltBand Engine::build(const ReportBand &band, int level, const RowPath &path, int page)
{
    struct Prepared
    {
        const ReportElement *e;
        QString text;
        Wrapped wrapped;
        QFont font;
        bool fitted = false;                 // set smaller or wrapped to keep clear of its neighbours
        QPair<qreal, qreal> span;            // fitted: the stretch across the band its lines take
        QList<const ReportElement *> beside; // fitted: what shares its line and stays put while it grows
    };
    QList<Prepared> prepared;
    for (const ReportElement &e : band.elements) {
        if (!e.visible)
            continue;
        Prepared p{&e, {}, {}, {}};
        if (e.isText()) {
            for (const TextPiece &piece : e.pieces)
                p.text += pieceText(piece, level, path, page);
            p.font = font(e);
            p.wrapped = wrapText(p.text, p.font, e.at.width() - 2 * borderInset(e), e.align,
                                 wraps(p.font, e.at.height(), e.grow));
        }
        prepared << p;
    }

    // A text that may shrink keeps its line clear of what is drawn beside it: whatever starts above the
    // middle of its box and reaches into it, except what spans its anchor (a frame around it, a picture
    // behind it).
    for (Prepared &p : prepared) {
        const ReportElement &e = *p.e;
        if (e.shrink <= 0 || p.text.isEmpty())
            continue;
        const qreal left = e.at.left() + borderInset(e), right = e.at.left() + e.at.width() - borderInset(e);
        const qreal anchor = anchorOf(left, right, e.align);
        QList<QPair<qreal, qreal>> neighbours;
        for (const Prepared &o : prepared) {
            const ReportElement &n = *o.e;
            const bool drawn = n.isText() ? !o.text.isEmpty() || n.border
                                          : n.kind != ElementKind::Image || !image(n.source).isNull();
            const qreal l = n.at.left(), r = n.at.left() + n.at.width();
            if (&o == &p || !drawn || n.at.top() >= e.at.top() + e.at.height() / 2.0 ||
                n.at.top() + n.at.height() <= e.at.top() || (l <= anchor && r >= anchor))
                continue;
            neighbours.append({l, r});
            p.beside << &n;
        }
        p.span = freeStretch(left, right, e.align, neighbours);
        QFont f = p.font;
        if (auto w = fitText(p.text, &f, e.shrink, p.span.second - p.span.first, e.align)) {
            p.font = f;
            p.wrapped = *w;
            p.fitted = true;
        }
    }

    // A box that grows pushes down what starts below its bottom and stretches what runs across it; a text
    // that wrapped to keep clear of its neighbours pushes down all that starts below its top but them.
    struct Cut
    {
        qreal at;
        qreal delta;
        QList<const ReportElement *> fixed;
    };
    QList<Cut> cuts;
    auto newY = [&cuts](qreal y, const ReportElement *e = nullptr) {
        qreal shift = 0;
        for (const Cut &c : cuts)
            if (c.at <= y + 0.01 && !c.fixed.contains(e))
                shift = qMax(shift, c.delta);
        return y + shift;
    };
    auto cutAt = [](const Prepared *p) -> qreal {
        return p->fitted ? p->e->at.top() + 1 : p->e->at.top() + p->e->at.height();
    };
    QList<const Prepared *> growing;
    for (const Prepared &p : prepared)
        if ((p.e->grow || p.fitted) && p.wrapped.height > p.e->at.height())
            growing << &p;
    std::sort(growing.begin(), growing.end(),
              [&cutAt](const Prepared *a, const Prepared *b) { return cutAt(a) < cutAt(b); });
    for (const Prepared *g : growing) {
        const qreal bottom = g->e->at.top() + g->e->at.height();
        const qreal newBottom = newY(g->e->at.top()) + g->wrapped.height;
        cuts.append({cutAt(g), newBottom - bottom, g->beside});
    }

    BuiltBand out;
    out.height = newY(band.height);
    for (const Prepared &p : prepared) {
        const ReportElement &e = *p.e;
        const qreal top = newY(e.at.top(), &e);
        const qreal bottom = newY(e.at.top() + e.at.height(), &e);
        const QRectF rect(e.at.left(), top, e.at.width(), bottom - top);
        switch (e.kind) {
        case ElementKind::Label:
        case ElementKind::Field: {
            if (e.border) {
                ReportItem b;
                b.kind = ReportItem::Kind::Rect;
                b.rect = rect;
                b.color = e.color;
                out.items << b;
            }
            if (p.text.isEmpty())
                break;
            ReportItem t;
            t.kind = ReportItem::Kind::Text;
            const QRectF lines = p.fitted
                                     ? QRectF(p.span.first, top, p.span.second - p.span.first, bottom - top)
                                     : rect.adjusted(borderInset(e), 0, -borderInset(e), 0);
            t.rect = p.fitted ? lines : rect;
            t.text = p.text;
            t.font = p.font;
            t.align = e.align;
            t.color = e.color;
            t.lines = placeLines(p.wrapped, lines, !e.grow && !p.fitted);
            out.items << t;
            break;
        }
        case ElementKind::Line:
        case ElementKind::Box: {
            ReportItem r;
            r.kind = e.kind == ElementKind::Line ? ReportItem::Kind::Line : ReportItem::Kind::Rect;
            r.rect = rect;
            r.color = e.color;
            r.fill = e.fill;
            r.penWidth = e.lineWidth;
            out.items << r;
            break;
        }
        case ElementKind::Image: {
            const QImage img = image(e.source);
            if (img.isNull())
                break;
            ReportItem r;
            r.kind = ReportItem::Kind::Image;
            r.image = img;
            if (e.stretch) {
                r.rect = rect;
            } else {
                QSizeF s = QSizeF(img.size()).scaled(rect.size(), Qt::KeepAspectRatio);
                r.rect =
                    QRectF(rect.left() + (rect.width() - s.width()) / 2, rect.top(), s.width(), s.height());
            }
            out.items << r;
            break;
        }
        }
    }
    return out;
}

} // namespace

ReportDocument layOutReport(const ReportLayout &layout, const ReportData &data, const PrintContext &context)
{
    Engine engine(layout, data, context);
    engine.check();
    return engine.run();
}

} // namespace Reports
