/*
 * Breaks a text into lines for a given width and paints them one under another. linesFor does the
 * layout and keeps a single result, for the last width asked; painting, measuring and the queries
 * all read it, so the height reported matches the lines drawn. The cache is keyed by width alone,
 * so a change of text or font must reset m_cachedWidth to -1, while a new colour needs only a
 * repaint.
 */
#include "kit/clamped_text.h"

#include "accessibility/accessible_marks.h"
#include "text/typography.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace mirava {

ClampedText::ClampedText(int maxLines, const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), m_maxLines(maxLines) {
    setFont(font);
    setColor(color);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Read as a label: its name is its whole text, shown lines or not.
    accessibility::setRole(*this, QAccessible::StaticText);
}

void ClampedText::setColor(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
    update();
}

void ClampedText::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    m_cachedWidth = -1;
    setAccessibleName(text);
    updateGeometry();
    update();
}

// The reference is to the one cached result, which a call with another width overwrites, so be
// done with it before asking again.
const ClampedText::Lines& ClampedText::linesFor(int width) const {
    if (width == m_cachedWidth)
        return m_cached;
    m_cachedWidth = width;
    m_cached = {};
    // Only the start of a long text can be shown: lay out no more than the
    // shown lines could hold, one character per pixel of width, and stop
    // after the line that shows the text goes on.
    const qsizetype shownAtMost = m_maxLines > 0 ? qsizetype(m_maxLines) * qMax(width, 1) : -1;
    // Two lines at a width of 100 lay out at most 200 characters.
    const bool prefixOnly = shownAtMost >= 0 && m_text.size() > shownAtMost;
    QString prepared = withOneLetterWordsBound(prefixOnly ? m_text.left(shownAtMost) : m_text);
    // The cut can fall inside a surrogate pair; the half left at the end is no character and goes.
    if (prefixOnly && prepared.back().isHighSurrogate())
        prepared.chop(1);
    // QTextLayout does not break a line at a newline, but does at a line separator.
    prepared.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(prepared, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<std::pair<int, int>> ranges;
    // A limit of 2 lets the loop run at sizes 0, 1 and 2, so up to three ranges are gathered.
    while (m_maxLines == 0 || ranges.size() <= m_maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        ranges.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();

    const auto lineText = [&](int index) {
        QString text = prepared.mid(ranges[index].first, ranges[index].second);
        while (!text.isEmpty() && (text.back() == QChar::LineSeparator || text.back().isSpace()))
            text.chop(1);
        return text;
    };
    // A shortened prefix counts as cut even when it fills no extra line, because text was left
    // out; it may then have fewer lines than the limit, hence the qMin below.
    const bool cut = m_maxLines > 0 && (ranges.size() > m_maxLines || prefixOnly);
    const int shown = int(cut ? qMin(qsizetype(m_maxLines), ranges.size()) : ranges.size());
    for (int i = 0; i < shown; ++i)
        m_cached.texts.append(lineText(i));
    if (cut && !m_cached.texts.isEmpty()) {
        m_cached.elided = true;
        const QFontMetrics metrics(font());
        const QString last = m_cached.texts.last() + u"…"_s;
        // When the line with its ellipsis is too wide, eliding drops the added one with the tail
        // and puts a single new one in its place.
        m_cached.texts.last() = metrics.horizontalAdvance(last) <= width
                                    ? last
                                    : metrics.elidedText(last, Qt::ElideRight, width);
    }
    return m_cached;
}

QStringList ClampedText::shownLines() const {
    return linesFor(width()).texts;
}

bool ClampedText::isElided() const {
    return linesFor(width()).elided;
}

int ClampedText::heightForWidth(int width) const {
    const qsizetype count = linesFor(width).texts.size();
    return count == 0 ? 0 : int(count) * QFontMetrics(font()).lineSpacing();
}

QSize ClampedText::sizeHint() const {
    // Measuring at 200 also moves the cache there, so the next paint at another width lays the
    // text out again.
    return {200, heightForWidth(200)};
}

QSize ClampedText::minimumSizeHint() const {
    return {40, 0};
}

// The lines measured for the old font no longer hold.
void ClampedText::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_cachedWidth = -1;
        updateGeometry();
    }
}

void ClampedText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    // drawText takes the baseline, so the first line starts one ascent down.
    int y = metrics.ascent();
    for (const QString& line : linesFor(width()).texts) {
        p.drawText(0, y, line);
        y += metrics.lineSpacing();
    }
}

} // namespace mirava
