#include "kit/text_field.h"

#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QCoreApplication>
#include <QEvent>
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
    : QWidget(parent), label_(label), line_(new QLineEdit(this)), counter_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(sidePadding, boxTop + verticalPadding, sidePadding, verticalPadding);
    layout->setSpacing(verticalPadding + 4);
    adoptEditor(line_);
    line_->setFrame(false);
    connect(line_, &QLineEdit::textChanged, this, &TextField::onTextChanged);
    connect(line_, &QLineEdit::returnPressed, this, &TextField::submitted);
    layout->addWidget(line_);

    counter_->setFont(theme::manropeFont(labelPixelSize));
    QPalette pal = counter_->palette();
    pal.setColor(QPalette::WindowText, theme::color(theme::scheme().onSurfaceVariant));
    counter_->setPalette(pal);
    counter_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    counter_->setContentsMargins(0, 0, 0, 0);
    counter_->hide();
    layout->addWidget(counter_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TextField::adoptEditor(QWidget* editor) {
    editor->setFont(theme::manropeFont(textPixelSize));
    // The field draws its own outline; the application style must not add a second one.
    editor->setProperty("bare", true);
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
    const QString cut = maxLength_ > 0 ? text.left(maxLength_) : text;
    if (plain_)
        plain_->setPlainText(cut);
    else
        line_->setText(cut);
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

void TextField::setMaxLength(int maxLength) {
    maxLength_ = qMax(0, maxLength);
    if (!plain_)
        line_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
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

void TextField::onTextChanged() {
    if (plain_ && maxLength_ > 0 && plain_->toPlainText().size() > maxLength_) {
        // A multi-line editor has no limit of its own: take back what went over.
        QTextCursor cursor = plain_->textCursor();
        const int position = qMin(cursor.position(), maxLength_);
        const QSignalBlocker block(plain_);
        plain_->setPlainText(plain_->toPlainText().left(maxLength_));
        cursor = plain_->textCursor();
        cursor.setPosition(position);
        plain_->setTextCursor(cursor);
    }
    updateCounter();
    if (plain_)
        fitLines();
    update();
    emit textChanged(text());
}

void TextField::updateCounter() {
    counter_->setVisible(maxLength_ > 0);
    // The counter sits under the box; without it the box ends the widget.
    QMargins margins = layout()->contentsMargins();
    margins.setBottom(maxLength_ > 0 ? 0 : verticalPadding);
    layout()->setContentsMargins(margins);
    counter_->setText(counterText());
    counter_->setAccessibleName(counterText());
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
