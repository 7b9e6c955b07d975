#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QLabel;

namespace mirava {

// An outlined text field with a floating label, a hint shown while it is
// empty and focused (always while empty when the field has no label), an optional length limit with
// a visible "n/limit" counter, and one line or a growing block of `minLines` to `maxLines`.
//
// Input beyond the limit is refused, never cut silently: a keystroke at the
// limit changes nothing, a paste keeps only what fits, and either shows a
// note under the field that the limit is reached.
class TextField : public QWidget {
    Q_OBJECT
public:
    enum class Capitalization { None, Words, Sentences };
    // When the counter of a limited field shows: always, or once the text
    // has four fifths of the limit.
    enum class CounterShown { Always, NearLimit };

    explicit TextField(const QString& label, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setLabel(const QString& label);
    void setHint(const QString& hint);
    // 0 removes the limit and the counter. A longer text already in the
    // field, or given to setText later, is cut to the limit and the note
    // says that only its start is shown.
    void setMaxLength(int maxLength, CounterShown counterShown = CounterShown::Always);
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
    bool isCounterShown() const;
    // The note under the field about the limit; empty when there is none.
    QString limitNote() const;
    // Shows `error` under the field in the error colour, outlines the field in
    // that colour and gives it to screen readers as the field's description;
    // an empty text, or the next edit, clears it.
    void setError(const QString& error);
    QString error() const { return m_error; }

signals:
    void textChanged(const QString& text);
    // Enter in a one-line field (or in a multi-line one with submit on Enter).
    void submitted();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Note { None, InputRefused, StartShown };

    void adoptEditor(QWidget* editor);
    void showHint(bool focused);
    void onTextChanged();
    void refuseOverflow();
    void updateCounter();
    void fitLines();
    bool capitalizeNext(const QString& before) const;

    QString m_label;
    QString m_hint;
    QString m_error;
    QLineEdit* m_line;
    QPlainTextEdit* m_plain = nullptr;
    QWidget* m_footer;
    QLabel* m_note;
    QLabel* m_counter;
    QString m_lastText; // the text before the latest change, within the limit
    Note m_noteShown = Note::None;
    int m_maxLength = 0;
    CounterShown m_counterShown = CounterShown::Always;
    int m_minLines = 1;
    int m_maxLines = 1;
    Capitalization m_capitalization = Capitalization::None;
    bool m_submitOnEnter = false;
};

} // namespace mirava
