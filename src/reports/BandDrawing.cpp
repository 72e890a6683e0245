/*
 * Records what a laid-out QTextDocument draws as a BandDrawing and replays it later.
 * BandRecorder::record begins a QPainter on its Device, whose Engine receives every state change
 * and draw call. Each call goes into the drawing's lists as an Op that points at a State and at a
 * slice of its kind's list. Anything that cannot be replayed exactly clears the engine's kept
 * flag, and record then returns null. Text is reshaped per font and string by shape, cached in the
 * recorder, and its font is numbered in the shared FontTable. BandDrawing::paint walks the ops in
 * order, resetting painter state only when the state index changes, and takes its raw fonts from
 * the FontTable.
 */
#include "reports/BandDrawing.h"
#include <QDataStream>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>
#include <climits>

namespace reports {

// The font is written out and read back; a font that does not come back equal gets -1, which makes
// shape return null and the band is not kept. Otherwise the result is the index of identical bytes
// already in m_fonts, or a new entry appended at the end. The search is linear and under the
// mutex, so equal fonts from any thread share one number. Numbers never change, since entries are
// only appended.
int FontTable::idOf(const QFont &font)
{
    QByteArray bytes;
    {
        // The writing stream has its own scope, so it is finished before the bytes are read back.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << font;
    }
    // The painter finds the font again from these bytes: they must bring back the same font.
    QFont back;
    {
        QDataStream in(bytes);
        in >> back;
    }
    if (!(back == font)) return -1;
    // Only the shared list is locked; the serialising above needs no lock.
    QMutexLocker lock(&m_mutex);
    for (std::size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i] == bytes) return int(i);
    m_fonts.push_back(bytes);
    return int(m_fonts.size() - 1);
}

// Raw fonts are cached for one thread only: when the caller is not the thread that filled the
// cache, every cached raw font is dropped and the cache is refilled for the new caller.
QRawFont FontTable::rawFont(int id)
{
    QMutexLocker lock(&m_mutex);
    if (m_rawThread != QThread::currentThread()) {
        m_raw.clear();
        m_rawThread = QThread::currentThread();
    }
    // An unknown number, including -1, gives a null QRawFont.
    if (id < 0 || std::size_t(id) >= m_fonts.size()) return QRawFont();
    // idOf may have appended fonts since the last call, so the cache grows to match; new slots
    // stay invalid until first used.
    if (m_raw.size() < m_fonts.size()) m_raw.resize(m_fonts.size());
    QRawFont &raw = m_raw[std::size_t(id)];
    // Each raw font is built once from its stored bytes, on its first use by this thread.
    if (!raw.isValid()) {
        QFont font;
        QDataStream in(m_fonts[std::size_t(id)]);
        in >> font;
        raw = QRawFont::fromFont(font);
    }
    return raw;
}

// The caller's transform and hints are the base: each state's transform is applied on top of the
// base (s.transform * base), and both are put back at the end. current starts at -1, so the first
// op always sets the state.
void BandDrawing::paint(QPainter &p, FontTable &fonts) const
{
    const QTransform base = p.transform();
    const QPainter::RenderHints baseHints = p.renderHints();
    int current = -1;
    for (const Op &op : ops) {
        if (op.state != current) {
            current = op.state;
            const State &s = states[std::size_t(current)];
            p.setPen(s.pen);
            p.setBrush(s.brush);
            p.setBrushOrigin(s.brushOrigin);
            p.setTransform(s.transform * base);
            // Example: the painter has Antialiasing, the state has hintsOn TextAntialiasing and
            // hintsOff Antialiasing; the result is TextAntialiasing alone.
            const QPainter::RenderHints hints = (baseHints | s.hintsOn) & ~s.hintsOff;
            if (p.renderHints() != hints) {
                // setRenderHints with false clears only the named flags, so the current flags
                // outside the target are cleared first and the target flags are then turned on.
                p.setRenderHints(p.renderHints() & ~hints, false);
                p.setRenderHints(hints, true);
            }
        }
        // first indexes the list of the op's kind; Ellipse and Path use only that one entry.
        const auto first = std::size_t(op.first);
        switch (op.kind) {
        case Kind::Rects: p.drawRects(&rects[first], op.count); break;
        case Kind::Ellipse: p.drawEllipse(rects[first]); break;
        case Kind::Lines: p.drawLines(&lines[first], op.count); break;
        case Kind::Points: p.drawPoints(&points[first], op.count); break;
        case Kind::OddEvenPolygon: p.drawPolygon(&points[first], op.count, Qt::OddEvenFill); break;
        case Kind::WindingPolygon: p.drawPolygon(&points[first], op.count, Qt::WindingFill); break;
        case Kind::ConvexPolygon: p.drawConvexPolygon(&points[first], op.count); break;
        case Kind::Polyline: p.drawPolyline(&points[first], op.count); break;
        case Kind::Path: p.drawPath(paths[first]); break;
        // The glyph positions are relative to the baseline's left end, so the run is drawn at the
        // recorded baseline point, in the painting thread's raw font.
        case Kind::Text: {
            const Text &t = texts[first];
            QGlyphRun run;
            run.setRawFont(fonts.rawFont(t.font));
            run.setGlyphIndexes(t.glyphs->indexes);
            run.setPositions(t.glyphs->positions);
            p.drawGlyphRun(t.at, run);
            break;
        }
        }
    }
    p.setTransform(base);
    if (p.renderHints() != baseHints) {
        p.setRenderHints(p.renderHints() & ~baseHints, false);
        p.setRenderHints(baseHints, true);
    }
}

// Takes down what QPainter asks of a device: with every feature claimed, shapes arrive in the
// painter's own coordinates, with its transform among the state.
class BandRecorder::Engine : public QPaintEngine {
public:
    explicit Engine(BandRecorder &owner) : QPaintEngine(AllFeatures), m_owner(owner) {}

    // Called by record before each document. The current state goes back to the default, and it is
    // marked new so the first op pushes it. m_hints is the painter's hints at begin, which hintsOn
    // and hintsOff are measured against.
    void start(BandDrawing *drawing, QPainter::RenderHints hints)
    {
        m_drawing = drawing;
        m_hints = hints;
        m_state = BandDrawing::State();
        m_newState = true;
        m_kept = true;
    }
    bool kept() const { return m_kept; }

    // The engine only collects; there is no target to open or close.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &s) override
    {
        // Only the dirty fields are copied, so m_state accumulates the painter's state across
        // updates.
        const DirtyFlags f = s.state();
        if (f & DirtyPen) m_state.pen = s.pen();
        if (f & DirtyBrush) m_state.brush = s.brush();
        if (f & DirtyBrushOrigin) m_state.brushOrigin = s.brushOrigin();
        if (f & DirtyTransform) m_state.transform = s.transform();
        // What replaying cannot give back the same way makes the band one to lay out again.
        if ((f & (DirtyClipEnabled | DirtyClipRegion | DirtyClipPath)) && s.isClipEnabled() && s.clipOperation() != Qt::NoClip) m_kept = false;
        if (f & DirtyHints) {
            // Example: the painter began with Antialiasing and the layout now sets only
            // TextAntialiasing; hintsOn becomes TextAntialiasing and hintsOff becomes
            // Antialiasing.
            m_state.hintsOn = s.renderHints() & ~m_hints;
            m_state.hintsOff = m_hints & ~s.renderHints();
        }
        if ((f & DirtyOpacity) && s.opacity() != 1.0) m_kept = false;
        if ((f & DirtyCompositionMode) && s.compositionMode() != QPainter::CompositionMode_SourceOver) m_kept = false;
        if ((f & DirtyBackgroundMode) && s.backgroundMode() != Qt::TransparentMode) m_kept = false;
        // Set on every update, even one that changes no recorded field; op compares against the
        // last kept state anyway.
        m_newState = true;
    }

    void drawRects(const QRectF *r, int n) override { add(BandDrawing::Kind::Rects, m_drawing->rects, r, n); }
    // Integer overloads convert each item into the float list, then record first as the index of
    // the first item appended.
    void drawRects(const QRect *r, int n) override
    {
        for (int i = 0; i < n; ++i) m_drawing->rects.emplace_back(r[i]);
        op(BandDrawing::Kind::Rects, int(m_drawing->rects.size()) - n, n);
    }
    // Ellipses share the rects list, one entry each.
    void drawEllipse(const QRectF &r) override { add(BandDrawing::Kind::Ellipse, m_drawing->rects, &r, 1); }
    void drawEllipse(const QRect &r) override { drawEllipse(QRectF(r)); }
    void drawLines(const QLineF *l, int n) override { add(BandDrawing::Kind::Lines, m_drawing->lines, l, n); }
    void drawLines(const QLine *l, int n) override
    {
        for (int i = 0; i < n; ++i) m_drawing->lines.emplace_back(l[i]);
        op(BandDrawing::Kind::Lines, int(m_drawing->lines.size()) - n, n);
    }
    void drawPoints(const QPointF *p, int n) override { add(BandDrawing::Kind::Points, m_drawing->points, p, n); }
    void drawPoints(const QPoint *p, int n) override
    {
        for (int i = 0; i < n; ++i) m_drawing->points.emplace_back(p[i]);
        op(BandDrawing::Kind::Points, int(m_drawing->points.size()) - n, n);
    }
    void drawPolygon(const QPointF *p, int n, PolygonDrawMode mode) override { add(polygonKind(mode), m_drawing->points, p, n); }
    void drawPolygon(const QPoint *p, int n, PolygonDrawMode mode) override
    {
        for (int i = 0; i < n; ++i) m_drawing->points.emplace_back(p[i]);
        op(polygonKind(mode), int(m_drawing->points.size()) - n, n);
    }
    void drawPath(const QPainterPath &path) override { add(BandDrawing::Kind::Path, m_drawing->paths, &path, 1); }

    // Pictures are kept out: a band with one is laid out again when painted.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { m_kept = false; }
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override { m_kept = false; }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override { m_kept = false; }

    void drawTextItem(const QPointF &at, const QTextItem &ti) override
    {
        const QString text = ti.text();
        if (text.isEmpty()) return; // a tab: it draws no glyph
        if (ti.renderFlags() & QTextItem::RightToLeft) {
            m_kept = false;
            return;
        }
        int font = -1;
        // shape fills font with the table's number. It returns null when the font has no number or
        // the glyphs differ from what the layout drew.
        std::shared_ptr<const BandDrawing::Glyphs> glyphs = m_owner.shape(ti.font(), text, ti.width(), &font);
        if (!glyphs) {
            m_kept = false;
            return;
        }
        // Text that shapes to no glyphs draws nothing and gets no op.
        if (glyphs->indexes.isEmpty()) return;
        m_drawing->texts.push_back(BandDrawing::Text{at, font, std::move(glyphs)});
        op(BandDrawing::Kind::Text, int(m_drawing->texts.size()) - 1, 1);
    }

private:
    // Compares every field of State, so a repeated state is not stored twice.
    static bool same(const BandDrawing::State &a, const BandDrawing::State &b)
    {
        return a.pen == b.pen && a.brush == b.brush && a.brushOrigin == b.brushOrigin && a.transform == b.transform && a.hintsOn == b.hintsOn
               && a.hintsOff == b.hintsOff;
    }
    // OddEvenMode, and any mode not listed, records an odd-even polygon.
    static BandDrawing::Kind polygonKind(PolygonDrawMode mode)
    {
        switch (mode) {
        case WindingMode: return BandDrawing::Kind::WindingPolygon;
        case ConvexMode: return BandDrawing::Kind::ConvexPolygon;
        case PolylineMode: return BandDrawing::Kind::Polyline;
        case OddEvenMode: break;
        }
        return BandDrawing::Kind::OddEvenPolygon;
    }
    // Example: with 3 rects already listed, adding 2 appends them and records first 3, count 2.
    template <typename T>
    void add(BandDrawing::Kind kind, std::vector<T> &list, const T *items, int n)
    {
        list.insert(list.end(), items, items + n);
        op(kind, int(list.size()) - n, n);
    }
    // The op takes the index of the last state pushed. This index is valid because start marks the
    // state new, so the first op of a drawing always pushes one.
    void op(BandDrawing::Kind kind, int first, int count)
    {
        // The layout sets the pen for every piece of text; a state is kept only when it changes.
        if (m_newState) {
            const auto &states = m_drawing->states;
            if (states.empty() || !same(states.back(), m_state)) m_drawing->states.push_back(m_state);
            m_newState = false;
        }
        m_drawing->ops.push_back(BandDrawing::Op{kind, int(m_drawing->states.size()) - 1, first, count});
    }

    BandRecorder &m_owner;
    BandDrawing *m_drawing = nullptr;
    BandDrawing::State m_state;
    QPainter::RenderHints m_hints;
    bool m_newState = true;
    bool m_kept = true;
};

// The device the document is drawn on to be recorded: a page at the layout's 96 units to the inch.
class BandRecorder::Device : public QPaintDevice {
public:
    explicit Device(Engine *engine) : m_engine(engine) {}
    QPaintEngine *paintEngine() const override { return m_engine; }

protected:
    // The page is a square of 1 << 20 units a side at 96 dpi; its millimetre size follows from
    // that, 1048576 * 25.4 / 96, truncated to 277435.
    int metric(PaintDeviceMetric m) const override
    {
        constexpr int kSide = 1 << 20;
        switch (m) {
        case PdmWidth:
        case PdmHeight: return kSide;
        case PdmWidthMM:
        case PdmHeightMM: return int(kSide * 25.4 / 96);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        // Any other metric is reported as 0.
        return 0;
    }

private:
    Engine *m_engine;
};

// m_engine is declared before m_device, so the engine exists when the device is given its pointer.
// The engine keeps the recorder so drawTextItem can call shape.
BandRecorder::BandRecorder(FontTable &fonts)
    : m_table(fonts), m_engine(std::make_unique<Engine>(*this)), m_device(std::make_unique<Device>(m_engine.get()))
{
}

BandRecorder::~BandRecorder() = default;

// Every call records into a new drawing. The painter's hints after begin are handed to start, so
// hints are stored as differences from these. The result is null when begin fails or when anything
// drawn could not be kept.
std::shared_ptr<const BandDrawing> BandRecorder::record(QTextDocument &doc)
{
    auto drawing = std::make_shared<BandDrawing>();
    QPainter p;
    if (!p.begin(m_device.get())) return nullptr;
    m_engine->start(drawing.get(), p.renderHints());
    doc.drawContents(&p);
    p.end();
    if (!m_engine->kept()) return nullptr;
    // Thousands of bands are kept at once: none keeps room to grow.
    drawing->states.shrink_to_fit();
    drawing->ops.shrink_to_fit();
    drawing->rects.shrink_to_fit();
    drawing->lines.shrink_to_fit();
    drawing->points.shrink_to_fit();
    drawing->paths.shrink_to_fit();
    drawing->texts.shrink_to_fit();
    return drawing;
}

// Fonts are found by a linear search of this recorder's list. A new font gets its number from the
// shared table and its primary raw font from this thread. f is taken after push_back, so a
// reallocation cannot leave it pointing at freed storage.
std::shared_ptr<const BandDrawing::Glyphs> BandRecorder::shape(const QFont &font, const QString &text, double advance, int *fontId)
{
    Font *f = nullptr;
    for (Font &known : m_fonts)
        if (known.font == font) {
            f = &known;
            break;
        }
    if (!f) {
        m_fonts.push_back(Font{font, m_table.idOf(font), QRawFont::fromFont(font), {}});
        f = &m_fonts.back();
    }
    // A font the table cannot number makes every text in it unkeepable.
    if (f->id < 0) return nullptr;
    *fontId = f->id;
    // Texts repeat (codes, dates, headings): each is shaped once. Its advance tells whether the
    // line stretched it (justified text), which shaping it alone would not do.
    auto same = [advance](const std::shared_ptr<const BandDrawing::Glyphs> &g) { return g && qAbs(g->advance - advance) < 1.0 / 256; };
    const auto known = f->shaped.constFind(text);
    // A cached null, meaning text that could not be shaped, stays null. Cached glyphs are returned
    // only when their advance matches this one within 1/256.
    if (known != f->shaped.constEnd()) return same(*known) ? *known : nullptr;

    // Shaped alone, with no paint device, a run of one font gets the glyphs the document's layout
    // gave it; the glyphs must all come from the font's own face, or the painter could not find it.
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    std::shared_ptr<BandDrawing::Glyphs> glyphs;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Accepted only when a single line holds the whole text, with at most one glyph run, and that
    // run uses the font's primary face.
    if (line.isValid() && layout.lineCount() == 1 && line.textLength() == text.size() && runs.size() <= 1
        && (runs.isEmpty() || runs.front().rawFont() == f->primary)) {
        glyphs = std::make_shared<BandDrawing::Glyphs>();
        glyphs->advance = line.horizontalAdvance();
        if (!runs.isEmpty()) {
            glyphs->indexes = runs.front().glyphIndexes();
            glyphs->positions = runs.front().positions();
            // The layout places glyphs from its top left; subtracting the ascent makes them
            // relative to the baseline's left end, where paint draws them.
            const QPointF baseline(0, line.ascent());
            for (QPointF &pos : glyphs->positions) pos -= baseline;
        }
    }
    // The shapes stay with the bands that use them; the index of them is only a short cut.
    if (f->shaped.size() > 20000) f->shaped.clear();
    // A null result is cached too, so text that failed is not shaped again.
    f->shaped.insert(text, glyphs);
    return same(glyphs) ? glyphs : nullptr;
}

} // namespace reports
