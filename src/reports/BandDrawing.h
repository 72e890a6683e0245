#pragma once
// A band laid out once and kept as what it draws: the rectangles, lines and paths of its tables
// and rules, and its text as the glyphs the layout chose, at the places it chose. Painting a page
// then replays these, with no HTML to parse and no text to lay out again.
//
// A kept band holds no font engine and no QObject: the layout threads record, any one thread
// paints. A band whose drawing cannot be kept exactly (images, clipping, right-to-left text,
// glyphs from a fallback font, justified lines, ...) is not kept, and is laid out from its HTML
// again when painted, as it always was.
#include <QBrush>
#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>
#include <QTransform>
#include <memory>
#include <vector>

class QTextDocument;
class QThread;

namespace reports {

// The fonts of the kept bands, by number: filled by the layout threads, read by the painter.
class FontTable {
public:
    // The number of a font, or -1 when it cannot be written down and read back the same.
    int idOf(const QFont &font);
    // The painting thread's raw font for a number.
    QRawFont rawFont(int id);

private:
    QMutex m_mutex;
    std::vector<QByteArray> m_fonts; // each as QDataStream writes it
    QThread *m_rawThread = nullptr;  // raw fonts belong to the thread that made them
    std::vector<QRawFont> m_raw;
};

// What a band draws, in the order it draws it; each shape with the pen, brush and transform it was
// drawn with.
struct BandDrawing {
    // Draws the band with its top left at the painter's origin.
    void paint(QPainter &p, FontTable &fonts) const;

    // The glyphs of one piece of text, placed from its baseline's left end.
    struct Glyphs {
        QList<quint32> indexes;
        QList<QPointF> positions;
        double advance = 0;
    };
    struct State {
        QPen pen;
        QBrush brush;
        QPointF brushOrigin;
        QTransform transform;
        // Render hints the layout turned on or off, against those the painter had.
        QPainter::RenderHints hintsOn, hintsOff;
    };
    enum class Kind : unsigned char { Rects, Lines, Points, Path, OddEvenPolygon, WindingPolygon, ConvexPolygon, Polyline, Ellipse, Text };
    struct Op {
        Kind kind;
        int state;
        int first; // into the list of its kind
        int count;
    };
    struct Text {
        QPointF at;
        int font;
        std::shared_ptr<const Glyphs> glyphs;
    };
    std::vector<State> states;
    std::vector<Op> ops;
    std::vector<QRectF> rects; // rectangles and ellipses
    std::vector<QLineF> lines;
    std::vector<QPointF> points; // points and polygons
    std::vector<QPainterPath> paths;
    std::vector<Text> texts;
};

// Records laid-out documents as BandDrawings. One per thread: it shapes text with that thread's fonts.
class BandRecorder {
public:
    explicit BandRecorder(FontTable &fonts);
    ~BandRecorder();
    BandRecorder(const BandRecorder &) = delete;
    BandRecorder &operator=(const BandRecorder &) = delete;

    // What the laid-out document draws, or null when it cannot be kept exactly.
    std::shared_ptr<const BandDrawing> record(QTextDocument &doc);

private:
    class Engine;
    class Device;
    // The glyphs a text gets in a font, or null unless they are those its layout drew.
    std::shared_ptr<const BandDrawing::Glyphs> shape(const QFont &font, const QString &text, double advance, int *fontId);

    struct Font {
        QFont font;
        int id;
        QRawFont primary; // the font's own face, not a fallback's
        QHash<QString, std::shared_ptr<const BandDrawing::Glyphs>> shaped;
    };
    FontTable &m_table;
    std::vector<Font> m_fonts;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<Device> m_device;
};

} // namespace reports
