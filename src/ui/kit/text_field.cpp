/*
 * Wraps a one-line or multi-line Qt editor in an outlined field that paints its own border and
 * label and enforces a length limit. Edits in either editor reach onTextChanged(), which clears
 * the error, has refuseOverflow() take back what exceeds the limit, stores the result in
 * m_lastText for the next comparison, refreshes the footer and then emits textChanged. Focus
 * changes and key presses are caught in eventFilter(). Exactly one of m_line and m_plain exists at
 * a time, so shared code goes through editor() and text().
 */
#include "kit/text_field.h"

#include "accessibility/accessible_marks.h"
#include "kit/focus_ring.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

namespace {

constexpr int sidePadding = 16;
constexpr int verticalPadding = 16;
constexpr int labelPixelSize = 12;
constexpr int textPixelSize = 16;
// Gives 12 / 2 + 1 = 7, which puts the border at about the middle of the 12-pixel label.
constexpr int boxTop = labelPixelSize / 2 + 1; // the floating label sits across the border

} // namespace

TextField::TextField(const QString& label, QWidget* parent)
    : QWidget(parent), m_label(label), m_line(new QLineEdit(this)), m_footer(new QWidget(this)),
      m_note(new QLabel), m_counter(new QLabel) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(sidePadding, boxTop + verticalPadding, sidePadding, verticalPadding);
    // Of these 20 pixels, 16 are the padding between the editor and the box's lower border, and 4
    // separate the border from the footer.
    layout->setSpacing(verticalPadding + 4);
    adoptEditor(m_line);
    m_line->setFrame(false);
    connect(m_line, &QLineEdit::textChanged, this, &TextField::onTextChanged);
    connect(m_line, &QLineEdit::returnPressed, this, &TextField::submitted);
    layout->addWidget(m_line);

    // Under the box: the note about the limit on the left, the counter on the right.
    auto* footer = new QHBoxLayout(m_footer);
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(12);
    const auto supportingText = [](QLabel* text, quint32 argb) {
        text->setFont(theme::manropeFont(labelPixelSize));
        QPalette pal = text->palette();
        pal.setColor(QPalette::WindowText, theme::color(argb));
        text->setPalette(pal);
        text->setContentsMargins(0, 0, 0, 0);
    };
    supportingText(m_note, theme::scheme().error);
    m_note->setObjectName(u"limitNote"_s);
    m_note->setWordWrap(true);
    m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_note->hide();
    footer->addWidget(m_note, 1);
    supportingText(m_counter, theme::scheme().onSurfaceVariant);
    m_counter->setObjectName(u"lengthCounter"_s);
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // While the note is hidden, this stretch is what pushes the counter to the right edge.
    footer->addStretch();
    footer->addWidget(m_counter, 0, Qt::AlignTop);
    m_footer->hide();
    layout->addWidget(m_footer);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Shared setup for whichever editor is in use, run by the constructor and again by setMultiLine().
// The event filter carries the hint, capitalization and submit behaviour, and the focus proxy
// sends setFocus() on the field to the editor.
void TextField::adoptEditor(QWidget* editor) {
    editor->setFont(theme::manropeFont(textPixelSize));
    // The field draws its own outline; the application style must not add a second one.
    editor->setProperty("bare", true);
    // The field's own focused outline marks its focus.
    focus_ring::markPaintedByControl(*editor);
    QPalette pal = editor->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, theme::color(theme::textPrimary));
    editor->setPalette(pal);
    editor->setAccessibleName(m_label);
    accessibility::setDescription(*editor, m_hint);
    editor->installEventFilter(this);
    setFocusProxy(editor);
}

QWidget* TextField::editor() const {
    return m_plain ? static_cast<QWidget*>(m_plain) : static_cast<QWidget*>(m_line);
}

QString TextField::text() const {
    return m_plain ? m_plain->toPlainText() : m_line->text();
}

void TextField::setText(const QString& text) {
    const bool tooLong = m_maxLength > 0 && text.size() > m_maxLength;
    QString shown = tooLong ? text.left(m_maxLength) : text;
    // Lengths count UTF-16 units, so a cut can split a surrogate pair. With a limit of 5, four
    // letters and an emoji make 6 units; the cut leaves half the emoji, which is dropped to give
    // 4.
    if (tooLong && shown.back().isHighSurrogate())
        shown.chop(1);
    // The whole given text replaces the old one; nothing of it is refused.
    m_lastText = shown;
    if (m_plain)
        m_plain->setPlainText(shown);
    else
        m_line->setText(shown);
    // Has to follow the change of text: onTextChanged() clears the note when the text is shorter
    // than the limit, as it is after a split pair was dropped.
    if (tooLong) {
        m_noteShown = Note::StartShown;
        updateCounter();
    }
}

void TextField::setLabel(const QString& label) {
    m_label = label;
    editor()->setAccessibleName(label);
    update();
}

void TextField::setHint(const QString& hint) {
    m_hint = hint;
    // While an error is set it serves as the description for screen readers; setError() puts the
    // hint back when the error is cleared.
    if (m_error.isEmpty())
        accessibility::setDescription(*editor(), hint);
    showHint(editor()->hasFocus());
}

// With a label, the hint shows only while the empty field has the focus (the
// label stands in the field otherwise); a field without a label shows its
// hint whenever it is empty.
void TextField::showHint(bool focused) {
    const QString shown = focused || m_label.isEmpty() ? m_hint : QString();
    if (m_plain)
        m_plain->setPlaceholderText(shown);
    else
        m_line->setPlaceholderText(shown);
}

void TextField::setMaxLength(int maxLength, CounterShown counterShown) {
    // A negative limit counts as 0, meaning no limit.
    m_maxLength = qMax(0, maxLength);
    m_counterShown = counterShown;
    // setText() does the cutting and sets the note, so text already in the field is treated like
    // text given later.
    if (m_maxLength > 0 && text().size() > m_maxLength)
        setText(text());
    updateCounter();
}

// The first call swaps the one-line editor for a QPlainTextEdit and keeps the text; later calls
// only change the line bounds. There is no way back to a single line. A minimum below 1 becomes 1,
// and a maximum below the minimum is raised to it.
void TextField::setMultiLine(int minLines, int maxLines) {
    m_minLines = qMax(1, minLines);
    m_maxLines = qMax(m_minLines, maxLines);
    if (!m_plain) {
        const QString current = m_line->text();
        m_plain = new QPlainTextEdit(this);
        m_plain->setFrameShape(QFrame::NoFrame);
        // Without this, Tab would insert a tab character instead of moving on.
        m_plain->setTabChangesFocus(true);
        m_plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_plain->document()->setDocumentMargin(0);
        m_plain->viewport()->setAutoFillBackground(false);
        adoptEditor(m_plain);
        // replaceWidget() returns the old layout item, which the caller must delete; the old
        // editor itself is deleted separately.
        delete layout()->replaceWidget(m_line, m_plain);
        delete m_line;
        m_line = nullptr;
        connect(m_plain, &QPlainTextEdit::textChanged, this, &TextField::onTextChanged);
        // The signal is already connected, so this runs onTextChanged() and emits textChanged even
        // though the text is the same.
        m_plain->setPlainText(current);
    }
    fitLines();
}

void TextField::setCapitalization(Capitalization capitalization) {
    m_capitalization = capitalization;
}

void TextField::setSubmitOnEnter(bool submit) {
    m_submitOnEnter = submit;
}

QString TextField::counterText() const {
    // An emoji outside the basic plane counts as two, the same measure the limit uses.
    return m_maxLength > 0 ? QString::number(text().size()) + u'/' + QString::number(m_maxLength)
                           : QString();
}

bool TextField::isCounterShown() const {
    if (m_maxLength == 0)
        return false;
    // Four fifths in whole numbers: with a limit of 200 the counter appears at 160, since 160 * 5
    // equals 200 * 4. The cast keeps the product from overflowing int.
    return m_counterShown == CounterShown::Always ||
           text().size() * 5 >= qsizetype(m_maxLength) * 4;
}

QString TextField::limitNote() const {
    switch (m_noteShown) {
    case Note::InputRefused:
        return u"Достигнута максимальная длина"_s;
    case Note::StartShown:
        return u"Показано начало: текст длиннее допустимого"_s;
    case Note::None:
        break;
    }
    return {};
}

void TextField::setError(const QString& error) {
    if (m_error == error)
        return;
    m_error = error;
    // An empty error hands the description back to the hint.
    accessibility::setDescription(*editor(), error.isEmpty() ? m_hint : error);
    updateCounter();
    update();
}

void TextField::onTextChanged() {
    // Changes made by setText() come through here too, so code that both fills the field and
    // reports an error has to set the error last.
    if (!m_error.isEmpty())
        setError({});
    if (m_maxLength > 0 && text().size() > m_maxLength)
        refuseOverflow();
    else if (m_noteShown != Note::None && text().size() < m_maxLength)
        m_noteShown = Note::None;
    // Stored after any take-back, so that the next comparison starts from the text that was kept.
    m_lastText = text();
    updateCounter();
    if (m_plain)
        fitLines();
    update();
    emit textChanged(text());
}

// Takes back the end of what the latest change inserted, as much as went
// over the limit, and leaves the cursor after what was kept.
void TextField::refuseOverflow() {
    const QString now = text();
    const QString& before = m_lastText;
    const qsizetype common = qMin(now.size(), before.size());
    qsizetype prefix = 0;
    while (prefix < common && now[prefix] == before[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // Bounded so that prefix and suffix cannot claim the same characters: when "aaa" becomes
    // "aaaa", prefix takes 3 and suffix has to stay 0.
    while (suffix < common - prefix &&
           now[now.size() - 1 - suffix] == before[before.size() - 1 - suffix])
        ++suffix;
    const qsizetype insertedEnd = now.size() - suffix;
    qsizetype keptEnd = qMax(prefix, insertedEnd - (now.size() - m_maxLength));
    // Does not keep half of a surrogate pair from the inserted text.
    if (keptEnd > prefix && now[keptEnd - 1].isHighSurrogate())
        --keptEnd;
    QString result = now.left(keptEnd) + now.mid(insertedEnd);
    // Only when the text was over the limit before the change already does
    // taking back the insertion not suffice.
    const bool wholeTextCut = result.size() > m_maxLength;
    if (wholeTextCut) {
        result = now.left(m_maxLength);
        keptEnd = qMin(keptEnd, result.size());
    }

    if (m_plain) {
        // Blocks the editor's textChanged, so onTextChanged() is not entered again; the call in
        // progress goes on to emit the signal once, with the final text.
        const QSignalBlocker block(m_plain);
        if (wholeTextCut)
            m_plain->setPlainText(result);
        QTextCursor cursor(m_plain->document());
        if (!wholeTextCut) {
            // Removed through a cursor, the take-back stays in the undo history.
            cursor.setPosition(int(keptEnd));
            cursor.setPosition(int(insertedEnd), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.setPosition(int(keptEnd));
        m_plain->setTextCursor(cursor);
    } else {
        const QSignalBlocker block(m_line);
        m_line->setText(result);
        m_line->setCursorPosition(int(keptEnd));
    }
    m_noteShown = Note::InputRefused;
}

void TextField::updateCounter() {
    const bool counter = isCounterShown();
    // An error takes the place of the limit note, as both use the same label.
    const QString note = m_error.isEmpty() ? limitNote() : m_error;
    m_counter->setVisible(counter);
    m_counter->setText(counterText());
    m_note->setVisible(!note.isEmpty());
    m_note->setText(note);
    const bool footer = counter || !note.isEmpty();
    // isVisibleTo() tells whether the footer would show along with the field, so the test also
    // works before the field is first on screen. The margin needs changing only when the footer
    // appears or goes.
    if (footer == m_footer->isVisibleTo(this))
        return;
    m_footer->setVisible(footer);
    // The footer sits under the box; without it the box ends the widget.
    QMargins margins = layout()->contentsMargins();
    margins.setBottom(footer ? 0 : verticalPadding);
    layout()->setContentsMargins(margins);
}

// Needs m_plain, so callers check for it or have just created it. With bounds of 2 and 5, one line
// of text gets the height of 2 and seven lines get 5, with the rest scrolled.
void TextField::fitLines() {
    const QFontMetrics metrics(m_plain->font());
    int lines = 0;
    for (QTextBlock block = m_plain->document()->begin(); block.isValid(); block = block.next())
        lines += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
    const int shown = qBound(m_minLines, lines, m_maxLines);
    m_plain->setFixedHeight(shown * metrics.lineSpacing() + 4);
}

// Decides from the text before the cursor. In Words mode a letter after a space or hyphen
// qualifies. In Sentences mode "Hi. " qualifies but "Hi." does not, so a letter typed straight
// after a dot, as in a file name, stays lower case.
bool TextField::capitalizeNext(const QString& before) const {
    const QString trimmed = before.trimmed();
    if (m_capitalization == Capitalization::Words)
        return before.isEmpty() || before.back().isSpace() || before.back() == u'-';
    if (m_capitalization == Capitalization::Sentences)
        return trimmed.isEmpty() ||
               ((trimmed.back() == u'.' || trimmed.back() == u'!' || trimmed.back() == u'?') &&
                before.back().isSpace());
    return false;
}

bool TextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Resize && m_plain) {
        // A new width wraps the text anew.
        fitLines();
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        showHint(event->type() == QEvent::FocusIn);
        update();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries KeypadModifier, which is masked out so that it submits too. Enter
        // with Shift falls through and starts a new line.
        if (m_plain && m_submitOnEnter && enter &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            emit submitted();
            return true;
        }
        const QString typed = key->text();
        if (m_capitalization != Capitalization::None && typed.size() == 1 &&
            typed.at(0).isLower()) {
            QString before;
            if (m_plain) {
                // Typing replaces a selection, so only the text before its start matters; without
                // a selection this is the cursor position.
                const QTextCursor cursor = m_plain->textCursor();
                before = m_plain->toPlainText().left(cursor.selectionStart());
            } else {
                const int start =
                    m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
                before = m_line->text().left(start);
            }
            if (capitalizeNext(before)) {
                // The replacement event passes through this filter again, where an upper-case
                // letter fails the isLower() test and reaches the editor. Returning true drops the
                // original key press, so the letter is not entered twice.
                QKeyEvent upper(QEvent::KeyPress, key->key(), key->modifiers(), typed.toUpper(),
                                key->isAutoRepeat(), ushort(key->count()));
                QCoreApplication::sendEvent(editor(), &upper);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TextField::paintEvent(QPaintEvent*) {
    const ColorScheme& s = theme::scheme();
    const bool focused = editor()->hasFocus();
    // The label moves up as soon as the field has focus or text; otherwise it stands where the
    // first line would be.
    const bool floated = focused || !text().isEmpty();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const QFont labelFont = theme::manropeFont(floated ? labelPixelSize : textPixelSize);
    const QFontMetrics labelMetrics(labelFont);
    const QRect editorRect = editor()->geometry();
    const int boxBottom = editorRect.bottom() + verticalPadding;
    // The half-pixel inset puts a 1-pixel line squarely on a row of pixels. The focused outline is
    // 2 wide and is inset by another half when drawn, which keeps it inside the widget.
    const QRectF box =
        QRectF(0, boxTop, width(), boxBottom - boxTop).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor border = theme::color(!m_error.isEmpty() ? s.error
                                       : focused          ? s.primary
                                                          : s.outline);

    const int labelWidth = labelMetrics.horizontalAdvance(m_label);
    p.save();
    if (floated && !m_label.isEmpty()) {
        // Leave a gap in the top border for the floating label.
        QRegion clip(rect());
        // Starts 4 pixels before the label and ends 4 after it. The clip applies to the outline
        // alone; restore() lifts it before the label is drawn.
        clip -= QRegion(sidePadding - 4, 0, labelWidth + 8, boxTop + 2);
        p.setClipRegion(clip);
    }
    p.setPen(QPen(border, focused ? 2 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(focused ? box.adjusted(0.5, 0.5, -0.5, -0.5) : box, 4, 4);
    p.restore();

    if (!m_label.isEmpty()) {
        p.setFont(labelFont);
        p.setPen(theme::color(focused ? s.primary : s.onSurfaceVariant));
        if (floated)
            p.drawText(QRect(sidePadding, 0, width() - 2 * sidePadding, labelMetrics.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, m_label);
        else
            p.drawText(QRect(sidePadding, editorRect.top(), width() - 2 * sidePadding,
                             QFontMetrics(editor()->font()).lineSpacing() + 4),
                       Qt::AlignLeft | Qt::AlignVCenter, m_label);
    }
}

} // namespace mirava
