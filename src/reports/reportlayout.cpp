#include "reports/reportlayout.h"

#include "reports/report_data.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

static void initReportResources()
{
    Q_INIT_RESOURCE(reports);
}

namespace Reports {

QSize ReportLayout::paperTwips() const
{
    // From the paper's own definition (millimetres or inches): points are rounded to whole ones.
    const QPageSize page(paper);
    const QSizeF inches = page.definitionUnits() == QPageSize::Millimeter ? page.definitionSize() / 25.4
                                                                          : page.size(QPageSize::Inch);
    QSize s(qRound(inches.width() * 1440), qRound(inches.height() * 1440));
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

QList<QPair<QString, const ReportBand *>> ReportLayout::bands() const
{
    QList<QPair<QString, const ReportBand *>> out;
    out.append({"reportHeader", &reportHeader});
    out.append({"pageHeader", &pageHeader});
    for (int i = 0; i < levels.size(); ++i) {
        const QString l = QStringLiteral("levels[%1].").arg(i);
        out.append({l + "header", &levels.at(i).header});
        out.append({l + "detail", &levels.at(i).detail});
        out.append({l + "footer", &levels.at(i).footer});
    }
    out.append({"pageFooter", &pageFooter});
    out.append({"reportFooter", &reportFooter});
    return out;
}

namespace {

/// Reading one JSON file; the first fault found ends it with a message that says where.
class Parser
{
public:
    QString error;

    bool fail(const QString &where, const QString &what)
    {
        if (error.isEmpty())
            error = where.isEmpty() ? what : where + ": " + what;
        return false;
    }

    bool onlyKeys(const QJsonObject &o, const QStringList &allowed, const QString &where)
    {
        for (const QString &k : o.keys())
            if (!allowed.contains(k))
                return fail(where, QStringLiteral("unknown key \"%1\"").arg(k));
        return true;
    }

    bool integer(const QJsonValue &v, int *out)
    {
        if (!v.isDouble() || v.toDouble() != double(qint64(v.toDouble())))
            return false;
        *out = int(v.toDouble());
        return true;
    }

    bool font(const QJsonValue &v, FontSpec *f, const QString &where)
    {
        if (v.isUndefined())
            return true;
        if (!v.isObject())
            return fail(where, "\"font\" must be an object");
        const QJsonObject o = v.toObject();
        if (!onlyKeys(o, {"name", "size", "bold", "weight", "italic", "underline"}, where + " font"))
            return false;
        if (o.contains("name")) {
            if (!o.value("name").isString() || o.value("name").toString().trimmed().isEmpty())
                return fail(where, "font name must be a text");
            f->family = o.value("name").toString().trimmed();
        }
        if (o.contains("size")) {
            const double size = o.value("size").toDouble(-1);
            if (size <= 0 || size > 200)
                return fail(where, "font size must be a number of points");
            f->size = size;
        }
        if (o.contains("bold"))
            f->weight = o.value("bold").toBool() ? 700 : 400;
        if (o.contains("weight")) {
            int w = 0;
            if (!integer(o.value("weight"), &w) || w < 100 || w > 900)
                return fail(where, "font weight must be 100 to 900");
            f->weight = w;
        }
        f->italic = o.value("italic").toBool(f->italic);
        f->underline = o.value("underline").toBool(f->underline);
        return true;
    }

    bool color(const QJsonObject &o, const char *key, QColor *c, const QString &where)
    {
        if (!o.contains(key))
            return true;
        const QString t = o.value(key).toString();
        static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!hex.match(t).hasMatch())
            return fail(where, QStringLiteral("\"%1\" must be a colour written #RRGGBB").arg(key));
        *c = QColor(t);
        return true;
    }

    bool reference(const QString &ref, const QString &format, TextPiece *p, const QString &where)
    {
        static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        static const QRegularExpression sum(QStringLiteral("^sum\\(\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*\\)$"));
        const QString r = ref.trimmed();
        p->format = format;
        if (r.startsWith("letterhead.")) {
            p->source = Source::Letterhead;
            p->text = r.mid(11).toUpper();
            if (!Letterhead::fieldNames().contains(p->text))
                return fail(where, QStringLiteral("the letterhead has no %1 (it has %2)")
                                       .arg(p->text, Letterhead::fieldNames().join(", ")));
            return true;
        }
        if (r.startsWith("param.")) {
            p->source = Source::Param;
            p->text = r.mid(6);
            return ident.match(p->text).hasMatch() || fail(where, "bad parameter name \"" + r + "\"");
        }
        if (const auto m = sum.match(r); m.hasMatch()) {
            p->source = Source::Sum;
            p->text = m.captured(1).toUpper();
            return true;
        }
        static const QHash<QString, Source> specials = {{"@page", Source::Page},
                                                        {"@pages", Source::Pages},
                                                        {"@date", Source::Date},
                                                        {"@time", Source::Time},
                                                        {"@title", Source::Title}};
        if (r.startsWith('@')) {
            if (!specials.contains(r))
                return fail(where, "unknown field \"" + r + "\" (known: @page @pages @date @time @title)");
            p->source = specials.value(r);
            return true;
        }
        if (!ident.match(r).hasMatch())
            return fail(where, "bad field name \"" + r + "\"");
        p->source = Source::Column;
        p->text = r.toUpper();
        return true;
    }

    // Literal text with the print codes %d %t %D %T %p %P %i; with braces, {field} references too.
    bool text(const QString &t, bool braces, const QString &format, QList<TextPiece> *out,
              const QString &where)
    {
        static const QHash<QChar, Source> codes = {
            {'d', Source::Date}, {'t', Source::Time},  {'D', Source::LongDate}, {'T', Source::LongTime},
            {'p', Source::Page}, {'P', Source::Pages}, {'i', Source::Title}};
        QString literal;
        auto flush = [&] {
            if (!literal.isEmpty())
                out->append(TextPiece{Source::Literal, literal, {}});
            literal.clear();
        };
        for (int i = 0; i < t.size(); ++i) {
            const QChar c = t.at(i);
            const QChar next = i + 1 < t.size() ? t.at(i + 1) : QChar();
            if (c == '%' && next == '%') {
                literal += '%';
                ++i;
            } else if (c == '%' && codes.contains(next)) {
                flush();
                out->append(TextPiece{codes.value(next), {}, {}});
                ++i;
            } else if (braces && c == '{' && next == '{') {
                literal += '{';
                ++i;
            } else if (braces && c == '}' && next == '}') {
                literal += '}';
                ++i;
            } else if (braces && c == '{') {
                const int end = t.indexOf('}', i);
                if (end < 0)
                    return fail(where, "a \"{\" without \"}\" in \"" + t + "\"");
                flush();
                TextPiece p;
                if (!reference(t.mid(i + 1, end - i - 1), format, &p, where))
                    return false;
                out->append(p);
                i = end;
            } else {
                literal += c;
            }
        }
        flush();
        return true;
    }

    // Only values the settings file holds under one key of its own can be required.
    bool requirements(const QJsonValue &v, QStringList *out)
    {
        if (v.isUndefined())
            return true;
        static const QStringList settable = {"FIRM_NAME",  "ADDRESS", "WEB",           "EMAIL",
                                             "CONTACTS",   "GSTIN",   "PAN",           "LOGO",
                                             "BACKGROUND", "CITY",    "REGISTRATIONS", "SIGNATURE"};
        if (!v.isArray())
            return fail("layout", "\"requires\" must be a list of letterhead.NAME");
        for (const QJsonValue &r : v.toArray()) {
            const QString t = r.toString().trimmed();
            const QString field = t.startsWith("letterhead.") ? t.mid(11).toUpper() : QString();
            if (!settable.contains(field))
                return fail("layout", QStringLiteral("\"requires\" names letterhead values (letterhead.%1), "
                                                     "not \"%2\"")
                                          .arg(settable.join(", letterhead."), t));
            *out << field;
        }
        return true;
    }

    bool element(const QJsonValue &v, const FontSpec &reportFont, ReportElement *e, const QString &where)
    {
        if (!v.isObject())
            return fail(where, "an element must be an object");
        const QJsonObject o = v.toObject();
        static const QHash<QString, ElementKind> kinds = {{"label", ElementKind::Label},
                                                          {"field", ElementKind::Field},
                                                          {"line", ElementKind::Line},
                                                          {"box", ElementKind::Box},
                                                          {"image", ElementKind::Image}};
        const QString kind = o.value("kind").toString();
        if (!kinds.contains(kind))
            return fail(where, "\"kind\" must be label, field, line, box or image");
        e->kind = kinds.value(kind);
        QStringList allowed = {"kind", "name", "at", "visible", "color"};
        if (e->isText())
            allowed << QStringList{"text", "font", "align", "border", "grow", "shrink"};
        if (e->kind == ElementKind::Field)
            allowed << QStringList{"field", "format"};
        if (e->kind == ElementKind::Line || e->kind == ElementKind::Box)
            allowed << "lineWidth";
        if (e->kind == ElementKind::Box)
            allowed << "fill";
        if (e->kind == ElementKind::Image)
            allowed << QStringList{"source", "stretch"};
        e->name = o.value("name").toString();
        const QString here = where + " (" + kind + (e->name.isEmpty() ? QString() : " " + e->name) + ")";
        if (!onlyKeys(o, allowed, here))
            return false;
        const QJsonArray at = o.value("at").toArray();
        int r[4];
        if (at.size() != 4 || !integer(at[0], &r[0]) || !integer(at[1], &r[1]) || !integer(at[2], &r[2]) ||
            !integer(at[3], &r[3]))
            return fail(here, "\"at\" must be [left, top, width, height] in whole twips");
        e->at = QRect(r[0], r[1], r[2], r[3]);
        e->visible = o.value("visible").toBool(true);
        if (!color(o, "color", &e->color, here) || !color(o, "fill", &e->fill, here))
            return false;
        if (o.contains("lineWidth") && (!integer(o.value("lineWidth"), &e->lineWidth) || e->lineWidth < 0))
            return fail(here, "\"lineWidth\" must be whole twips");

        if (e->isText()) {
            e->font = reportFont;
            if (!font(o.value("font"), &e->font, here))
                return false;
            const QString align = o.value("align").toString("left");
            static const QHash<QString, Align> aligns = {
                {"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}};
            if (!aligns.contains(align))
                return fail(here, "\"align\" must be left, center or right");
            e->align = aligns.value(align);
            e->border = o.value("border").toBool(false);
            e->grow = o.value("grow").toBool(false);
            if (o.contains("shrink")) {
                e->shrink = o.value("shrink").toDouble(-1);
                if (e->shrink <= 0 || e->shrink > e->font.size)
                    return fail(here, "\"shrink\" must be a size in points, no larger than the font's");
            }
        }
        if (e->kind == ElementKind::Label) {
            if (!o.value("text").isString())
                return fail(here, "a label needs its \"text\"");
            return text(o.value("text").toString(), false, {}, &e->pieces, here);
        }
        if (e->kind == ElementKind::Field) {
            e->format = o.value("format").toString();
            if (!isReportFormat(e->format))
                return fail(here, "unknown format \"" + e->format + "\"");
            const bool hasField = o.contains("field"), hasText = o.contains("text");
            if (hasField == hasText)
                return fail(here, "a field needs either \"field\" (a name) or \"text\" (with {names})");
            if (hasField) {
                TextPiece p;
                if (!reference(o.value("field").toString(), e->format, &p, here))
                    return false;
                e->pieces << p;
            } else if (!text(o.value("text").toString(), true, e->format, &e->pieces, here)) {
                return false;
            }
            const bool named = std::any_of(e->pieces.begin(), e->pieces.end(),
                                           [](const TextPiece &p) { return p.source != Source::Literal; });
            return named || fail(here, "the field names nothing to print");
        }
        if (e->kind == ElementKind::Image) {
            e->source = o.value("source").toString().trimmed();
            e->stretch = o.value("stretch").toBool(false);
            if (e->source.isEmpty())
                return fail(here, "an image needs its \"source\"");
            if (e->source.startsWith("letterhead.")) {
                const QString f = e->source.mid(11).toUpper();
                if (f != "LOGO" && f != "BACKGROUND")
                    return fail(here,
                                "an image of the letterhead is letterhead.LOGO or letterhead.BACKGROUND");
            }
        }
        return true;
    }

    bool band(const QJsonValue &v, const FontSpec &reportFont, ReportBand *b, const QString &where)
    {
        if (v.isUndefined() || v.isNull())
            return true;
        if (!v.isObject())
            return fail(where, "a band must be an object");
        const QJsonObject o = v.toObject();
        if (!onlyKeys(o, {"name", "height", "visible", "elements"}, where))
            return false;
        b->name = o.value("name").toString();
        if (!integer(o.value("height"), &b->height) || b->height < 0)
            return fail(where, "\"height\" must be whole twips");
        b->visible = o.value("visible").toBool(true);
        const QJsonArray els = o.value("elements").toArray();
        for (int i = 0; i < els.size(); ++i) {
            ReportElement e;
            if (!element(els.at(i), reportFont, &e, where + QStringLiteral(" element %1").arg(i + 1)))
                return false;
            b->elements << e;
        }
        return true;
    }

    std::optional<ReportLayout> layout(const QByteArray &json)
    {
        QJsonParseError pe;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
        if (pe.error != QJsonParseError::NoError) {
            const int line = int(json.left(pe.offset).count('\n')) + 1;
            fail({}, QStringLiteral("not valid JSON at line %1: %2").arg(line).arg(pe.errorString()));
            return std::nullopt;
        }
        if (!doc.isObject()) {
            fail({}, "the file must hold one object");
            return std::nullopt;
        }
        const QJsonObject o = doc.object();
        if (!onlyKeys(o,
                      {"name", "caption", "document", "requires", "paper", "orientation", "width", "margins",
                       "font", "reportHeader", "pageHeader", "levels", "pageFooter", "reportFooter"},
                      "layout"))
            return std::nullopt;
        ReportLayout l;
        l.name = o.value("name").toString();
        l.caption = o.value("caption").toString();
        if (l.name.isEmpty()) {
            fail("layout", "\"name\" is missing");
            return std::nullopt;
        }
        if (o.contains("document") &&
            (!o.value("document").isString() ||
             !text(o.value("document").toString(), true, {}, &l.documentName, "layout document"))) {
            fail("layout", "\"document\" must be a text with {names}");
            return std::nullopt;
        }
        if (!requirements(o.value("requires"), &l.requiredLetterhead))
            return std::nullopt;
        static const QHash<QString, QPageSize::PageSizeId> papers = {{"A4", QPageSize::A4},
                                                                     {"A5", QPageSize::A5},
                                                                     {"Letter", QPageSize::Letter},
                                                                     {"Legal", QPageSize::Legal}};
        const QString paper = o.value("paper").toString("A4");
        if (!papers.contains(paper)) {
            fail("layout", "\"paper\" must be A4, A5, Letter or Legal");
            return std::nullopt;
        }
        l.paper = papers.value(paper);
        const QString orientation = o.value("orientation").toString("portrait");
        if (orientation != "portrait" && orientation != "landscape") {
            fail("layout", "\"orientation\" must be portrait or landscape");
            return std::nullopt;
        }
        l.orientation = orientation == "landscape" ? QPageLayout::Landscape : QPageLayout::Portrait;
        if (!integer(o.value("width"), &l.width) || l.width <= 0) {
            fail("layout", "\"width\" must be whole twips");
            return std::nullopt;
        }
        const QJsonObject m = o.value("margins").toObject();
        if (!onlyKeys(m, {"left", "top", "right", "bottom"}, "margins"))
            return std::nullopt;
        int mv[4] = {0, 0, 0, 0};
        const char *mk[4] = {"left", "top", "right", "bottom"};
        for (int i = 0; i < 4; ++i) {
            if (m.contains(mk[i]) && (!integer(m.value(mk[i]), &mv[i]) || mv[i] < 0)) {
                fail("margins", "margins must be whole twips");
                return std::nullopt;
            }
        }
        l.margins = QMargins(mv[0], mv[1], mv[2], mv[3]);
        if (!font(o.value("font"), &l.font, "layout"))
            return std::nullopt;
        if (!band(o.value("reportHeader"), l.font, &l.reportHeader, "reportHeader") ||
            !band(o.value("pageHeader"), l.font, &l.pageHeader, "pageHeader") ||
            !band(o.value("pageFooter"), l.font, &l.pageFooter, "pageFooter") ||
            !band(o.value("reportFooter"), l.font, &l.reportFooter, "reportFooter"))
            return std::nullopt;
        const QJsonArray levels = o.value("levels").toArray();
        for (int i = 0; i < levels.size(); ++i) {
            const QString where = QStringLiteral("levels[%1]").arg(i);
            const QJsonObject lo = levels.at(i).toObject();
            if (!onlyKeys(lo, {"command", "header", "detail", "footer"}, where))
                return std::nullopt;
            ReportLevel lv;
            lv.command = lo.value("command").toString();
            if (!band(lo.value("header"), l.font, &lv.header, where + ".header") ||
                !band(lo.value("detail"), l.font, &lv.detail, where + ".detail") ||
                !band(lo.value("footer"), l.font, &lv.footer, where + ".footer"))
                return std::nullopt;
            l.levels << lv;
        }
        return l;
    }
};

} // namespace

QString elementLabel(const ReportElement &e, int index)
{
    return e.name.isEmpty() ? QStringLiteral("element %1").arg(index + 1)
                            : QStringLiteral("element %1").arg(e.name);
}

QStringList checkLayout(const ReportLayout &layout)
{
    QStringList problems;
    const QSize paper = layout.paperTwips();
    if (layout.margins.left() + layout.width + layout.margins.right() > paper.width())
        problems << QStringLiteral(
                        "the report (%1 twips) and its margins are wider than the paper (%2 twips)")
                        .arg(layout.width)
                        .arg(paper.width());
    int bandsHeight = layout.margins.top() + layout.margins.bottom();
    bandsHeight += layout.pageHeader.prints() ? layout.pageHeader.height : 0;
    bandsHeight += layout.pageFooter.prints() ? layout.pageFooter.height : 0;
    if (bandsHeight >= paper.height())
        problems << QStringLiteral("the page header, page footer and margins leave no room on the paper");
    for (const TextPiece &p : layout.documentName)
        if (p.source == Source::Page || p.source == Source::Pages)
            problems << "the document's name cannot hold page numbers";
    for (const auto &[label, band] : layout.bands()) {
        for (int i = 0; i < band->elements.size(); ++i) {
            const ReportElement &e = band->elements.at(i);
            const QString where = label + " " + elementLabel(e, i);
            const QRect &r = e.at;
            if (r.left() < 0 || r.top() < 0 || r.width() < 0 || r.height() < 0 ||
                r.left() + r.width() > layout.width || r.top() + r.height() > band->height)
                problems << QStringLiteral("%1 at (%2, %3, %4 × %5) lies outside its band (%6 × %7)")
                                .arg(where)
                                .arg(r.left())
                                .arg(r.top())
                                .arg(r.width())
                                .arg(r.height())
                                .arg(layout.width)
                                .arg(band->height);
            if ((e.isText() || e.kind == ElementKind::Image || e.kind == ElementKind::Box) &&
                (r.width() == 0 || r.height() == 0))
                problems << where + " has no size";
            if (e.kind == ElementKind::Line && r.width() != 0 && r.height() != 0)
                problems << where + " is neither across (height 0) nor down (width 0)";
            const bool pageBand = band == &layout.pageHeader || band == &layout.pageFooter;
            for (const TextPiece &p : e.pieces) {
                if (!pageBand && (p.source == Source::Page || p.source == Source::Pages))
                    problems << where + " prints page numbers outside the page header and footer";
                if ((e.grow || e.shrink > 0) && p.source == Source::Pages)
                    problems << where + " cannot grow: it prints the page count";
            }
        }
    }
    return problems;
}

std::optional<ReportLayout> parseLayout(const QByteArray &json, QString *error)
{
    Parser p;
    auto l = p.layout(json);
    if (l) {
        const QStringList problems = checkLayout(*l);
        if (!problems.isEmpty()) {
            p.error = problems.join("; ");
            l.reset();
        }
    }
    if (!l && error)
        *error = p.error;
    return l;
}

std::optional<ReportLayout> loadLayout(const QString &nameOrPath, QString *error)
{
    initReportResources();
    const bool isPath = nameOrPath.startsWith(':') || nameOrPath.startsWith('/');
    const QString path = isPath ? nameOrPath : QStringLiteral(":/reports/layouts/%1.json").arg(nameOrPath);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = isPath ? QStringLiteral("the layout file %1 cannot be read").arg(path)
                            : QStringLiteral("the program has no layout %1").arg(nameOrPath);
        return std::nullopt;
    }
    return parseLayout(f.readAll(), error);
}

QStringList layoutNames()
{
    initReportResources();
    QStringList names;
    for (const QString &f : QDir(":/reports/layouts").entryList({"*.json"}, QDir::Files, QDir::Name))
        names << f.chopped(5);
    return names;
}

} // namespace Reports
