#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QList>
#include <QWidget>

namespace mirava {

struct SegmentedOption {
    QString text;
    QIcon icon; // shown while the option is not selected
};

class SegmentedButton;

// One option of a segmented button. The button decides the checked state.
class Segment : public QAbstractButton {
    Q_OBJECT
public:
    Segment(SegmentedOption option, SegmentedButton* group);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override {}

private:
    SegmentedOption m_option;
    SegmentedButton* m_group;
};

// An exclusive choice of a few options in one outlined pill, 40 high. It may
// start with nothing selected; picking the selected option keeps it selected.
// The arrow keys move to the neighbouring option and pick it; Space and Enter
// pick the focused one.
class SegmentedButton : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedButton(const QList<SegmentedOption>& options, QWidget* parent = nullptr);
    explicit SegmentedButton(const QStringList& texts, QWidget* parent = nullptr);

    int currentIndex() const { return m_current; }
    // -1 selects nothing. Does not emit currentIndexChanged.
    void setCurrentIndex(int index);
    int count() const { return int(m_segments.size()); }
    Segment* segment(int index) const { return m_segments.value(index); }

signals:
    // The user picked another option.
    void currentIndexChanged(int index);

private:
    friend class Segment;
    void pick(Segment* segment);
    void step(Segment* from, int delta);

    QList<Segment*> m_segments;
    int m_current = -1;
};

} // namespace mirava
