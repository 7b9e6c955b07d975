#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QLabel;

namespace mirava {

// An outlined text field with a floating label, a hint shown while it is
// empty and focused, an optional length limit with a visible "n/limit"
// counter, and one line or a growing block of `minLines` to `maxLines`.
class TextField : public QWidget {
    Q_OBJECT
public:
    enum class Capitalization { None, Words, Sentences };

    explicit TextField(const QString& label, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setLabel(const QString& label);
    void setHint(const QString& hint);
    // 0 removes the limit and the counter. Longer text is cut to the limit.
    void setMaxLength(int maxLength);
    // Switches to a multi-line editor that grows from minLines to maxLines
    // and scrolls beyond.
    void setMultiLine(int minLines, int maxLines);
    // Upper-cases a letter typed at the start of a word or sentence, as a
    // touch keyboard's shift would; pasted text is left as it is.
    void setCapitalization(Capitalization capitalization);
    // Multi-line only: Enter without modifiers emits submitted() instead of
    // starting a new line.
    void setSubmitOnEnter(bool submit);

    QWidget* editor() const;
    QString counterText() const;

signals:
    void textChanged(const QString& text);
    // Enter in a one-line field (or in a multi-line one with submit on Enter).
    void submitted();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void adoptEditor(QWidget* editor);
    void onTextChanged();
    void updateCounter();
    void fitLines();
    bool capitalizeNext(const QString& before) const;

    QString label_;
    QString hint_;
    QLineEdit* line_;
    QPlainTextEdit* plain_ = nullptr;
    QLabel* counter_;
    int maxLength_ = 0;
    int minLines_ = 1;
    int maxLines_ = 1;
    Capitalization capitalization_ = Capitalization::None;
    bool submitOnEnter_ = false;
};

} // namespace mirava
