#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

namespace mirava {

// One chip: 32 high, outlined when off, tinted with a check mark when on.
class ChoiceChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit ChoiceChip(const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}
};

// A wrapping row of choice chips. In single mode a tap selects that chip
// alone (a selected chip stays selected); in multiple mode a tap toggles it.
// Tab reaches each chip, Space or Enter picks it.
class ChoiceChips : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Single, Multiple };

    ChoiceChips(const QStringList& texts, Mode mode, QWidget* parent = nullptr);

    QList<int> selectedIndexes() const;
    // The selected chip in single mode, or -1.
    int selectedIndex() const;
    // Do not emit selectionChanged.
    void setSelectedIndexes(const QList<int>& indexes);
    void setSelectedIndex(int index);
    ChoiceChip* chip(int index) const { return m_chips.value(index); }
    int count() const { return int(m_chips.size()); }

signals:
    // The user changed the selection.
    void selectionChanged();

private:
    void tap(int index);

    QList<ChoiceChip*> m_chips;
    Mode m_mode;
};

} // namespace mirava
