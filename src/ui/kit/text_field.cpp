#include "kit/text_field.h"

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
constexpr int boxTop = labelPixelSize / 2 + 1; // the floating label sits across the border

} // namespace

TextField::TextField(const QString& label, QWidget* parent)
    : QWidget(parent), label_(label), line_(new QLineEdit(this)), footer_(new QWidget(this)),
      note_(new QLabel), counter_(new QLabel) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(sidePadding, boxTop + verticalPadding, sidePadding, verticalPadding);
    layout->setSpacing(verticalPadding + 4);
    adoptEditor(line_);
    line_->setFrame(false);
    connect(line_, &QLineEdit::textChanged, this, &TextField::onTextChanged);
    connect(line_, &QLineEdit::returnPressed, this, &TextField::submitted);
    layout->addWidget(line_);

    // Under the box: the note about the limit on the left, the counter on the right.
    auto* footer = new QHBoxLayout(footer_);
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(12);
    const auto supportingText = [](QLabel* text, quint32 argb) {
        text->setFont(theme::manropeFont(labelPixelSize));
        QPalette pal = text->palette();
        pal.setColor(QPalette::WindowText, theme::color(argb));
        text->setPalette(pal);
        text->setContentsMargins(0, 0, 0, 0);
    };
    supportingText(note_, theme::scheme().error);
    note_->setObjectName(u"limitNote"_s);
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note_->hide();
    footer->addWidget(note_, 1);
    supportingText(counter_, theme::scheme().onSurfaceVariant);
    counter_->setObjectName(u"lengthCounter"_s);
    counter_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    footer->addStretch();
    footer->addWidget(counter_, 0, Qt::AlignTop);
    footer_->hide();
    layout->addWidget(footer_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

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
    editor->setAccessibleName(label_);
    editor->setAccessibleDescription(hint_);
    editor->installEventFilter(this);
    setFocusProxy(editor);
}

QWidget* TextField::editor() const {
    return plain_ ? static_cast<QWidget*>(plain_) : static_cast<QWidget*>(line_);
}

QString TextField::text() const {
    return plain_ ? plain_->toPlainText() : line_->text();
}

void TextField::setText(const QString& text) {
    const bool tooLong = maxLength_ > 0 && text.size() > maxLength_;
    QString shown = tooLong ? text.left(maxLength_) : text;
    if (tooLong && shown.back().isHighSurrogate())
        shown.chop(1);
    // The whole given text replaces the old one; nothing of it is refused.
    lastText_ = shown;
    if (plain_)
        plain_->setPlainText(shown);
    else
        line_->setText(shown);
    if (tooLong) {
        noteShown_ = Note::StartShown;
        updateCounter();
    }
}

void TextField::setLabel(const QString& label) {
    label_ = label;
    editor()->setAccessibleName(label);
    update();
}

void TextField::setHint(const QString& hint) {
    hint_ = hint;
    editor()->setAccessibleDescription(hint);
    const QString shown = editor()->hasFocus() ? hint : QString();
    if (plain_)
        plain_->setPlaceholderText(shown);
    else
        line_->setPlaceholderText(shown);
}

void TextField::setMaxLength(int maxLength, CounterShown counterShown) {
    maxLength_ = qMax(0, maxLength);
    counterShown_ = counterShown;
    if (maxLength_ > 0 && text().size() > maxLength_)
        setText(text());
    updateCounter();
}

void TextField::setMultiLine(int minLines, int maxLines) {
    minLines_ = qMax(1, minLines);
    maxLines_ = qMax(minLines_, maxLines);
    if (!plain_) {
        const QString current = line_->text();
        plain_ = new QPlainTextEdit(this);
        plain_->setFrameShape(QFrame::NoFrame);
        plain_->setTabChangesFocus(true);
        plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        plain_->document()->setDocumentMargin(0);
        plain_->viewport()->setAutoFillBackground(false);
        adoptEditor(plain_);
        delete layout()->replaceWidget(line_, plain_);
        delete line_;
        line_ = nullptr;
        connect(plain_, &QPlainTextEdit::textChanged, this, &TextField::onTextChanged);
        plain_->setPlainText(current);
    }
    fitLines();
}

void TextField::setCapitalization(Capitalization capitalization) {
    capitalization_ = capitalization;
}

void TextField::setSubmitOnEnter(bool submit) {
    submitOnEnter_ = submit;
}

QString TextField::counterText() const {
    return maxLength_ > 0 ? QString::number(text().size()) + u'/' + QString::number(maxLength_)
                          : QString();
}

bool TextField::isCounterShown() const {
    if (maxLength_ == 0)
        return false;
    return counterShown_ == CounterShown::Always || text().size() * 5 >= qsizetype(maxLength_) * 4;
}

QString TextField::limitNote() const {
    switch (noteShown_) {
    case Note::InputRefused:
        return u"Достигнута максимальная длина"_s;
    case Note::StartShown:
        return u"Показано начало: текст длиннее допустимого"_s;
    case Note::None:
        break;
    }
    return {};
}

void TextField::onTextChanged() {
    if (maxLength_ > 0 && text().size() > maxLength_)
        refuseOverflow();
    else if (noteShown_ != Note::None && text().size() < maxLength_)
        noteShown_ = Note::None;
    lastText_ = text();
    updateCounter();
    if (plain_)
        fitLines();
    update();
    emit textChanged(text());
}

// Takes back the end of what the latest change inserted, as much as went
// over the limit, and leaves the cursor after what was kept.
void TextField::refuseOverflow() {
    const QString now = text();
    const QString& before = lastText_;
    const qsizetype common = qMin(now.size(), before.size());
    qsizetype prefix = 0;
    while (prefix < common && now[prefix] == before[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < common - prefix &&
           now[now.size() - 1 - suffix] == before[before.size() - 1 - suffix])
        ++suffix;
    const qsizetype insertedEnd = now.size() - suffix;
    qsizetype keptEnd = qMax(prefix, insertedEnd - (now.size() - maxLength_));
    if (keptEnd > prefix && now[keptEnd - 1].isHighSurrogate())
        --keptEnd;
    QString result = now.left(keptEnd) + now.mid(insertedEnd);
    // Only when the text was over the limit before the change already does
    // taking back the insertion not suffice.
    const bool wholeTextCut = result.size() > maxLength_;
    if (wholeTextCut) {
        result = now.left(maxLength_);
        keptEnd = qMin(keptEnd, result.size());
    }

    if (plain_) {
        const QSignalBlocker block(plain_);
        if (wholeTextCut)
            plain_->setPlainText(result);
        QTextCursor cursor(plain_->document());
        if (!wholeTextCut) {
            // Removed through a cursor, the take-back stays in the undo history.
            cursor.setPosition(int(keptEnd));
            cursor.setPosition(int(insertedEnd), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.setPosition(int(keptEnd));
        plain_->setTextCursor(cursor);
    } else {
        const QSignalBlocker block(line_);
        line_->setText(result);
        line_->setCursorPosition(int(keptEnd));
    }
    noteShown_ = Note::InputRefused;
}

void TextField::updateCounter() {
    const bool counter = isCounterShown();
    const QString note = limitNote();
    counter_->setVisible(counter);
    counter_->setText(counterText());
    counter_->setAccessibleName(counterText());
    note_->setVisible(!note.isEmpty());
    note_->setText(note);
    note_->setAccessibleName(note);
    const bool footer = counter || !note.isEmpty();
    if (footer == footer_->isVisibleTo(this))
        return;
    footer_->setVisible(footer);
    // The footer sits under the box; without it the box ends the widget.
    QMargins margins = layout()->contentsMargins();
    margins.setBottom(footer ? 0 : verticalPadding);
    layout()->setContentsMargins(margins);
}

void TextField::fitLines() {
    const QFontMetrics metrics(plain_->font());
    int lines = 0;
    for (QTextBlock block = plain_->document()->begin(); block.isValid(); block = block.next())
        lines += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
    const int shown = qBound(minLines_, lines, maxLines_);
    plain_->setFixedHeight(shown * metrics.lineSpacing() + 4);
}

bool TextField::capitalizeNext(const QString& before) const {
    const QString trimmed = before.trimmed();
    if (capitalization_ == Capitalization::Words)
        return before.isEmpty() || before.back().isSpace() || before.back() == u'-';
    if (capitalization_ == Capitalization::Sentences)
        return trimmed.isEmpty() ||
               ((trimmed.back() == u'.' || trimmed.back() == u'!' || trimmed.back() == u'?') &&
                before.back().isSpace());
    return false;
}

bool TextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Resize && plain_) {
        // A new width wraps the text anew.
        fitLines();
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool focused = event->type() == QEvent::FocusIn;
        if (plain_)
            plain_->setPlaceholderText(focused ? hint_ : QString());
        else
            line_->setPlaceholderText(focused ? hint_ : QString());
        update();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (plain_ && submitOnEnter_ && enter &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            emit submitted();
            return true;
        }
        const QString typed = key->text();
        if (capitalization_ != Capitalization::None && typed.size() == 1 && typed.at(0).isLower()) {
            QString before;
            if (plain_) {
                const QTextCursor cursor = plain_->textCursor();
                before = plain_->toPlainText().left(cursor.selectionStart());
            } else {
                const int start =
                    line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
                before = line_->text().left(start);
            }
            if (capitalizeNext(before)) {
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
    const bool floated = focused || !text().isEmpty();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const QFont labelFont = theme::manropeFont(floated ? labelPixelSize : textPixelSize);
    const QFontMetrics labelMetrics(labelFont);
    const QRect editorRect = editor()->geometry();
    const int boxBottom = editorRect.bottom() + verticalPadding;
    const QRectF box =
        QRectF(0, boxTop, width(), boxBottom - boxTop).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor border = theme::color(focused ? s.primary : s.outline);

    const int labelWidth = labelMetrics.horizontalAdvance(label_);
    p.save();
    if (floated && !label_.isEmpty()) {
        // Leave a gap in the top border for the floating label.
        QRegion clip(rect());
        clip -= QRegion(sidePadding - 4, 0, labelWidth + 8, boxTop + 2);
        p.setClipRegion(clip);
    }
    p.setPen(QPen(border, focused ? 2 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(focused ? box.adjusted(0.5, 0.5, -0.5, -0.5) : box, 4, 4);
    p.restore();

    if (!label_.isEmpty()) {
        p.setFont(labelFont);
        p.setPen(theme::color(focused ? s.primary : s.onSurfaceVariant));
        if (floated)
            p.drawText(QRect(sidePadding, 0, width() - 2 * sidePadding, labelMetrics.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, label_);
        else
            p.drawText(QRect(sidePadding, editorRect.top(), width() - 2 * sidePadding,
                             QFontMetrics(editor()->font()).lineSpacing() + 4),
                       Qt::AlignLeft | Qt::AlignVCenter, label_);
    }
}

} // namespace mirava
